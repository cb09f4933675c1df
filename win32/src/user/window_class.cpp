// Window classes, registered by name (names compare without regard to case).
#include <strings.h>

#include "user_state.h"

namespace win32 {
namespace {

// A deque, so push_back never moves existing records and the pointers findClass hands out stay
// valid.
std::deque<WindowClass>& classes() { return user().classes; }

}  // namespace

const WindowClass* findClass(LPCSTR name) {
  // Atom-style names (small integers cast to a pointer) are not looked up and give null.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (const WindowClass& c : classes()) {
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

}  // namespace win32

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
      IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->cbClsExtra < 0 ||
      windowClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Duplicates are found without regard to case, so registering "Main" after "MAIN" fails.
  if (win32::findClass(windowClass->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto& classes = win32::classes();
  // Atoms count up from 0xC000 by record count: the first class gets 0xC000, the third 0xC002.
  ATOM atom = static_cast<ATOM>(0xC000 + classes.size());
  classes.push_back({windowClass->lpszClassName, *windowClass, atom});
  classes.back().fields.lpszClassName = nullptr;  // the record owns the name
  return atom;
}
