// The kernel's handle table: files and waitable timers.
#include "host/handle_table.h"

#include "kernel_object.h"

namespace win32 {
namespace {

// One table for every kernel object, created on first use, its handles numbered from
// kFirstKernelHandle.
HandleTable<KernelObject, HANDLE>& table() {
  static HandleTable<KernelObject, HANDLE> table(kFirstKernelHandle);
  return table;
}

}  // namespace

// Ownership of the object passes to the table.
HANDLE addHandle(std::unique_ptr<KernelObject> object) { return table().Add(std::move(object)); }

KernelObject* findKernelObject(HANDLE handle) { return table().Find(handle); }

}  // namespace win32

BOOL WINAPI CloseHandle(HANDLE handle) {
  // Any handle Remove refuses is reported as ERROR_INVALID_HANDLE.
  if (!win32::table().Remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
