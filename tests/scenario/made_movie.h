// Movies made for a test: ffmpeg's test picture, which changes from frame to frame, and a
// tone, through our encoder.
#pragma once

#include <string>

namespace scenario {

// `frames` pictures of `size` ("WxH") at `fps`, with that many seconds of stereo sound when
// `soundSeconds` is not 0. Fails the calling test when the movie cannot be made.
void makeTestMovie(const std::string& path, const std::string& size, int frames, int fps,
                   double soundSeconds = 0);

}  // namespace scenario
