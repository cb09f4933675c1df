// The kernel's handle table: files and waitable timers.
#include "host/handle_table.h"

#include "kernel_object.h"

namespace win32 {
namespace {

HandleTable<KernelObject, HANDLE>& Table() {
  static HandleTable<KernelObject, HANDLE> table(kFirstKernelHandle);
  return table;
}

}  // namespace

HANDLE AddHandle(std::unique_ptr<KernelObject> object) { return Table().Add(std::move(object)); }

KernelObject* FindKernelObject(HANDLE handle) { return Table().Find(handle); }

}  // namespace win32

BOOL WINAPI CloseHandle(HANDLE handle) {
  if (!win32::Table().Remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
