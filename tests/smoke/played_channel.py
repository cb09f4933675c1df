#!/usr/bin/env python3
"""Checks a channel played into a sound server's null sink against its movies.

    played_channel.py SMKDEC LOG RECORDING SERVER_LOG LATE_MS MOVIE...

MOVIE... are the channel's movies in the order played, each with one sound track whose format
(rate, channels) is the recording's: RECORDING is the sink's monitor as raw s16le, the null
sink running at that format so that the server passes the sound on unchanged. LOG is the
program's event log, SERVER_LOG PulseAudio's debug log.

1. Sound: each movie's sound (as `smkdec --audio 0` decodes it, 8-bit samples widened to 16
   as the program's mixer does) is in the recording sample for sample, in order, its last
   samples included. The one excuse is the server running dry mid-stream (it logs "Implicit
   underrun" when its client, SDL's sound thread, was late on a busy machine): there the
   recording holds silence and a few samples may be lost, so each underrun of the movie's
   stream allows one break.
2. Pictures: every frame of each movie is shown, none later than LATE_MS after its time
   (`t` of the frame event, from the movie's open, against index x frame period).

Prints what it found; exit status 0 when both hold.
"""
import array
import json
import subprocess
import sys
import tempfile

# A break is mended where the movie goes on within this many samples of where it broke off.
MOST_LOST = 400
# Samples that must match to take up the movie again after a break.
RESUME = 32


def movie_facts(smkdec, path):
    """(info dict, its sound as an array of 16-bit samples)."""
    info = json.loads(subprocess.run([smkdec, path, "--info"], check=True, capture_output=True,
                                     text=True).stdout)
    if len(info["audio_tracks"]) != 1 or info["audio_tracks"][0]["track"] != 0:
        sys.exit(f"{path}: one sound track (track 0) expected")
    with tempfile.NamedTemporaryFile() as raw:
        subprocess.run([smkdec, path, "--audio", "0", raw.name], check=True)
        data = raw.read()
    if info["audio_tracks"][0]["bits"] == 8:
        return info, array.array("h", ((v - 128) * 256 for v in data))
    sound = array.array("h")
    sound.frombytes(data)
    return info, sound


def stream_underruns(server_log):
    """Underruns the server reported, per playback stream in the order the streams came."""
    counts = []
    for line in open(server_log, errors="replace"):
        if "Created input" in line:
            counts.append(0)
        elif "Implicit underrun of" in line and counts:
            counts[-1] += 1
    return counts


def follow(sound, rec, start):
    """Follows the sound through the recording from sample `start` on.

    Returns (first, end, breaks, matched): where it starts and where its last matched sample
    ends in the recording, the breaks mended on the way, and how many of its samples matched
    up to where it was followed (all of them unless it broke off for good)."""
    rec_bytes, sound_bytes = rec.tobytes(), sound.tobytes()
    head = sound_bytes[:2 * min(len(sound), 256)]
    at = rec_bytes.find(head, 2 * start)
    while at >= 0 and at % 2:
        at = rec_bytes.find(head, at + 1)
    if at < 0:
        return None, start, 0, 0
    first = r = at // 2
    k, breaks = 0, 0
    while k < len(sound):
        # The longest stretch that matches from here.
        lo, hi = 0, min(len(sound) - k, len(rec) - r)
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if rec[r:r + mid] == sound[k:k + mid]:
                lo = mid
            else:
                hi = mid - 1
        r, k = r + lo, k + lo
        if k == len(sound):
            break
        # A break: silence in the recording (none, or a run of zeros), then the sound goes on,
        # a few samples further on or where it was.
        zeros = 0
        while r + zeros < len(rec) and rec[r + zeros] == 0:
            zeros += 1
        resumed = None
        for skipped in range(MOST_LOST + 1):
            window = sound_bytes[2 * (k + skipped):2 * (k + skipped + RESUME)]
            if len(window) < 2 * RESUME:
                break
            found = rec_bytes.find(window, 2 * r, 2 * (r + zeros + RESUME))
            while found >= 0 and found % 2:
                found = rec_bytes.find(window, found + 1, 2 * (r + zeros + RESUME))
            if found >= 0:
                resumed = (found // 2, k + skipped)
                break
        if resumed is None:
            break
        r, k = resumed
        breaks += 1
    return first, r, breaks, k


MOST_JOINED_LATE = 1024


def joined_late(sound, rec):
    """Where in the sound a recording that came in after it began starts: the earliest place
    from which the rest of the sound follows in the recording whole, or None.

    The monitor of an idle null sink may leave out what the sink renders as a stream wakes it,
    so the recording can begin a little way into the first movie's sound (what a rewind of the
    sink takes back, MOST_JOINED_LATE samples at most); what it holds from there on must still
    be whole."""
    head = rec[:256]
    sound_bytes = sound.tobytes()
    at = sound_bytes.find(head.tobytes())
    while at >= 0:
        if at % 2 == 0:
            k = at // 2
            if k > MOST_JOINED_LATE:
                return None
            rest = sound[k:]
            first, _, breaks, matched = follow(rest, rec, 0)
            if first == 0 and matched == len(rest):
                return k
        at = sound_bytes.find(head.tobytes(), at + 1)
    return None


def check_sound(movies, rec, underruns):
    ok = True
    start = 0
    for index, (path, sound) in enumerate(movies):
        if index == 0 and len(rec) and rec[0] != 0:
            late = joined_late(sound, rec)
            if late is not None:
                print(f"the recording came in at sample {late} of the first movie's sound")
                sound = sound[late:]
        first, end, breaks, matched = follow(sound, rec, start)
        allowed = underruns[index] if index < len(underruns) else 0
        name = path.rsplit("/", 1)[-1]
        if first is None:
            print(f"{name}: its first samples are not in the recording")
            ok = False
            continue
        print(f"{name}: {len(sound)} samples; from sample {first} of the recording, "
              f"{matched} matched in order, {breaks} break(s), "
              f"{allowed} underrun(s) of its stream reported by the server")
        if matched < len(sound):
            print(f"  FAIL: its last {len(sound) - matched} samples are not in the recording "
                  f"(after sample {matched} the recording has "
                  f"{list(rec[end:end + 8])} where {list(sound[matched:matched + 8])} was due)")
            ok = False
        if breaks > allowed:
            print(f"  FAIL: {breaks} break(s) in its sound, more than the server's underruns")
            ok = False
        start = end
    return ok


def check_frames(log, movies, late_ms):
    ok = True
    shown = []  # per movie opened: (index, t) of each frame shown
    for line in open(log):
        event = json.loads(line)
        if event["ev"] == "movie" and event["op"] == "open":
            shown.append([])
        elif event["ev"] == "frame" and shown:
            shown[-1].append((event["index"], event["t"]))
    if len(shown) != len(movies):
        print(f"FAIL: {len(shown)} movies opened, {len(movies)} expected")
        return False
    for number, (info, frames) in enumerate(zip(movies, shown), 1):
        period_us = info["frame_duration_10us"] * 10
        late = [((t - index * period_us) / 1000, index) for index, t in frames]
        worst = max(late) if late else (0, 0)
        over = [index for ms, index in late if ms > late_ms]
        print(f"movie {number}: {len(frames)} of {info['frames']} frames shown, the latest "
              f"{worst[0]:.0f} ms late (frame {worst[1]})")
        if len(frames) != info["frames"]:
            print("  FAIL: not every frame was shown")
            ok = False
        if over:
            print(f"  FAIL: frames {over[0]} to {over[-1]} ({len(over)} of them) later than "
                  f"{late_ms} ms")
            ok = False
    return ok


def main():
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    smkdec, log, recording, server_log = sys.argv[1:5]
    late_ms = float(sys.argv[5])
    facts = [movie_facts(smkdec, path) for path in sys.argv[6:]]
    rec = array.array("h")
    with open(recording, "rb") as f:
        data = f.read()
    rec.frombytes(data[:len(data) // 2 * 2])
    print(f"recording: {len(rec)} samples")
    sound_ok = check_sound([(p, s) for p, (_, s) in zip(sys.argv[6:], facts)], rec,
                           stream_underruns(server_log))
    frames_ok = check_frames(log, [info for info, _ in facts], late_ms)
    sys.exit(0 if sound_ok and frames_ok else 1)


if __name__ == "__main__":
    main()
