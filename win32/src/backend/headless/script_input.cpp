/*
 * Turns script input commands into the InputEvent sequences a user's mouse or keyboard would
 * produce, and maps key names to virtual-key codes. Mouse commands first move to the command's
 * point, then press or release; key commands press then release, with Alt held around the key for
 * altkey.
 */
#include "script_input.h"

#include <cctype>
#include <map>

namespace win32 {

std::optional<UINT> virtualKeyOfName(const std::string& name) {
  static const std::map<std::string, UINT> keys = {
      {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE}, {"BackSpace", VK_BACK},
      {"Tab", VK_TAB},       {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},
      {"Down", VK_DOWN},     {"Shift", VK_SHIFT},
  };
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  // A single letter or digit gives its uppercase character code: "a" and "A" both give 'A'.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  // Only "F" followed by one or two digits reaches stoi, which keeps it in range. "F10" gives
  // VK_F1 + 9; "F0" and "F13" give nothing.
  if (name.size() >= 2 && name[0] == 'F' &&
      name.find_first_not_of("0123456789", 1) == std::string::npos && name.size() <= 3) {
    int n = std::stoi(name.substr(1));
    if (n >= 1 && n <= 12) return static_cast<UINT>(VK_F1 + n - 1);
  }
  return std::nullopt;
}

std::optional<std::vector<InputEvent>> scriptInput(const ScriptCommand& command) {
  using K = ScriptCommand::Kind;
  using E = InputEvent::Kind;
  auto mouse = [&](E kind, InputEvent::Button button) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.x = command.x;
    e.y = command.y;
    return e;
  };
  auto key = [](E kind, UINT vk, bool alt, char character = 0) {
    InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.alt = alt;
    e.character = character;
    return e;
  };
  InputEvent move = mouse(E::kMouseMove, InputEvent::kLeft);
  switch (command.kind) {
    case K::kDown:
      return std::vector{move, mouse(E::kButtonDown, InputEvent::kLeft)};
    case K::kUp:
      return std::vector{move, mouse(E::kButtonUp, InputEvent::kLeft)};
    case K::kClick:
    case K::kRightClick:
    case K::kMiddleClick: {
      InputEvent::Button b = command.kind == K::kClick        ? InputEvent::kLeft
                             : command.kind == K::kRightClick ? InputEvent::kRight
                                                              : InputEvent::kMiddle;
      return std::vector{move, mouse(E::kButtonDown, b), mouse(E::kButtonUp, b)};
    }
    case K::kKey:
    case K::kAltKey: {
      std::optional<UINT> vk = virtualKeyOfName(command.name);
      if (!vk) return std::nullopt;
      if (command.kind == K::kKey)
        return std::vector{key(E::kKeyDown, *vk, false), key(E::kKeyUp, *vk, false)};
      // The Alt press and the key events carry the alt flag; the final Alt release does not.
      return std::vector{key(E::kKeyDown, VK_MENU, true), key(E::kKeyDown, *vk, true),
                         key(E::kKeyUp, *vk, true), key(E::kKeyUp, VK_MENU, false)};
    }
    // `name` holds exactly one code-page byte, as checked when the script was parsed.
    case K::kChar:
      // A key of no name: its press comes as that of a character that comes alone.
      return std::vector{key(E::kKeyDown, VK_PACKET, false, command.name[0]),
                         key(E::kKeyUp, VK_PACKET, false)};
    // Commands that are not input give nothing.
    default:
      return std::nullopt;
  }
}

}  // namespace win32
