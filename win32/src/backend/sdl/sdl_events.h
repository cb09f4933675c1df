// SDL events as Win32 input: mouse buttons and motion in screen pixels, keys as
// virtual-key codes, with Alt held making them system keys, each press carrying the character
// that SDL's text input says it typed.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "user/input.h"

namespace win32 {

// The virtual-key code of an SDL key; nothing for keys the platform does not know.
std::optional<UINT> virtualKeyOfSdlKey(SDL_Keycode key);

struct TranslatedEvent {
  std::vector<InputEvent> input;
  bool quit = false;  // the user closed the window
};

// `typed`, for a key press: the text SDL reported it typed, which comes as the next event
// (SDL_TEXTINPUT); null when none came.
TranslatedEvent translateSdlEvent(const SDL_Event& event, const char* typed = nullptr);

}  // namespace win32
