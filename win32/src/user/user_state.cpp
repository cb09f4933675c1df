#include "user_state.h"

#include "gdi/palette.h"
#include "gdi/screen.h"
#include "window.h"

namespace win32 {
namespace {

bool isActiveWindow(HWND window) { return window == GetActiveWindow(); }

// Every top-level window hears that the system palette changed, and who changed it.
void tellPaletteChanged(HWND realizer) {
  for (Window* w : stackingOrder()) {
    SendMessageA(w->handle, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(realizer), 0);
  }
}

}  // namespace

UserState::UserState() : nextHandle(0x10020) {
  // The system's dialog class, "#32770", whose window procedure is the dialog manager's.
  WNDCLASSA dialog = {};
  dialog.lpfnWndProc = DefDlgProcA;
  dialog.cbWndExtra = DLGWINDOWEXTRA;
  classes.push_back({"#32770", dialog, 0x8002});

  desktop.handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010));
  desktop.style = WS_VISIBLE;
  desktop.rect = RECT{0, 0, currentScreen().width(), currentScreen().height()};
  setPaletteWindows(PaletteWindows{&isActiveWindow, &tellPaletteChanged});
}

UserState& user() {
  static UserState state;
  return state;
}

}  // namespace win32
