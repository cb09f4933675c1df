// libFuzzer target: the resource packer's script reader (lexer and packer). The input is the
// script, then the files it may name or include, each after a line "@file NAME". What packs
// without an error must give resources the program's own readers take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "script_packer.h"
#include "user/dialog_template.h"

namespace {

constexpr std::string_view kFileMark = "\n@file ";

// The script and the files of an input.
struct Input {
  std::string_view script;
  std::map<std::string, std::string_view, std::less<>> files;
};

Input split(std::string_view text) {
  Input input;
  size_t mark = text.find(kFileMark);
  input.script = text.substr(0, mark);
  while (mark != std::string_view::npos) {
    const size_t nameStart = mark + kFileMark.size();
    const size_t nameEnd = text.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    mark = text.find(kFileMark, nameEnd);
    const size_t end = mark == std::string_view::npos ? text.size() : mark;
    input.files.emplace(text.substr(nameStart, nameEnd - nameStart),
                        text.substr(nameEnd + 1, end - nameEnd - 1));
  }
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input input = split(std::string_view(reinterpret_cast<const char*>(data), size));
  const rcpack::FileReader read = [&](const std::string& path) {
    const auto found = input.files.find(path);
    if (found == input.files.end()) throw rcpack::ScriptError(path + ": cannot open file");
    return rcpack::Bytes(found->second.begin(), found->second.end());
  };
  rcpack::PackedScript packed;
  try {
    packed = rcpack::packScript(input.script, "fuzz.rc", read);
  } catch (const rcpack::ScriptError&) {
    return 0;  // any other exception is a fault
  }
  for (const rcpack::Resource& resource : packed.resources) {
    if (resource.type != rcpack::kDialog) continue;
    // A dialog the packer builds is one the dialog manager reads.
    if (!win32::parseDialogTemplate(resource.data.data(), resource.data.size())) std::abort();
  }
  return 0;
}
