/*
 * Parses a whole resource script into a sorted list of binary resources plus the names of the
 * files it read. Packer keeps a one-token lookahead from the Lexer and reads statements by
 * recursive descent, each statement method consuming its own tokens through the number, string,
 * comma and BEGIN/END helpers. Dialogs, bitmaps, icons, version records and raw data files pass
 * through their builders into a map keyed by type, id and language, strings collect in a
 * StringTable, and run() merges both at the end. A LANGUAGE statement applies to every resource
 * declared after it.
 */
#include "script_packer.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "dialog_template.h"
#include "icon_file.h"
#include "lexer.h"
#include "string_table.h"
#include "version_record.h"

namespace rcpack {

namespace {

constexpr uint16_t kEnglishUnitedStates = 0x0409;
// Bounds the recursion of versionBlockBody, which calls itself for each nested BLOCK.
constexpr int kMaxBlockDepth = 32;

class Packer {
 public:
  // Includes go through Packer::include, so included scripts are recorded in files_ and read by
  // the same reader as data files.
  Packer(std::string_view source, const std::string& scriptName, const FileReader& readFile)
      : lexer_(source, scriptName, [this](const std::string& path) { return include(path); }),
        readFile_(readFile) {
    // Loads the first token; from here on token_ is always the next token not yet consumed, and
    // statement methods check it before they advance.
    advance();
  }

  PackedScript run();

 private:
  void advance() { token_ = lexer_.next(); }
  // Errors point at the line of the token not yet consumed, which may come after the faulty one.
  [[noreturn]] void fail(const std::string& message) const { lexer_.fail(token_.line, message); }

  bool atWord(const char* word) const { return token_.kind == Token::kWord && token_.word == word; }
  bool atPunct(char c) const { return token_.kind == Token::kPunct && token_.word[0] == c; }
  bool atBegin() const { return atWord("BEGIN") || atPunct('{'); }
  bool atEnd() const { return atWord("END") || atPunct('}'); }

  uint32_t number(const char* what);
  uint16_t word16(const char* what);
  uint32_t flags(const char* what);  // numbers joined by |
  std::u16string string(const char* what);
  void comma();
  void begin();
  void end();

  void language();
  void stringTable();
  void dialog(uint16_t id);
  void bitmap(uint16_t id);
  void icon(uint16_t id);
  void versionInfo(uint16_t id);
  void fileData(uint16_t id);
  // The BEGIN ... END of a version record or of a BLOCK `depth` blocks deep.
  std::vector<VersionNode> versionBlockBody(int depth);
  Bytes file(const char* what);
  std::string include(const std::string& path);

  void add(uint16_t type, uint16_t id, Bytes data, int line);

  Lexer lexer_;
  const FileReader& readFile_;
  Token token_;
  uint16_t language_ = kEnglishUnitedStates;
  uint16_t nextIconId_ = 1;
  StringTable strings_;
  std::map<std::tuple<uint16_t, uint16_t, uint16_t>, Resource> resources_;
  std::vector<std::string> files_;
};

uint32_t Packer::number(const char* what) {
  if (token_.kind != Token::kNumber) fail(std::string("expected a number for ") + what);
  const uint32_t value = token_.number;
  advance();
  return value;
}

// The line is saved before number() advances, so a too-large value is reported on its own line.
uint16_t Packer::word16(const char* what) {
  const int line = token_.line;
  const uint32_t value = number(what);
  if (value > 0xFFFF) lexer_.fail(line, std::string(what) + " must fit in 16 bits");
  return static_cast<uint16_t>(value);
}

// Only | joins numbers: "0x10 | 0x80" gives 0x90; other operators are not parsed.
uint32_t Packer::flags(const char* what) {
  uint32_t value = number(what);
  while (atPunct('|')) {
    advance();
    value |= number(what);
  }
  return value;
}

std::u16string Packer::string(const char* what) {
  if (token_.kind != Token::kString) fail(std::string("expected a quoted string for ") + what);
  // Moving out of token_ is fine because advance() replaces the token right after.
  std::u16string text = std::move(token_.text);
  advance();
  return text;
}

void Packer::comma() {
  if (!atPunct(',')) fail("expected ','");
  advance();
}

void Packer::begin() {
  if (!atBegin()) fail("expected BEGIN");
  advance();
}

void Packer::end() {
  if (!atEnd()) fail("expected END");
  advance();
}

void Packer::add(uint16_t type, uint16_t id, Bytes data, int line) {
  // The key includes the language, so the same type and id may appear once under each LANGUAGE.
  if (!resources_
           .emplace(std::tuple{type, id, language_}, Resource{type, id, language_, std::move(data)})
           .second)
    lexer_.fail(line, "resource " + std::to_string(id) + " of this type is declared twice");
}

Bytes Packer::file(const char* what) {
  const int line = token_.line;
  const std::u16string name = string(what);
  std::string path;
  for (char16_t c : name) {
    // The name is narrowed one unit at a time, so anything beyond ASCII is rejected rather than
    // changed.
    if (c >= 0x80) lexer_.fail(line, "file names must be plain ASCII");
    path += static_cast<char>(c);
  }
  // Recorded before reading, so files_.back() names this file in later error messages.
  files_.push_back(path);
  try {
    return readFile_(path);
  } catch (const ScriptError& e) {
    // The reader's message is thrown again with the script location of the file name.
    lexer_.fail(line, e.what());
  }
}

std::string Packer::include(const std::string& path) {
  files_.push_back(path);
  const Bytes data = readFile_(path);
  return std::string(data.begin(), data.end());
}

void Packer::language() {
  const int line = token_.line;
  advance();
  const uint32_t primary = number("the primary language");
  comma();
  const uint32_t sub = number("the sublanguage");
  if (primary > 0x3FF || sub > 0x3F) lexer_.fail(line, "language out of range");
  // The primary language takes the low 10 bits and the sublanguage the top 6: LANGUAGE 9, 1 gives
  // 0x0409, the default.
  language_ = static_cast<uint16_t>(primary | (sub << 10));
}

void Packer::stringTable() {
  advance();
  begin();
  while (!atEnd()) {
    const int line = token_.line;
    const uint16_t id = word16("the string number");
    // The comma between number and string is optional.
    if (atPunct(',')) advance();
    // add returns false when the id is already taken in this language.
    if (!strings_.add(id, language_, string("the string")))
      lexer_.fail(line, "string " + std::to_string(id) + " is declared twice");
  }
  end();
}

void Packer::dialog(uint16_t id) {
  const int line = token_.line;
  advance();
  DialogTemplate dialog;
  dialog.x = word16("x");
  comma();
  dialog.y = word16("y");
  comma();
  dialog.width = word16("the width");
  comma();
  dialog.height = word16("the height");
  bool styled = false;
  // STYLE and FONT may come in any order and may repeat; the last of each wins.
  while (!atBegin()) {
    if (atWord("STYLE")) {
      advance();
      dialog.style = flags("the style");
      styled = true;
    } else if (atWord("FONT")) {
      advance();
      const uint16_t size = word16("the point size");
      comma();
      dialog.font = DialogFont{size, string("the font name")};
    } else {
      fail("unsupported dialog statement (STYLE and FONT are supported)");
    }
  }
  if (!styled) lexer_.fail(line, "dialog needs a STYLE statement");
  begin();
  // The body must be an empty BEGIN END.
  if (!atEnd()) fail("dialog controls are not supported");
  end();
  add(kDialog, id, buildDialog(dialog), line);
}

void Packer::bitmap(uint16_t id) {
  const int line = token_.line;
  advance();
  Bytes data = file("the bitmap file");
  // The resource is the .bmp without its 14-byte file header.
  if (data.size() <= 14 || data[0] != 'B' || data[1] != 'M')
    lexer_.fail(line, "not a .bmp file: " + files_.back());
  data.erase(data.begin(), data.begin() + 14);
  add(kBitmap, id, std::move(data), line);
}

void Packer::icon(uint16_t id) {
  const int line = token_.line;
  advance();
  const Bytes data = file("the icon file");
  std::vector<IconImage> images;
  try {
    // The file name is passed on for the reader's error messages.
    images = readIconFile(data, files_.back());
  } catch (const ScriptError& e) {
    lexer_.fail(line, e.what());
  }
  // Image ids must stay within 16 bits: starting at 65530, 6 images take 65530 to 65535, while 7
  // fail.
  if (nextIconId_ + images.size() > 0x10000) lexer_.fail(line, "too many icon images");
  // The group is built before the ids advance, so it refers to images numbered from the current
  // nextIconId_.
  Bytes group = buildIconGroup(images, nextIconId_);
  // Image ids run on from one ICON statement to the next, so icons never share image ids.
  for (IconImage& image : images) add(kIcon, nextIconId_++, std::move(image.data), line);
  add(kGroupIcon, id, std::move(group), line);
}

std::vector<VersionNode> Packer::versionBlockBody(int depth) {
  // A version record holds blocks two deep; a hostile script must not exhaust the stack.
  if (depth > kMaxBlockDepth) fail("BLOCK nested too deeply");
  std::vector<VersionNode> nodes;
  begin();
  while (!atEnd()) {
    VersionNode node;
    if (atWord("BLOCK")) {
      advance();
      node.key = string("the block name");
      node.isBlock = true;
      node.children = versionBlockBody(depth + 1);
    } else if (atWord("VALUE")) {
      advance();
      node.key = string("the value name");
      comma();
      // A VALUE holds either one string or a comma list of 16-bit numbers, never both.
      if (token_.kind == Token::kString) {
        node.isText = true;
        node.text = string("the value");
      } else {
        node.numbers.push_back(word16("the value"));
        while (atPunct(',')) {
          advance();
          node.numbers.push_back(word16("the value"));
        }
      }
    } else {
      fail("expected BLOCK, VALUE or END");
    }
    nodes.push_back(std::move(node));
  }
  end();
  return nodes;
}

void Packer::versionInfo(uint16_t id) {
  const int line = token_.line;
  advance();
  FixedVersionInfo fixed;
  // Four 16-bit parts fill two 32-bit words, high part first: FILEVERSION 1, 2, 3, 4 gives
  // 0x00010002 and 0x00030004.
  auto version = [&](uint32_t(&out)[2]) {
    advance();
    uint32_t parts[4];
    for (int i = 0; i < 4; ++i) {
      if (i > 0) comma();
      parts[i] = word16("a version part");
    }
    out[0] = parts[0] << 16 | parts[1];
    out[1] = parts[2] << 16 | parts[3];
  };
  // These statements take | joined flags and write straight into the matching FixedVersionInfo
  // member.
  const std::map<std::string, uint32_t*> fields = {{"FILEFLAGSMASK", &fixed.flagsMask},
                                                   {"FILEFLAGS", &fixed.flags},
                                                   {"FILEOS", &fixed.os},
                                                   {"FILETYPE", &fixed.type},
                                                   {"FILESUBTYPE", &fixed.subtype}};
  while (!atBegin()) {
    if (atWord("FILEVERSION")) {
      version(fixed.fileVersion);
    } else if (atWord("PRODUCTVERSION")) {
      version(fixed.productVersion);
    } else if (token_.kind == Token::kWord && fields.count(token_.word)) {
      uint32_t* field = fields.at(token_.word);
      advance();
      *field = flags("the field");
    } else {
      fail("unsupported VERSIONINFO statement");
    }
  }
  const std::vector<VersionNode> blocks = versionBlockBody(0);
  try {
    // Errors from buildVersion are reported at the VERSIONINFO line.
    add(kVersion, id, buildVersion(fixed, blocks), line);
  } catch (const ScriptError& e) {
    lexer_.fail(line, e.what());
  }
}

// `ID TYPE "file"` with a numbered type, as the application manifest is given: the resource is
// the file's bytes as they are.
void Packer::fileData(uint16_t id) {
  const int line = token_.line;
  // The type is a number here, since run() only calls this when a number follows the id.
  const uint16_t type = word16("the resource type");
  add(type, id, file("the data file"), line);
}

PackedScript Packer::run() {
  while (token_.kind != Token::kEnd) {
    if (atWord("LANGUAGE")) {
      language();
    } else if (atWord("STRINGTABLE")) {
      stringTable();
    } else if (token_.kind == Token::kNumber) {
      const uint16_t id = word16("the resource number");
      if (atWord("DIALOG"))
        dialog(id);
      else if (atWord("BITMAP"))
        bitmap(id);
      else if (atWord("ICON"))
        icon(id);
      else if (atWord("VERSIONINFO"))
        versionInfo(id);
      else if (token_.kind == Token::kNumber)
        fileData(id);
      else
        fail(
            "unsupported resource type (DIALOG, BITMAP, ICON, VERSIONINFO and numbered types "
            "are supported)");
    } else if (token_.kind == Token::kWord) {
      // The Windows resource compiler would take an unknown name as the resource's name.
      fail("expected a resource statement, found '" + token_.word +
           "' (resource names must be #defined as numbers)");
    } else {
      fail("expected a resource statement");
    }
  }
  PackedScript packed;
  // Map entries come out in key order, but the string table blocks are added after them, so the
  // whole list is sorted again.
  for (auto& [key, resource] : resources_) packed.resources.push_back(std::move(resource));
  for (Resource& block : strings_.blocks()) packed.resources.push_back(std::move(block));
  std::sort(packed.resources.begin(), packed.resources.end(),
            [](const Resource& a, const Resource& b) {
              return std::tie(a.type, a.id, a.language) < std::tie(b.type, b.id, b.language);
            });
  // Files are listed in the order they were read, including scripts pulled in by #include.
  packed.files = std::move(files_);
  return packed;
}

}  // namespace

PackedScript packScript(std::string_view source, const std::string& scriptName,
                        const FileReader& readFile) {
  // Only one run() per Packer, since it moves resources_ and files_ out.
  return Packer(source, scriptName, readFile).run();
}

}  // namespace rcpack
