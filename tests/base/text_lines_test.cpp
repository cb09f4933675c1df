/*
 * Checks base::TextLines, which hands out one line at a time through next(line) and counts them
 * through number(). linesOf collects every line and, after each, expects number() to equal how
 * many lines have been read so far, so the first line is number 1.
 */
#include "base/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> linesOf(std::string_view text) {
  base::TextLines lines(text);
  std::vector<std::string> out;
  for (std::string_view line; lines.next(line);) {
    out.emplace_back(line);
    EXPECT_EQ(lines.number(), static_cast<int>(out.size()));
  }
  return out;
}

TEST(TextLines, SplitsAtEachLineEndAndDropsIt) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string_view text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"\n\r\n\n", {"", "", ""}},
      // Only the carriage return that ends a line is part of its line end.
      {"a\rb\r\r\n\r", {"a\rb\r", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

}  // namespace
