// libFuzzer target: the whole playback path. The input is a movie on the disc, which the
// player plays as a channel plays its movies: PlayMovie (VidOpen, every frame to the last
// VidBufBlit, VidClose) in the movie window, made once for all inputs. The screen is the
// headless one (CHANNELS_SCREEN, or else 640x480x8p), and the virtual clock lets no real time
// pass.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/install_paths.h"
#include "player/movie_playback.h"
#include "player/movie_window.h"

namespace {

std::string g_disc;  // the folder of drive E:

CString discPaths(LPCTSTR, LPCTSTR) { return "E:\\"; }

void removeDisc() {
  std::error_code ignored;
  std::filesystem::remove_all(g_disc, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/channels-playback-fuzz-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_disc = folder;
  std::atexit(removeDisc);
  mkdir((g_disc + "/DATA").c_str(), 0755);
  // Only the drive mapped here, no Wine prefix or disc of this machine's.
  setenv("CHANNELS_BACKEND", "headless", 1);
  setenv("CHANNELS_CLOCK", "virtual", 1);
  setenv("CHANNELS_DRIVES", ("E:=" + g_disc).c_str(), 1);
  setenv("CHANNELS_MOUNTS", "/dev/null", 1);
  setenv("HOME", g_disc.c_str(), 1);
  setenv("CHANNELS_SCREEN", "640x480x8p", 0);
  unsetenv("WINEPREFIX");
  unsetenv("CHANNELS_SCRIPT");
  unsetenv("CHANNELS_LOG");
  SetProfilePathResolver(discPaths);
  WNDCLASSA movieClass = {};
  movieClass.style = CS_NOCLOSE;
  movieClass.lpfnWndProc = MovieWndProc;
  movieClass.hInstance = GetModuleHandleA(nullptr);
  movieClass.lpszClassName = "KulvoMovie";
  if (!RegisterClassA(&movieClass) || !CreateMovieWindow()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream movie(g_disc + "/DATA/FUZZ.SMK", std::ios::binary | std::ios::trunc);
    movie.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!movie) std::abort();
  }
  PlayMovie("FUZZ.SMK");
  // What the movie left in the queue, as the channel's next movie would take it.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return 0;
}
