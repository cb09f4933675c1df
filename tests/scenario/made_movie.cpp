/*
 * Builds a test movie by piping ffmpeg's raw RGB test picture into the encoder, optionally with a
 * 440 Hz stereo tone written first as a WAV file beside the target.
 */
#include "made_movie.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scenario {

void makeTestMovie(const std::string& path, const std::string& size, int frames, int fps,
                   double soundSeconds) {
  std::string sound;
  // Zero seconds means no sound: no WAV is made and no -a option is passed.
  if (soundSeconds != 0) {
    const std::string wav = path + ".wav";
    const std::string tone =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:"
        "sample_rate=22050:duration=" +
        std::to_string(soundSeconds) + " -ac 2 -c:a pcm_s16le '" + wav + "'";
    ASSERT_EQ(std::system(tone.c_str()), 0) << tone;
    sound = " -a '" + wav + "'";
  }
  const std::string make = "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=" + size +
                           ":rate=" + std::to_string(fps) + " -frames:v " + std::to_string(frames) +
                           " -f rawvideo -pix_fmt rgb24 - | " + CHANNELS_SMKENC + " -s " + size +
                           " -r " + std::to_string(fps) + sound + " '" + path + "' 2>/dev/null";
  // The encoder's stderr is discarded; a nonzero status of the pipeline fails the test, showing
  // the command.
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
}

}  // namespace scenario
