#!/usr/bin/env python3
"""Turns an image of 2048-byte sectors into a .bin of raw 2352-byte CD sectors (mode 1) and a
.cue sheet naming it, as CD ripping programs write them.

    cue_bin.py IMAGE OUT.cue

writes OUT.cue and OUT.bin beside it. Each raw sector is the 12-byte sync pattern, the header
(the sector's address as minutes, seconds and frames in BCD, counting the 150 frames of the
lead-in gap, then mode 1), the 2048 bytes of data, then 288 bytes where a CD keeps its error
detection and correction codes; those are left zero, since image readers do not check them.
"""
import os
import sys

SYNC = b"\x00" + b"\xff" * 10 + b"\x00"


def bcd(n):
    return ((n // 10) << 4) | (n % 10)


def header(lba):
    frames = lba + 150
    return bytes([bcd(frames // (75 * 60)), bcd(frames // 75 % 60), bcd(frames % 75), 1])


def main():
    if len(sys.argv) != 3 or not sys.argv[2].endswith(".cue"):
        sys.exit("usage: cue_bin.py IMAGE OUT.cue")
    image, cue = sys.argv[1], sys.argv[2]
    binary = cue[: -len(".cue")] + ".bin"
    with open(image, "rb") as source, open(binary, "wb") as out:
        lba = 0
        while True:
            data = source.read(2048)
            if not data:
                break
            out.write(SYNC + header(lba) + data.ljust(2048, b"\0") + bytes(288))
            lba += 1
    with open(cue, "w") as sheet:
        sheet.write('FILE "%s" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n'
                    % os.path.basename(binary))


if __name__ == "__main__":
    main()
