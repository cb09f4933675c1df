// Input from the user, as the backends deliver it: it waits in the input queue and becomes
// a mouse or keyboard message when the program takes it.
#pragma once

#include "win32_api.h"

namespace win32 {

struct InputEvent {
  enum class Kind { kMouseMove, kButtonDown, kButtonUp, kKeyDown, kKeyUp };
  enum Button { kLeft, kRight, kMiddle };
  Kind kind = Kind::kMouseMove;
  Button button = kLeft;
  int x = 0;  // screen coordinates, for the mouse
  int y = 0;
  UINT vk = 0;       // virtual-key code, for keys; VK_PACKET for a character that came alone
  bool alt = false;  // the Alt key is held: a system key
  // A key press: the character the keyboard layout types with it, in code page 1252 ('?' for
  // one the code page lacks); 0 when the backend does not say.
  char character = 0;
  bool operator==(const InputEvent&) const = default;
};

// An event waiting to be taken. As on Windows, a mouse event's window is fixed when the event
// happens: the window holding the capture then, else the visible window under the pointer
// (null: none).
struct QueuedInput {
  InputEvent event;
  HWND window = nullptr;
};

void queueInput(const InputEvent& event);
bool inputPending();

// Turns the next input event into a message: the mouse goes to the window fixed when it
// happened and is dropped when that window is gone or disabled, keys go to the focus window.
// A press on a window that is not active activates it first. False when no event is left.
bool takeInputMessage(MSG& msg);

// The character TranslateMessage makes of a key press: what the layout typed with the key's
// press the program took last, when the backend said; else what the key types on a US
// keyboard with the current Shift state. 0 for keys that type none.
char typedCharacter(UINT vk);

}  // namespace win32
