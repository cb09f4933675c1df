// Input as the two backends deliver it: SDL events and script commands become the same
// Win32 input events.
#include <gtest/gtest.h>

#include <cstdio>

#include "backend/headless/script_input.h"
#include "backend/sdl/sdl_events.h"

namespace {

using win32::InputEvent;
using E = InputEvent::Kind;

// Builds an expected mouse event. The button defaults to kLeft, so an expected motion event, which
// names no button, matches only if the translation also leaves the button at kLeft.
InputEvent mouse(E kind, int x, int y, InputEvent::Button b = InputEvent::kLeft) {
  InputEvent e;
  e.kind = kind;
  e.button = b;
  e.x = x;
  e.y = y;
  return e;
}

// Builds an expected key event with only kind, vk and alt set. The character and the mouse fields
// keep InputEvent's defaults, so a translation that sets a character on a plain key press fails
// the comparison.
InputEvent key(E kind, UINT vk, bool alt = false) {
  InputEvent e;
  e.kind = kind;
  e.vk = vk;
  e.alt = alt;
  return e;
}

// Value-initialising the SDL_Event first zeroes every field the helper does not set, so two calls
// with the same arguments hand the translator identical events.
SDL_Event button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The modifier defaults to KMOD_NONE, so Alt and Shift reach the translator only when a test
// passes them.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// A press at (285,170) is expected as a move to that point followed by a down, for each of the
// three buttons. For a release only the last event is checked, so whatever comes before it is left
// open.
TEST(SdlEvents, MouseButtonsMoveThePointerFirst) {
  struct Case {
    Uint8 sdl;
    InputEvent::Button button;
  };
  for (Case c :
       {Case{SDL_BUTTON_LEFT, InputEvent::kLeft}, Case{SDL_BUTTON_RIGHT, InputEvent::kRight},
        Case{SDL_BUTTON_MIDDLE, InputEvent::kMiddle}}) {
    EXPECT_EQ(win32::translateSdlEvent(button(SDL_MOUSEBUTTONDOWN, c.sdl, 285, 170)).input,
              (std::vector{mouse(E::kMouseMove, 285, 170, c.button),
                           mouse(E::kButtonDown, 285, 170, c.button)}));
    EXPECT_EQ(win32::translateSdlEvent(button(SDL_MOUSEBUTTONUP, c.sdl, 1, 2)).input.back(),
              mouse(E::kButtonUp, 1, 2, c.button));
  }
  // A button with no Win32 counterpart, such as X1, translates to no input at all.
  EXPECT_TRUE(
      win32::translateSdlEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2)).input.empty());
  // Motion carries no button, so the expected event relies on mouse()'s default kLeft.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 7;
  motion.motion.y = 9;
  EXPECT_EQ(win32::translateSdlEvent(motion).input, std::vector{mouse(E::kMouseMove, 7, 9)});
}

// Each key maps to one virtual key, the same on down and up. Keypad Enter folds into VK_RETURN,
// letters map to their uppercase ASCII code, and F4 is VK_F1 + 3 because the function keys are
// numbered consecutively.
TEST(SdlEvents, KeysBecomeVirtualKeys) {
  struct Case {
    SDL_Keycode key;
    UINT vk;
  };
  const Case cases[] = {{SDLK_RETURN, VK_RETURN},
                        {SDLK_KP_ENTER, VK_RETURN},
                        {SDLK_ESCAPE, VK_ESCAPE},
                        {SDLK_SPACE, VK_SPACE},
                        {SDLK_BACKSPACE, VK_BACK},
                        {SDLK_TAB, VK_TAB},
                        {SDLK_LEFT, VK_LEFT},
                        {SDLK_F1, VK_F1},
                        {SDLK_F4, VK_F1 + 3},
                        {SDLK_a, 'A'},
                        {SDLK_z, 'Z'},
                        {SDLK_0, '0'},
                        {SDLK_LSHIFT, VK_SHIFT},
                        {SDLK_RALT, VK_MENU}};
  for (Case c : cases) {
    EXPECT_EQ(win32::translateSdlEvent(keyEvent(SDL_KEYDOWN, c.key)).input,
              std::vector{key(E::kKeyDown, c.vk)})
        << SDL_GetKeyName(c.key);
    EXPECT_EQ(win32::translateSdlEvent(keyEvent(SDL_KEYUP, c.key)).input,
              std::vector{key(E::kKeyUp, c.vk)})
        << SDL_GetKeyName(c.key);
  }
  // Caps Lock has no mapping here and yields no events.
  EXPECT_TRUE(win32::translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)).input.empty());
}

// Left Alt sets alt on the key-down, while Shift leaves it false; in both cases the letter is
// still reported as uppercase 'X'.
TEST(SdlEvents, AltMakesSystemKeys) {
  EXPECT_EQ(win32::translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_x, KMOD_LALT)).input,
            std::vector{key(E::kKeyDown, 'X', true)});
  EXPECT_EQ(win32::translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_x, KMOD_LSHIFT)).input,
            std::vector{key(E::kKeyDown, 'X', false)});
}

// Expected key-down that also carries the character the key typed.
InputEvent typed(UINT vk, char character, bool alt = false) {
  InputEvent e = key(E::kKeyDown, vk, alt);
  e.character = character;
  return e;
}

// A character that came without a key of its own: VK_PACKET pressed and released.
std::vector<InputEvent> packet(char character, bool alt = false) {
  // The character rides on the down event only; both events keep the alt flag.
  return {typed(VK_PACKET, character, alt), key(E::kKeyUp, VK_PACKET, alt)};
}

// translateSdlEvent takes the text SDL reported right after the key. If the key has its own
// virtual key, the first character rides on that key-down. Otherwise, as for a comma or a keypad
// digit, it goes out as a VK_PACKET pair. Any further characters follow as VK_PACKET pairs. A key
// with no text gives a bare key-down, and one with neither text nor a virtual key gives nothing.
TEST(SdlEvents, EveryCharacterTypedComesWithItsKey) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    const char* text;  // SDL's text input right after the key; null for none
    std::vector<InputEvent> input;
  };
  const Case cases[] = {
      {"a letter", SDLK_a, KMOD_NONE, "a", {typed('A', 'a')}},
      {"a capital", SDLK_a, KMOD_LSHIFT, "A", {typed('A', 'A')}},
      {"a space", SDLK_SPACE, KMOD_NONE, " ", {typed(VK_SPACE, ' ')}},
      {"a comma", SDLK_COMMA, KMOD_NONE, ",", packet(',')},
      {"a keypad digit", SDLK_KP_1, KMOD_NUM, "1", packet('1')},
      {"a letter of the layout", 0xE9, KMOD_NONE, "\u00e9", packet('\xE9')},
      {"a character beyond the code page", 0x436, KMOD_NONE, "\u0436", packet('?')},
      {"two characters from one key",
       SDLK_x,
       KMOD_NONE,
       "x\u20ac",
       {typed('X', 'x'), packet('\x80')[0], packet('\x80')[1]}},
      {"Alt held", SDLK_x, KMOD_LALT, "x", {typed('X', 'x', true)}},
      {"the right Alt typing what the key types alone",
       SDLK_x,
       KMOD_RALT,
       "X",
       {typed('X', 'X', true)}},
      {"an AltGr character", SDLK_e, KMOD_RALT, "\u20ac", {typed('E', '\x80')}},
      {"Enter, which types no text", SDLK_RETURN, KMOD_NONE, nullptr, {typed(VK_RETURN, 0)}},
      {"an arrow", SDLK_LEFT, KMOD_NONE, nullptr, {typed(VK_LEFT, 0)}},
      {"a key that types nothing and has no virtual key", SDLK_COMMA, KMOD_NONE, nullptr, {}},
  };
  // The case name is streamed on failure to show which case broke.
  for (const Case& c : cases) {
    EXPECT_EQ(win32::translateSdlEvent(keyEvent(SDL_KEYDOWN, c.key, c.mod), c.text).input, c.input)
        << c.what;
  }
  // Composed from a dead key, or committed by an input method: text without a key.
  SDL_Event text{};
  // A text event with no key turns each character into its own VK_PACKET pair, in order. snprintf
  // keeps the copy inside SDL's fixed text buffer.
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\u00e9\u00c7");
  EXPECT_EQ(
      win32::translateSdlEvent(text).input,
      (std::vector{packet('\xE9')[0], packet('\xE9')[1], packet('\xC7')[0], packet('\xC7')[1]}));
}

// SDL_QUIT and a window close both set quit; other window events, such as exposure, do not.
TEST(SdlEvents, ClosingTheWindowQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(win32::translateSdlEvent(quit).quit);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(win32::translateSdlEvent(close).quit);
  close.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_FALSE(win32::translateSdlEvent(close).quit);
}

// Parses one line as a whole script and returns its first command.
win32::ScriptCommand command(const std::string& line) {
  auto script = win32::Script::parse(line + "\n");
  EXPECT_TRUE(script && !script->empty()) << line;
  return script->front();
}

// Script commands expand into the same sequences the SDL path yields. A click is a move, a down
// and an up at one point, and rclick and mclick change only the button.
TEST(ScriptInput, CommandsGiveTheUsersEvents) {
  EXPECT_EQ(win32::scriptInput(command("click 3 4")),
            (std::vector{mouse(E::kMouseMove, 3, 4), mouse(E::kButtonDown, 3, 4),
                         mouse(E::kButtonUp, 3, 4)}));
  EXPECT_EQ(win32::scriptInput(command("rclick 3 4"))->at(1),
            mouse(E::kButtonDown, 3, 4, InputEvent::kRight));
  EXPECT_EQ(win32::scriptInput(command("mclick 3 4"))->at(2),
            mouse(E::kButtonUp, 3, 4, InputEvent::kMiddle));
  EXPECT_EQ(win32::scriptInput(command("down 5 6")),
            (std::vector{mouse(E::kMouseMove, 5, 6), mouse(E::kButtonDown, 5, 6)}));
  EXPECT_EQ(win32::scriptInput(command("up 5 6"))->back(), mouse(E::kButtonUp, 5, 6));
  EXPECT_EQ(win32::scriptInput(command("key Escape")),
            (std::vector{key(E::kKeyDown, VK_ESCAPE), key(E::kKeyUp, VK_ESCAPE)}));
  // altkey presses VK_MENU around the key and sets alt on every event except the final Alt
  // release.
  EXPECT_EQ(win32::scriptInput(command("altkey F4")),
            (std::vector{key(E::kKeyDown, VK_MENU, true), key(E::kKeyDown, VK_F1 + 3, true),
                         key(E::kKeyUp, VK_F1 + 3, true), key(E::kKeyUp, VK_MENU)}));
  // A character with no form in the code page arrives as '?'.
  EXPECT_EQ(win32::scriptInput(command("char \u00e9")), packet('\xE9'));
  EXPECT_EQ(win32::scriptInput(command("char \u0436")), packet('?'));
  // An unknown key name and a non-input command such as wait both give a falsy result rather than
  // a list of events.
  EXPECT_FALSE(win32::scriptInput(command("key Hyper")));
  EXPECT_FALSE(win32::scriptInput(command("wait 10")));
}

// Multi-letter names are case-sensitive ("return" fails), while a single letter maps to its
// uppercase code whatever case it is given. Only F1 to F12 exist, and an empty name is rejected.
TEST(ScriptInput, KeyNames) {
  struct Case {
    const char* name;
    UINT vk;
  };
  for (Case c :
       {Case{"Return", VK_RETURN}, Case{"BackSpace", VK_BACK}, Case{"Tab", VK_TAB},
        Case{"Space", VK_SPACE}, Case{"Left", VK_LEFT}, Case{"F1", VK_F1}, Case{"F12", VK_F1 + 11},
        Case{"Shift", VK_SHIFT}, Case{"a", 'A'}, Case{"Q", 'Q'}, Case{"7", '7'}}) {
    EXPECT_EQ(win32::virtualKeyOfName(c.name), c.vk) << c.name;
  }
  for (const char* bad : {"F0", "F13", "ab", "return", ""}) {
    EXPECT_FALSE(win32::virtualKeyOfName(bad)) << bad;
  }
}

}  // namespace
