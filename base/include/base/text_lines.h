// Text read line by line: each line without its line end ("\n" or "\r\n"; a carriage return
// that ends the text goes too), numbered from 1 so that a reader can say where its text is
// damaged. A last line without a line end is a line; nothing after the last line end is not.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line into `line`; false when the text is used up.
  bool next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }

  // The number of the line `next` gave last.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

}  // namespace base
