#!/usr/bin/env python3
"""The README's smkenc pipe and smkdec lines, run exactly as written on a clip of the size and
rate a user has (640x360 at 30 fps, with sound): the movie must come out 320x240 at 15 fps
with every frame the clip's picture fitted between black bars, and its sound sample for
sample; ffmpeg must decode it to the same frames and samples as smkdec.

Usage: smkenc_pipe.py README.md BIN_FOLDER WORK_FOLDER
(BIN_FOLDER holds the built smkenc and smkdec, which the README calls as build/linux/bin/...)
"""
import os
import re
import shutil
import subprocess
import sys
import wave

WIDTH, HEIGHT, FPS, SECONDS = 320, 240, 15, 2
FRAMES = FPS * SECONDS


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def readme_block(text, must_hold):
    """The first indented code block of the README whose text holds must_hold."""
    blocks = re.findall(r"(?:^    .*\S.*\n)+", text, re.MULTILINE)
    for block in blocks:
        if must_hold in block:
            return "".join(line[4:] + "\n" for line in block.splitlines())
    fail("the README shows no block with " + must_hold)


def run(command, cwd, binary=False):
    # No standard input: ffmpeg would read it for its keyboard commands.
    done = subprocess.run(command, cwd=cwd, shell=isinstance(command, str), capture_output=True,
                          stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        fail("%s ended with %d: %s" % (command, done.returncode, done.stderr.decode(errors="replace")))
    return done.stdout if binary else done.stdout.decode()


def main():
    readme, bin_folder, work = sys.argv[1:4]
    if shutil.which("ffmpeg") is None:
        print("SKIPPED: ffmpeg is not installed (scripts/install-deps.sh)")
        sys.exit(77)
    text = open(readme, encoding="utf-8").read()
    encode = readme_block(text, "smkenc -s")
    decode = readme_block(text, "smkdec out.smk --info")

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "build/linux"))
    os.symlink(os.path.abspath(bin_folder), os.path.join(work, "build/linux/bin"))
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
         "testsrc=size=640x360:rate=30:duration=%d" % SECONDS, "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=44100:duration=%d" % SECONDS, "-c:v", "libx264",
         "-pix_fmt", "yuv420p", "-c:a", "aac", "in.mp4"], work)

    run("set -e\n" + encode, work)
    run("set -e\n" + decode, work)

    info = run(["build/linux/bin/smkdec", "out.smk", "--info"], work)
    for field, want in (("width", WIDTH), ("height", HEIGHT), ("frames", FRAMES)):
        got = re.search(r'"%s": (\d+)' % field, info)
        if not got or int(got.group(1)) != want:
            fail("the movie's %s is %s, not %d:\n%s" % (field, got and got.group(1), want, info))

    # The pictures: the clip fitted to 320x180, between 30-line black bars, at 15 fps.
    frame_bytes = WIDTH * HEIGHT * 3
    frames = open(os.path.join(work, "frames.rgb"), "rb").read()
    if len(frames) != FRAMES * frame_bytes:
        fail("smkdec gave %d bytes of frames, not %d" % (len(frames), FRAMES * frame_bytes))
    want = run(["ffmpeg", "-nostdin", "-v", "error", "-i", "in.mp4", "-vf",
                "fps=%d,scale=320:180,pad=320:240:0:30" % FPS, "-f", "rawvideo", "-pix_fmt",
                "rgb24", "-"], work, binary=True)
    if len(want) != len(frames):
        fail("the clip has %d bytes of frames at 15 fps, the movie %d" % (len(want), len(frames)))
    for n in range(FRAMES):
        part = slice(n * frame_bytes, (n + 1) * frame_bytes)
        difference = sum(abs(a - b) for a, b in zip(frames[part], want[part])) / frame_bytes
        if difference > 8:
            fail("frame %d differs from the clip's by %.1f a component on average" % (n, difference))
    ffmpeg_frames = run(["ffmpeg", "-nostdin", "-v", "error", "-i", "out.smk", "-f", "rawvideo",
                         "-pix_fmt", "rgb24", "-"], work, binary=True)
    if ffmpeg_frames != frames:
        fail("ffmpeg decodes other frames than smkdec")

    # The sound: exactly the WAV file's samples, all of them.
    with wave.open(os.path.join(work, "sound.wav")) as w:
        pcm = w.readframes(w.getnframes())
        rate, channels = w.getframerate(), w.getnchannels()
    sound = open(os.path.join(work, "sound.pcm"), "rb").read()
    if abs(len(pcm) - SECONDS * rate * channels * 2) > 2048 * channels * 2:
        fail("the WAV file holds %d bytes, not about %d s of sound" % (len(pcm), SECONDS))
    if sound != pcm:
        fail("smkdec's sound (%d bytes) is not the WAV file's (%d bytes)" % (len(sound), len(pcm)))
    ffmpeg_sound = run(["ffmpeg", "-nostdin", "-v", "error", "-i", "out.smk", "-map", "0:a:0",
                        "-f", "s16le", "-"], work, binary=True)
    if ffmpeg_sound != pcm:
        fail("ffmpeg decodes other sound than the WAV file's")
    print("the README's pipe makes %d frames of %dx%d and %d bytes of sound" %
          (FRAMES, WIDTH, HEIGHT, len(pcm)))


main()
