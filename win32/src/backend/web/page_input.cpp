/*
 * Turns the page's events into the program's input. takePageEvent copies the page's oldest event
 * into seven ints, queuePageInput drains the page's queue that way, and inputOf makes the input
 * events for each one. Pointer events always give a move first, and key presses carry their
 * character in code page 1252.
 */
#include "page_input.h"

#include <emscripten.h>

#include "base/code_page_1252.h"

// Takes the page's oldest event into the seven ints at `out` (see PageEvent); 0 when none.
EM_JS(int, takePageEvent, (int* out), {
  const e = Module.channels.takeEvent();
  if (!e) return 0;
  HEAP32.set([ e.kind, e.x, e.y, e.button, e.vk, e.alt ? 1 : 0, e.character ], out >> 2);
  return 1;
});

namespace win32 {

std::vector<InputEvent> inputOf(const PageEvent& event) {
  std::vector<InputEvent> out;
  InputEvent e;
  switch (event.kind) {
    case PageEvent::kMove:
    case PageEvent::kDown:
    case PageEvent::kUp:
      e.x = event.x;
      e.y = event.y;
      // The move goes first for all three pointer kinds, so a button lands where it was reported.
      out.push_back(e);
      if (event.kind == PageEvent::kMove) break;
      if (event.button == 0) {
        e.button = InputEvent::kLeft;
      } else if (event.button == 1) {
        e.button = InputEvent::kMiddle;
      } else if (event.button == 2) {
        e.button = InputEvent::kRight;
      } else {
        // Other DOM buttons, such as 3 and 4, give only the move.
        break;
      }
      e.kind = event.kind == PageEvent::kDown ? InputEvent::Kind::kButtonDown
                                              : InputEvent::Kind::kButtonUp;
      out.push_back(e);
      break;
    case PageEvent::kKeyDown:
    case PageEvent::kKeyUp: {
      char character = 0;
      if (event.kind == PageEvent::kKeyDown && event.character > 0) {
        // A code point outside code page 1252 types '?'.
        character = static_cast<char>(
            base::toCodePage1252(static_cast<char32_t>(event.character)).value_or('?'));
      }
      e.kind =
          event.kind == PageEvent::kKeyDown ? InputEvent::Kind::kKeyDown : InputEvent::Kind::kKeyUp;
      e.alt = event.alt != 0;
      e.character = character;
      e.vk = event.vk != 0 ? static_cast<UINT>(event.vk) : VK_PACKET;
      // A key with no virtual-key code that types nothing gives no input.
      if (event.vk == 0 && character == 0) break;
      out.push_back(e);
      if (event.vk == 0) {  // a character alone: its press and release
        e.kind = InputEvent::Kind::kKeyUp;
        e.character = 0;
        out.push_back(e);
      }
      break;
    }
    default:
      break;
  }
  return out;
}

void queuePageInput() {
  int raw[7];
  // Runs until the page's queue is empty, keeping the page's order.
  while (takePageEvent(raw)) {
    // The fields are read in the order takePageEvent writes them.
    const PageEvent event{raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], raw[6]};
    for (const InputEvent& e : inputOf(event)) queueInput(e);
  }
}

}  // namespace win32
