// The page's pointer and keyboard events, as the program takes them.
#pragma once

#include <vector>

#include "user/input.h"

namespace win32 {

// Queues every event the page has heard since the last call. The page has mapped the
// pointer to the program's pixels already.
void queuePageInput();

// One event as the page hands it over (page.js, channels.nextEvent).
struct PageEvent {
  enum Kind { kNone, kMove, kDown, kUp, kKeyDown, kKeyUp };
  int kind = kNone;
  int x = 0;
  int y = 0;
  int button = 0;     // 0 left, 1 middle, 2 right (the DOM's numbers)
  int vk = 0;         // the key's virtual-key code; 0 for a key the program has none for
  int alt = 0;        // Alt held, not as AltGr
  int character = 0;  // the character a key press types (a code point); 0 for none
};

// The input events one page event makes: the pointer moves before a button, a character
// without a key of its own comes as VK_PACKET, as in the SDL build.
std::vector<InputEvent> inputOf(const PageEvent& event);

}  // namespace win32
