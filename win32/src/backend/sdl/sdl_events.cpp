#include "sdl_events.h"

#include <cctype>
#include <string>

#include "base/code_page_1252.h"

namespace win32 {
namespace {

// The characters a text types, in code page 1252.
std::string charactersOf(const char* text) {
  if (!text || !*text) return "";
  return base::utf8ToCodePage1252(text).value_or("?");
}

// A character that comes without a key of its own (composed from a dead key, committed by an
// input method) is a press of VK_PACKET, as Windows gives characters that come alone.
void addPacket(std::vector<InputEvent>& input, char character, bool alt) {
  InputEvent e;
  e.kind = InputEvent::Kind::kKeyDown;
  e.vk = VK_PACKET;
  e.alt = alt;
  e.character = character;
  input.push_back(e);
  e.kind = InputEvent::Kind::kKeyUp;
  e.character = 0;
  input.push_back(e);
}

// The right Alt key is AltGr on many layouts, and Windows takes AltGr for Ctrl+Alt, which
// makes no system key. A key held with the right Alt that types another character than it does
// alone types an AltGr character.
bool typesAltGrCharacter(const SDL_Keysym& key, char typed) {
  if (!(key.mod & KMOD_RALT) || (key.mod & KMOD_LALT)) return false;
  const std::optional<uint8_t> alone = base::toCodePage1252(static_cast<char32_t>(key.sym));
  return !alone || std::tolower(*alone) != std::tolower(static_cast<unsigned char>(typed));
}

}  // namespace

std::optional<UINT> virtualKeyOfSdlKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    default:
      return std::nullopt;
  }
}

TranslatedEvent translateSdlEvent(const SDL_Event& event, const char* typed) {
  TranslatedEvent out;
  InputEvent e;
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      out.quit = event.window.event == SDL_WINDOWEVENT_CLOSE;
      break;
    case SDL_MOUSEMOTION:
      e.kind = InputEvent::Kind::kMouseMove;
      e.x = event.motion.x;
      e.y = event.motion.y;
      out.input.push_back(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          e.button = InputEvent::kLeft;
          break;
        case SDL_BUTTON_RIGHT:
          e.button = InputEvent::kRight;
          break;
        case SDL_BUTTON_MIDDLE:
          e.button = InputEvent::kMiddle;
          break;
        default:
          return out;
      }
      e.x = event.button.x;
      e.y = event.button.y;
      // The pointer gets there first, as it does on Windows.
      e.kind = InputEvent::Kind::kMouseMove;
      out.input.push_back(e);
      e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::kButtonDown
                                                 : InputEvent::Kind::kButtonUp;
      out.input.push_back(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const std::string characters =
          event.type == SDL_KEYDOWN ? charactersOf(typed) : std::string();
      bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (!characters.empty() && typesAltGrCharacter(event.key.keysym, characters[0])) alt = false;
      const std::optional<UINT> vk = virtualKeyOfSdlKey(event.key.keysym.sym);
      if (vk) {
        e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::kKeyDown : InputEvent::Kind::kKeyUp;
        e.vk = *vk;
        e.alt = alt;
        e.character = characters.empty() ? 0 : characters[0];
        out.input.push_back(e);
      }
      // What a key without a virtual key of its own types, and any more characters than one.
      for (size_t i = vk ? 1 : 0; i < characters.size(); ++i) {
        addPacket(out.input, characters[i], alt);
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char c : charactersOf(event.text.text)) addPacket(out.input, c, false);
      break;
  }
  return out;
}

}  // namespace win32
