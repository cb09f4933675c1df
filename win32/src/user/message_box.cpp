// MessageBoxA: logged as the user sees it, then shown as a dialog of its own.
#include "message_box.h"

#include <memory>
#include <optional>

#include "base/code_page_1252.h"
#include "dialog.h"
#include "gdi/font.h"
#include "gdi/screen.h"
#include "host/event_log.h"
#include "user_state.h"
#include "window.h"

namespace win32 {
namespace {

MessageBoxState* stateOf(HWND box) {
  Window* w = findWindow(box);
  return w ? w->messageBox.get() : nullptr;
}

bool overButton(const MessageBoxState& s, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&s.layout.button, p);
}

void redraw(HWND box, const MessageBoxState& s) {
  HDC dc = GetDC(box);
  paintMessageBox(dc, s);
  ReleaseDC(box, dc);
}

INT_PTR CALLBACK messageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The box keeps its own copy of what it shows, which goes away with it.
    findWindow(box)->messageBox =
        std::make_unique<MessageBoxState>(*reinterpret_cast<const MessageBoxState*>(lParam));
    return TRUE;
  }
  MessageBoxState* s = stateOf(box);
  if (!s) return FALSE;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(box, &paint);
      paintMessageBox(dc, *s);
      EndPaint(box, &paint);
      return TRUE;
    }
    case WM_ERASEBKGND:
      SetWindowLongPtrA(box, DWLP_MSGRESULT, 1);  // the paint covers everything
      return TRUE;
    case WM_LBUTTONDOWN:
      if (overButton(*s, lParam)) {
        s->buttonHeld = s->buttonPressed = true;
        SetCapture(box);
        redraw(box, *s);
      }
      return TRUE;
    case WM_MOUSEMOVE:
      if (s->buttonHeld && overButton(*s, lParam) != s->buttonPressed) {
        s->buttonPressed = !s->buttonPressed;
        redraw(box, *s);
      }
      return TRUE;
    case WM_LBUTTONUP:
      if (s->buttonHeld) {
        bool over = overButton(*s, lParam);
        s->buttonHeld = s->buttonPressed = false;
        ReleaseCapture();
        redraw(box, *s);
        if (over) EndDialog(box, IDOK);
      }
      return TRUE;
    case WM_KEYDOWN:
      // Space presses the focused OK button.
      if (wParam == VK_SPACE) EndDialog(box, IDOK);
      return TRUE;
    case WM_COMMAND:
      // Enter, and Esc too, since the box has no Cancel button.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(box, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

HWND topMessageBox() {
  // Handles grow with every window, so the last box in handle order is the newest.
  const auto& windows = user().windows;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (it->second->messageBox && !it->second->destroying) return it->first;
  }
  return nullptr;
}

}  // namespace win32

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Windows shows "Error" when the caption is null.
  std::string captionText = caption ? caption : "Error";
  std::string bodyText = text ? text : "";
  std::optional<int64_t> ownerHandle;
  if (owner) ownerHandle = reinterpret_cast<intptr_t>(owner);
  win32::logEvent(events::MsgBox{base::codePage1252ToUtf8(captionText),
                                 base::codePage1252ToUtf8(bodyText), type, ownerHandle});

  win32::MessageBoxState state;
  state.caption = captionText;
  state.type = type;
  const win32::Font& font = win32::Font::regular();
  const win32::Font& bold = win32::Font::bold();
  state.layout = win32::layoutMessageBox(
      captionText, bodyText, (type & MB_ICONMASK) != 0, win32::currentScreen().width(),
      win32::currentScreen().height(), [&](const std::string& s) { return font.width(s); },
      [&](const std::string& s) { return bold.width(s); }, font.lineHeight());

  HWND box = win32::createDialogWindow(
      state.layout.window, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
      (type & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0, captionText, owner, win32::messageBoxProc,
      reinterpret_cast<LPARAM>(&state));
  if (!box) return 0;
  return static_cast<int>(win32::runModalLoop(box, owner));
}
