// The log's lines, written and read back.
#include "events/event_line.h"

#include <gtest/gtest.h>

namespace events {
namespace {

// Each event and its line in the log, byte for byte.
const struct {
  Event event;
  std::string line;
} kLines[] = {
    {MsgBox{"Corvale 2000", "Insert the disc.\nThen press OK.", 48, std::nullopt},
     R"({"ev":"msgbox","caption":"Corvale 2000","text":"Insert the disc.\nThen press OK.","type":48,"owner":null})"},
    {MsgBox{"", "", 0, 94031872},
     R"({"ev":"msgbox","caption":"","text":"","type":0,"owner":94031872})"},
    {Window{Window::Op::kCreate, "#32770", "", {0, 0, 189, 135}},
     R"({"ev":"window","op":"create","class":"#32770","title":"","rect":[0,0,189,135]})"},
    {Window{Window::Op::kDestroy, "KulvoMovie", "Movie", {-4, -4, 644, 484}},
     R"({"ev":"window","op":"destroy","class":"KulvoMovie","title":"Movie","rect":[-4,-4,644,484]})"},
    {PaletteRealize{236, true},
     R"({"ev":"palette","op":"realize","entries":236,"foreground":true})"},
    {MovieOpen{"E:\\DATA\\ZOVA3A.SMK", true},
     R"({"ev":"movie","op":"open","path":"E:\\DATA\\ZOVA3A.SMK","ok":true})"},
    // UTF-8 stays as it is; quotes, backslashes and control characters are escaped.
    {MovieOpen{"E:\\\u00c9T\u00c9 \"1\"\t\x01\x7f.SMK", false},
     "{\"ev\":\"movie\",\"op\":\"open\",\"path\":\"E:\\\\\u00c9T\u00c9 "
     "\\\"1\\\"\\t\\u0001\x7f.SMK\","
     "\"ok\":false}"},
    {Frame{12, {{-1, 60, 642, 480}, {80, 70, 4, 8}}, 800000},
     R"({"ev":"frame","index":12,"rects":[[-1,60,642,480],[80,70,4,8]],"t":800000})"},
    {Frame{0, {}, 0}, R"({"ev":"frame","index":0,"rects":[],"t":0})"},
    {MovieClose{441000}, R"({"ev":"movie","op":"close","samples":441000})"},
    {ScriptEnd{}, R"({"ev":"script-end"})"},
    {Exit{2}, R"({"ev":"exit","code":2})"},
    {Exit{-1}, R"({"ev":"exit","code":-1})"},
};

// Each event must be written exactly as its line: the same field order, no blanks and the same
// escapes. Any difference in bytes fails.
TEST(EventLine, WritesEachEventAsTheLogHoldsIt) {
  for (const auto& c : kLines) EXPECT_EQ(writeEvent(c.event), c.line);
}

// Reading is the inverse of writing. Each line of the table must read back to an event equal to
// the one it came from.
TEST(EventLine, ReadsEachLineBack) {
  for (const auto& c : kLines) {
    const ReadResult r = readEvent(c.line);
    // ASSERT ends the test at the first line that cannot be read, so value() is never asked of a
    // failed result.
    ASSERT_TRUE(r.ok()) << c.line << ": " << r.error();
    // Events are compared with == inside EXPECT_TRUE, and the line is printed when they differ.
    EXPECT_TRUE(r.value() == c.event) << c.line;
  }
}

// The bytes 0xC9 are not valid UTF-8. The expected line holds U+FFFD at each place where such a
// byte stood, and the rest of the path stays as it was.
TEST(EventLine, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  // 8-bit text that was never converted: the line stays readable.
  const std::string line = writeEvent(MovieOpen{"E:\\\xC9T\xC9.SMK", true});
  EXPECT_EQ(line,
            "{\"ev\":\"movie\",\"op\":\"open\",\"path\":\"E:\\\\\uFFFDT\uFFFD.SMK\",\"ok\":true}");
  // The written line must parse again, unlike the raw 8-bit path at the end of the error table,
  // which is "not JSON".
  EXPECT_TRUE(readEvent(line).ok());
}

// The reader must accept blanks around every token and fields in any order, not only the writer's
// own layout.
TEST(EventLine, ReadsLinesWrittenByOthers) {
  // Blanks and another order of fields, as a hand-written or reformatted log has them.
  const ReadResult r =
      readEvent(R"( { "t" : 5 , "rects" : [ [1,2,3,4] ], "index" : 7, "ev" : "frame" } )");
  ASSERT_TRUE(r.ok()) << r.error();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_TRUE((r.value() == Event{Frame{7, {{1, 2, 3, 4}}, 5}}));
  // Escapes a writer may choose, UTF-16 pairs included.
  const ReadResult escaped =
      readEvent(R"({"ev":"movie","op":"open","path":"\u0045:\/\u00c9\ud83c\udfac","ok":true})");
  ASSERT_TRUE(escaped.ok()) << escaped.error();
  EXPECT_EQ(std::get<MovieOpen>(escaped.value()).path, "E:/\u00c9\U0001F3AC");
}

// Each bad line must fail, and its error must contain the expected phrase, so a longer message
// with more detail still passes.
TEST(EventLine, SaysWhyALineIsNotAnEvent) {
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"", "not JSON"},
      {R"({"ev":"frame","index":)", "not JSON"},
      {R"({"ev":"exit","code":0} {"ev":"exit","code":0})", "not JSON"},
      {"{\"ev\":\"exit\",\n\"code\":0}", "more than one line"},
      {"{\"ev\":\"exit\",\"code\":0}\r", "more than one line"},
      {"\"exit\"", "not a JSON object"},
      {R"([{"ev":"exit"}])", "not a JSON object"},
      {R"({"code":0})", "no \"ev\" string"},
      {R"({"ev":7})", "no \"ev\" string"},
      {R"({"ev":"frames","index":0,"rects":[],"t":0})", "no event \"frames\""},
      {R"({"ev":"movie","op":"play","path":"A","ok":true})", "no event \"movie\" with that \"op\""},
      {R"({"ev":"movie","path":"A","ok":true})", "no event \"movie\" with that \"op\""},
      {R"({"ev":"exit"})", "no \"code\""},
      {R"({"ev":"frame","index":"3","rects":[],"t":0})", "\"index\" is \"3\""},
      {R"({"ev":"frame","index":-1,"rects":[],"t":0})", "\"index\" is -1"},
      {R"({"ev":"frame","index":4294967296,"rects":[],"t":0})", "\"index\" is 4294967296"},
      {R"({"ev":"frame","index":1,"rects":[],"t":2.5})", "\"t\" is 2.5"},
      {R"({"ev":"frame","index":1,"rects":[[1,2,3]],"t":0})", "\"rects\" is an array"},
      {R"({"ev":"frame","index":1,"rects":[[1,2,3,4,5]],"t":0})", "\"rects\" is an array"},
      {R"({"ev":"frame","index":1,"rects":[1,2,3,4],"t":0})", "\"rects\" is an array"},
      {R"({"ev":"frame","index":1,"rects":{"x":1},"t":0})", "\"rects\" is an object"},
      {R"({"ev":"exit","code":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
       "\"code\" is an array"},
      {R"({"ev":"window","op":"move","class":"A","title":"","rect":[0,0,1,1]})",
       "\"op\" is \"move\""},
      {R"({"ev":"msgbox","caption":"A","text":"B","type":0,"owner":"me"})", "\"owner\" is \"me\""},
      {R"({"ev":"movie","op":"open","path":"A","ok":1})", "\"ok\" is 1"},
      {R"({"ev":"movie","op":"close","samples":-5})", "\"samples\" is -5"},
      {R"({"ev":"exit","code":0,"signal":9})", "\"signal\" is not a field of \"exit\""},
      {R"({"ev":"script-end","op":"now"})", "\"op\" is not a field of \"script-end\""},
      // 8-bit text is not UTF-8: the log's lines are.
      {"{\"ev\":\"movie\",\"op\":\"open\",\"path\":\"\xC9\",\"ok\":true}", "not JSON"},
  };
  // The cases cover several ways a line can fail: text that is not JSON, a line break within the
  // line (a trailing \r counts too), a value that is not an object, and a missing or unknown "ev".
  // They also cover a field of the wrong type or out of range: -1 and 4294967296 for "index", and
  // 2.5 for "t". The last kinds are a field the event does not have, and 200000 nested brackets,
  // which must give an ordinary error.
  for (const auto& c : cases) {
    const ReadResult r = readEvent(c.line);
    ASSERT_FALSE(r.ok()) << c.line;
    // find() searches for the phrase anywhere in the error, and the printout shows the whole error
    // when it is absent.
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.line << "\n  error: " << r.error();
  }
}

}  // namespace
}  // namespace events
