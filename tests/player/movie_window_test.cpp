// The movie window's own reactions, in-process and headless on a palette display, in the
// window class the program's start-up registers: where a move leaves it, which input
// interrupts the movie, what its first paint leaves on the screen, and when it realises the
// palette of the movie's buffer.
#include "player/movie_window.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/channel_app.h"
#include "gdi/screen.h"
#include "support/environment.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// What the user sees at (x, y), as 0xRRGGBB.
uint32_t screenPixel(int x, int y) {
  return win32::currentScreen().pixels()[static_cast<size_t>(y) * kScreenWidth + x];
}

class MovieWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/channels-movie-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The panel's QUIT button, where the panel puts it on this screen.
    std::ofstream(dir_ + "/script.txt") << "click 320 310\n";
    support::Environment environment = support::isolatedHeadless(dir_);
    environment["CHANNELS_SCREEN"] = "640x480x8p";
    environment["CHANNELS_LOG"] = std::nullopt;
    support::apply(environment);
    // The program's own start-up registers the movie window class, then shows the panel,
    // which the script closes.
    theApp.InitApplication(GetModuleHandleA(nullptr));
    ASSERT_TRUE(theApp.InitInstance());
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    ASSERT_EQ(CreateMovieWindow(), 1);
    g_movieInterrupted = 0;
  }

  void TearDown() override {
    if (g_movieBuf) VidBufClose(g_movieBuf);
    g_movieBuf = nullptr;
    DestroyMovieWindow();
    quitPosted();  // whatever the test left in the queue, the quit request included
  }

  // Empties the queue, dispatching what it holds (a pending repaint stays in the queue until
  // it is served); true when a quit request was in it.
  static bool quitPosted() {
    bool quit = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        continue;
      }
      DispatchMessageA(&msg);
    }
    return quit;
  }

  static std::string dir_;
};

std::string MovieWindow::dir_;

TEST_F(MovieWindow, CoversTheScreenAndTakesTheFocus) {
  RECT rect;
  GetWindowRect(g_hMovieWnd, &rect);
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, screen.right);
  EXPECT_EQ(rect.bottom, screen.bottom);
  EXPECT_EQ(GetFocus(), g_hMovieWnd);
  EXPECT_TRUE(GetUpdateRect(g_hMovieWnd, nullptr, FALSE));
}

TEST_F(MovieWindow, AMoveSnapsTheLeftEdgeToAMultipleOfFour) {
  const struct { int x, expected; } cases[] = {{5, 4}, {6, 4}, {7, 8}, {8, 8}, {0, 0}, {-3, -4}};
  for (const auto& c : cases) {
    SetWindowPos(g_hMovieWnd, nullptr, c.x, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(g_hMovieWnd, &rect);
    EXPECT_EQ(rect.left, c.expected) << "moved to x = " << c.x;
    EXPECT_EQ(rect.top, 7) << "moved to x = " << c.x;
  }
}

TEST_F(MovieWindow, CharactersAndTheLeftButtonInterrupt) {
  const UINT interrupting[] = {WM_CHAR, WM_LBUTTONDOWN};
  for (UINT message : interrupting) {
    g_movieInterrupted = 0;
    EXPECT_EQ(SendMessageA(g_hMovieWnd, message, 'a', 0), 0);
    EXPECT_EQ(g_movieInterrupted, 1) << "message " << message;
    EXPECT_TRUE(quitPosted()) << "message " << message;
  }
  const UINT ignored[] = {WM_KEYDOWN,     WM_SYSCHAR,     WM_SYSKEYDOWN,
                          WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONUP};
  g_movieInterrupted = 0;
  for (UINT message : ignored) {
    SendMessageA(g_hMovieWnd, message, VK_LEFT, 0);
    EXPECT_EQ(g_movieInterrupted, 0) << "message " << message;
    EXPECT_FALSE(quitPosted()) << "message " << message;
  }
}

TEST_F(MovieWindow, TheFirstPaintTurnsTheScreenBlackAndLeavesNothingToRepaint) {
  // Whatever was on the screen before: here all white.
  HDC dc = GetDC(g_hMovieWnd);
  const RECT all = {0, 0, kScreenWidth, kScreenHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(g_hMovieWnd, dc);
  ASSERT_EQ(screenPixel(0, 0), 0xFFFFFFu);

  g_backdropDone = 0;
  EXPECT_EQ(SendMessageA(g_hMovieWnd, WM_ERASEBKGND, 0, 0), 1);
  SendMessageA(g_hMovieWnd, WM_PAINT, 0, 0);
  EXPECT_EQ(g_backdropDone, 1);
  EXPECT_FALSE(GetUpdateRect(g_hMovieWnd, nullptr, FALSE));
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) lit += screenPixel(x, y) != 0;
  }
  EXPECT_EQ(lit, 0) << "pixels not black";
}

// The movie's buffer holds one row of kColours colours, none of them one of the display's
// static colours, drawn at the screen's top-left corner as a frame step draws it. Another
// palette then takes the system palette's free entries, and the row shows other colours,
// until the movie window realises its buffer's palette again.
constexpr int kColours = 100;

std::array<uint8_t, 768> moviePalette() {
  std::array<uint8_t, 768> palette{};  // the entries after kColours are black
  for (int i = 0; i < kColours; ++i) {
    palette[3 * i] = static_cast<uint8_t>(2 * i + 1);
    palette[3 * i + 1] = static_cast<uint8_t>(250 - 2 * i);
    palette[3 * i + 2] = 77;
  }
  return palette;
}

bool rowShowsTheMovie(const std::array<uint8_t, 768>& palette) {
  for (int x = 0; x < kColours; ++x) {
    const uint8_t* c = &palette[3 * x];
    if (screenPixel(x, 0) != (uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2])) return false;
  }
  return true;
}

// Realises a palette of 236 colours of its own through the movie window, which is active:
// they take every entry that is not a static colour.
void takeTheSystemPalette() {
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 235 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 236;
  for (int i = 0; i < 236; ++i) logical->palPalEntry[i] = {11, static_cast<BYTE>(i), 200, 0};
  HPALETTE other = CreatePalette(logical);
  HDC dc = GetDC(g_hMovieWnd);
  HPALETTE previous = SelectPalette(dc, other, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, previous, TRUE);
  ReleaseDC(g_hMovieWnd, dc);
  DeleteObject(other);
}

TEST_F(MovieWindow, PaletteMessagesRealiseTheBuffersPaletteUnlessTheWindowChangedItItself) {
  EXPECT_EQ(SendMessageA(g_hMovieWnd, WM_QUERYNEWPALETTE, 0, 0), 0) << "no buffer is open";

  const std::array<uint8_t, 768> palette = moviePalette();
  g_movieBuf = VidBufOpen(g_hMovieWnd, 0, kColours, 1, kColours, 1);
  ASSERT_NE(g_movieBuf, nullptr);
  auto* pixels = static_cast<uint8_t*>(g_movieBuf->Buffer);
  for (int x = 0; x < kColours; ++x) pixels[x] = static_cast<uint8_t>(x);
  VidBufPalette(g_movieBuf, palette.data(), 0);
  WNDCLASSA otherClass = {};
  otherClass.lpfnWndProc = DefWindowProcA;
  otherClass.lpszClassName = "OtherWindow";
  ASSERT_NE(RegisterClassA(&otherClass), 0);
  const HWND other = CreateWindowExA(0, "OtherWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);

  const struct {
    const char* what;
    UINT message;
    HWND from;
    bool realises;
  } cases[] = {
      {"the window is activated", WM_QUERYNEWPALETTE, nullptr, true},
      {"another window changed the palette", WM_PALETTECHANGED, other, true},
      {"the movie window changed the palette", WM_PALETTECHANGED, g_hMovieWnd, false},
  };
  for (const auto& c : cases) {
    HDC dc = GetDC(g_hMovieWnd);
    EXPECT_EQ(VidBufBlit(g_movieBuf, dc, 0, 0, 0, 0, kColours, 1), 0) << c.what;
    ReleaseDC(g_hMovieWnd, dc);
    ASSERT_TRUE(rowShowsTheMovie(palette)) << c.what << ": the picture as drawn";
    takeTheSystemPalette();
    ASSERT_FALSE(rowShowsTheMovie(palette))
        << c.what << ": the movie window took the palette back when it changed it itself";

    const LRESULT result =
        SendMessageA(g_hMovieWnd, c.message, reinterpret_cast<WPARAM>(c.from), 0);
    EXPECT_EQ(result != 0, c.realises) << c.what << ": result " << result;
    EXPECT_EQ(rowShowsTheMovie(palette), c.realises) << c.what;
  }
  DestroyWindow(other);
}

TEST_F(MovieWindow, DestroyingItPostsNoQuit) {
  EXPECT_NE(DestroyMovieWindow(), 0);
  EXPECT_FALSE(IsWindow(g_hMovieWnd));
  EXPECT_FALSE(quitPosted());
  ASSERT_EQ(CreateMovieWindow(), 1);  // for TearDown
}

}  // namespace
