/*
 * Holds backend input in a queue and turns it into mouse and keyboard messages one event at a
 * time. It keeps the button, Shift, cursor and typed-character state those messages report.
 * queueInput fixes a mouse event's window on arrival, and takeInputMessage pops events in order,
 * skipping dropped ones until one yields a message. typedCharacter reads back what each key press
 * recorded.
 */
#include "input.h"

#include <cctype>

#include "focus.h"
#include "user_state.h"
#include "window.h"

namespace win32 {
namespace {

std::deque<QueuedInput>& queue() { return user().input; }

const UINT kButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
const UINT kButtonUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
const WPARAM kButtonFlag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

bool isMouse(const InputEvent& e) {
  return e.kind != InputEvent::Kind::kKeyDown && e.kind != InputEvent::Kind::kKeyUp;
}

// The window a mouse event goes to, as things are when it happens.
HWND mouseWindow(const InputEvent& e) {
  if (HWND capture = GetCapture()) return capture;
  const Window* under = windowAtPoint(POINT{e.x, e.y});
  return under ? under->handle : nullptr;
}

bool mouseMessage(const QueuedInput& queued, MSG& msg) {
  const InputEvent& e = queued.event;
  POINT point{e.x, e.y};
  // Button and cursor state change before the target check, so an event that is dropped still
  // counts toward later messages.
  if (e.kind == InputEvent::Kind::kButtonDown) user().buttons |= kButtonFlag[e.button];
  if (e.kind == InputEvent::Kind::kButtonUp) user().buttons &= ~kButtonFlag[e.button];
  user().cursor = point;

  Window* target = findWindow(queued.window);
  if (!target || (target->style & WS_DISABLED)) return false;
  HWND handle = target->handle;
  if (e.kind == InputEvent::Kind::kButtonDown && GetActiveWindow() != handle) {
    // The window may go away while it hears about the click: look it up again each time.
    LRESULT answer = SendMessageA(handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(handle),
                                  MAKELPARAM(1, kButtonDown[e.button]));
    // Only MA_NOACTIVATE skips activation; DefWindowProcA answers MA_ACTIVATE.
    if (answer != MA_NOACTIVATE && (target = findWindow(handle))) {
      activateWindow(*target, WA_CLICKACTIVE);
    }
    if (!(target = findWindow(handle))) return false;
  }
  msg.hwnd = target->handle;
  switch (e.kind) {
    case InputEvent::Kind::kMouseMove:
      msg.message = WM_MOUSEMOVE;
      break;
    case InputEvent::Kind::kButtonDown:
      msg.message = kButtonDown[e.button];
      break;
    default:
      msg.message = kButtonUp[e.button];
      break;
  }
  // The buttons still down after this event, plus Shift: after a left-button release, MK_LBUTTON
  // is already cleared.
  msg.wParam = user().buttons | (user().shift ? MK_SHIFT : 0);
  // Relative to the top-left of the window's rect, e.g. a point at (150, 90) in a window at (100,
  // 50) gives (50, 40).
  msg.lParam = MAKELPARAM(point.x - target->rect.left, point.y - target->rect.top);
  msg.pt = point;
  return true;
}

// What a key types on a US keyboard with the current Shift state.
char usKeyCharacter(UINT vk) {
  static const char kShiftedDigits[] = ")!@#$%^&*(";
  switch (vk) {
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return '\x1b';
    case VK_SPACE:
      return ' ';
  }
  // Letter key codes are the uppercase letters: with Shift 'A' stays, and without it tolower gives
  // 'a'.
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(user().shift ? vk : std::tolower(vk));
  if (vk >= '0' && vk <= '9')
    return user().shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
  return 0;
}

bool keyMessage(const InputEvent& e, MSG& msg) {
  bool down = e.kind == InputEvent::Kind::kKeyDown;
  if (e.vk == VK_SHIFT) user().shift = down;
  // Stored by the low byte of the key code for typedCharacter; a later press of the same key
  // overwrites it, and a key that says nothing stores 0.
  if (down) user().typed[e.vk & 0xFF] = e.character;
  // Keys go to the focus window, else to the active one; with neither, the event is dropped.
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target) return false;
  // With Alt held, and for Alt itself, the keys are system keys.
  bool system = e.alt || e.vk == VK_MENU;
  msg.hwnd = target;
  msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  msg.wParam = e.vk;
  DWORD flags = 1;  // repeat count
  if (e.alt) flags |= 1u << 29;
  // Bits 30 and 31 mark a release: the key was down and is going up.
  if (!down) flags |= 3u << 30;
  msg.lParam = static_cast<LPARAM>(flags);
  msg.pt = user().cursor;
  return true;
}

}  // namespace

void queueInput(const InputEvent& event) {
  queue().push_back(QueuedInput{event, isMouse(event) ? mouseWindow(event) : nullptr});
}

bool inputPending() { return !queue().empty(); }

bool takeInputMessage(MSG& msg) {
  while (!queue().empty()) {
    QueuedInput queued = queue().front();
    queue().pop_front();
    msg = MSG{};
    if (isMouse(queued.event) ? mouseMessage(queued, msg) : keyMessage(queued.event, msg)) {
      return true;
    }
  }
  return false;
}

char typedCharacter(UINT vk) {
  const char typed = user().typed[vk & 0xFF];
  return typed ? typed : usKeyCharacter(vk);
}

}  // namespace win32
