// libFuzzer target: a block of the string table as the program uses its texts: each of its
// sixteen strings loaded into buffers of several sizes, then laid out as the text of a message
// box in the message box font.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gdi/font.h"
#include "gdi/screen.h"
#include "module_resource.h"
#include "user/message_box_layout.h"
#include "win32_api.h"

namespace {

// The block of the system's texts (numbers 828 to 843, IDS_VIDEO_WARNING among them).
constexpr UINT kBlock = 828 / 16 + 1;

void layOutMessageBox(const std::string& text) {
  const win32::Font& font = win32::Font::regular();
  const win32::Font& bold = win32::Font::bold();
  const win32::Screen& screen = win32::currentScreen();
  win32::layoutMessageBox(
      "Video Warning", text, true, screen.width(), screen.height(),
      [&](const std::string& s) { return font.width(s); },
      [&](const std::string& s) { return bold.width(s); }, font.lineHeight());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useHeadlessBackend();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setModuleResource(RT_STRING, kBlock, data, size);
  const HINSTANCE module = GetModuleHandleA(nullptr);
  for (UINT id = (kBlock - 1) * 16; id < kBlock * 16; ++id) {
    char buffer[256];
    for (int room : {1, 2, 17, 256}) {
      const int length = LoadStringA(module, id, buffer, room);
      if (length < 0 || length >= room || buffer[length] != '\0') std::abort();
    }
    // As CString::LoadString takes it.
    const int length = LoadStringA(module, id, buffer, 255);
    if (length > 0) layOutMessageBox(std::string(buffer, static_cast<size_t>(length)));
  }
  return 0;
}
