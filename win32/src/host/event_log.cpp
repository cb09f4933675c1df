#include "event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "report.h"
#include "settings.h"

namespace win32 {

JsonValue JsonValue::String(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return JsonValue{out + "\""};
}

JsonValue JsonValue::Number(long long n) { return JsonValue{std::to_string(n)}; }

JsonValue JsonValue::Null() { return JsonValue{"null"}; }

namespace {

void CannotWrite() {
  ReportOnce("cannot write the log " + CurrentSettings().logPath + " (" + std::strerror(errno) +
             ")");
}

FILE* Log() {
  static FILE* log = [] {
    const std::string& path = CurrentSettings().logPath;
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !f) CannotWrite();
    return f;
  }();
  return log;
}

}  // namespace

void LogLine(const std::string& json) {
  FILE* log = Log();
  if (!log) return;
  if (std::fputs((json + "\n").c_str(), log) < 0 || std::fflush(log) != 0) CannotWrite();
}

void LogEvent(const std::string& event,
              std::initializer_list<std::pair<const char*, JsonValue>> fields) {
  if (!Log()) return;
  std::string line = "{\"ev\":" + JsonValue::String(event).text;
  for (const auto& [name, value] : fields) {
    line += ",";
    line += JsonValue::String(name).text + ":" + value.text;
  }
  LogLine(line + "}");
}

}  // namespace win32
