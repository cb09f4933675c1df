#!/usr/bin/env python3
"""Writes an image of 2048-byte sectors (an .iso) in another layout that CD ripping and
burning programs write, as they lay it out:

    image_layouts.py LAYOUT IMAGE OUT

    cue        OUT.cue and the .bin of raw mode 1 sectors it names
    bin1       OUT: raw 2352-byte sectors of mode 1, no descriptor
    bin2       OUT: raw 2352-byte sectors of mode 2 form 1
    bin1-sub   OUT: mode 1 sectors of 2448 bytes, 96 bytes of subchannel data after each
    bin2-sub   OUT: mode 2 form 1 sectors of 2448 bytes
    ccd        OUT.ccd, OUT.img of raw mode 1 sectors and an empty OUT.sub (CloneCD)
    ccd2       the same in mode 2 form 1, and no [TRACK] section: the mode is in the sectors
    mds        OUT.mds naming "*.mdf", and OUT.mdf of raw mode 1 sectors (Alcohol 120%)
    mds-sub    the same in mode 2 form 1 sectors with subchannel data, the .mdf named in UTF-16
    nrg-old    OUT: 2048-byte sectors after a 150-sector pregap, then the CUES, DAOI, SINF and
               END! chunks and a "NERO" footer (Nero's first form)
    nrg-new    OUT: raw mode 1 sectors after a pregap, then CUEX, DAOX, SINF, MTYP and END!
               and a "NER5" footer
    nrg-tao    OUT: 2048-byte sectors written track-at-once (ETN2), with a "NER5" footer

Each raw sector is the 12-byte sync pattern, the header (the sector's address as minutes,
seconds and frames in BCD, counting the 150 frames before the first track, then the mode), in
mode 2 the subheader twice, the 2048 bytes of data, then the error detection and correction
codes, left zero: image readers do not check them. A second audio track of one second follows
the data track in every layout that lists tracks, as on a game CD with music.
"""
import os
import struct
import sys

SYNC = b"\x00" + b"\xff" * 10 + b"\x00"
PREGAP = 150  # sectors before the first track's index 1
AUDIO_SECTORS = 75
RAW = 2352
SUBCHANNEL = 96


def bcd(n):
    return ((n // 10) << 4) | (n % 10)


def msf(lba):
    frames = lba + PREGAP
    return frames // (75 * 60), frames // 75 % 60, frames % 75


def raw_sector(lba, data, mode, subchannel):
    header = bytes(bcd(x) for x in msf(lba)) + bytes([mode])
    if mode == 1:
        sector = SYNC + header + data + bytes(288)
    else:
        subheader = bytes([0, 0, 0x08, 0]) * 2  # submode: data, form 1
        sector = SYNC + header + subheader + data + bytes(280)
    return sector + (bytes(SUBCHANNEL) if subchannel else b"")


def sectors_of(image):
    with open(image, "rb") as f:
        data = f.read()
    return [data[i:i + 2048].ljust(2048, b"\0") for i in range(0, len(data), 2048)]


def raw(sectors, mode=1, subchannel=False, first=0):
    return b"".join(raw_sector(first + i, s, mode, subchannel) for i, s in enumerate(sectors))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def stem(out, extension):
    return out[: -len(extension)] if out.endswith(extension) else out


def audio(stride):
    return bytes(AUDIO_SECTORS * stride)


def cue(sectors, out):
    base = stem(out, ".cue")
    write(base + ".bin", raw(sectors))
    with open(base + ".cue", "w") as sheet:
        sheet.write('FILE "%s" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n'
                    % os.path.basename(base + ".bin"))


def ccd(sectors, out, mode):
    base = stem(out, ".ccd")
    write(base + ".img", raw(sectors, mode) + audio(RAW))
    write(base + ".sub", b"")
    audio_start = len(sectors)
    lead_out = audio_start + AUDIO_SECTORS
    entries = [(0xA0, 0x04, 0), (0xA1, 0x00, 0), (0xA2, 0x00, lead_out),
               (0x01, 0x04, 0), (0x02, 0x00, audio_start)]
    text = "[CloneCD]\nVersion=3\n[Disc]\nTocEntries=%d\nSessions=1\nDataTracksScrambled=0\n" \
           "CDTextLength=0\n[Session 1]\nPreGapMode=%d\nPreGapSubC=0\n" % (len(entries), mode)
    for n, (point, control, plba) in enumerate(entries):
        m, s, f = msf(plba) if point in (0x01, 0x02, 0xA2) else (1 if point == 0xA0 else 2, 0, 0)
        text += ("[Entry %d]\nSession=1\nPoint=0x%02x\nADR=0x01\nControl=0x%02x\nTrackNo=0\n"
                 "AMin=0\nASec=0\nAFrame=0\nALBA=-150\nZero=0\nPMin=%d\nPSec=%d\nPFrame=%d\n"
                 "PLBA=%d\n" % (n, point, control, m, s, f, plba))
    if mode == 1:
        text += "[TRACK 1]\nMODE=1\nINDEX 1=0\n[TRACK 2]\nMODE=0\nINDEX 1=0\n"
    with open(base + ".ccd", "w", newline="\r\n") as f:
        f.write(text)


def mds(sectors, out, subchannel):
    base = stem(out, ".mds")
    mode, stride = (0xAC, RAW + SUBCHANNEL) if subchannel else (0xAA, RAW)
    data = raw(sectors, 2 if subchannel else 1, subchannel)
    write(base + ".mdf", data + audio(stride))
    sessions_offset = 88
    tracks_offset = sessions_offset + 24
    points = [(0xA0, 0, 0, 0), (0xA1, 0, 0, 0), (0xA2, 0, 0, 0),
              (1, mode, 0, 0), (2, 0xA9, len(sectors), len(data))]
    footer_offset = tracks_offset + 80 * len(points)
    name_offset = footer_offset + 16
    header = b"MEDIA DESCRIPTOR" + bytes([1, 3]) + struct.pack("<HH", 0, 1) + bytes(58)
    header += struct.pack("<II", sessions_offset, 0)
    session = struct.pack("<iiHBBHHII", -PREGAP, len(sectors) + AUDIO_SECTORS, 1, len(points),
                          3, 1, 2, 0, tracks_offset)
    tracks = b""
    for point, track_mode, start, offset in points:
        is_track = point < 0xA0
        tracks += struct.pack("<BBBBB7sIH18sIQII24s", track_mode,
                              8 if subchannel and is_track else 0, 0x14 if track_mode != 0xA9 else 0x10,
                              0, point, bytes(7), 0, stride if is_track else 0, bytes(18), start,
                              offset, 1 if is_track else 0, footer_offset if is_track else 0,
                              bytes(24))
    name = "*.mdf"
    wide = 1 if subchannel else 0
    footer = struct.pack("<IIII", name_offset, wide, 0, 0)
    encoded = name.encode("utf-16-le") + b"\0\0" if wide else name.encode() + b"\0"
    write(base + ".mds", header + session + tracks + footer + encoded)


def chunk(ident, body):
    return ident + struct.pack(">I", len(body)) + body


def nrg(sectors, out, form):
    if form == "new":
        data = raw([bytes(2048)] * PREGAP + sectors, first=-PREGAP)
        stride, mode = RAW, 0x05
    else:
        data = b"".join([bytes(2048)] * PREGAP + sectors)
        stride, mode = 2048, 0x00
    index1 = PREGAP * stride
    end = len(data)
    audio_end = end + AUDIO_SECTORS * RAW
    body = data + audio(RAW)
    chunks = b""
    if form == "tao":
        chunks += chunk(b"ETN2", struct.pack(">QQIIQ", index1, end - index1, mode, 0, 0)
                        + struct.pack(">QQIIQ", end, audio_end - end, 0x07, len(sectors), 0))
        chunks += chunk(b"SINF", struct.pack(">I", 2))
    else:
        wide = form == "new"
        cue = b""
        for control, track, index, lba in [(0x41, 0, 0, -PREGAP), (0x41, 1, 0, -PREGAP),
                                           (0x41, 1, 1, 0), (0x01, 2, 1, len(sectors)),
                                           (0x01, 0xAA, 1, len(sectors) + AUDIO_SECTORS)]:
            if wide:
                cue += struct.pack(">BBBBi", control, bcd(track) if track != 0xAA else track,
                                   bcd(index), 0, lba)
            else:
                m, s, f = msf(lba)
                cue += struct.pack(">BBBBBBBB", control, bcd(track) if track != 0xAA else track,
                                   bcd(index), 0, 0, bcd(m), bcd(s), bcd(f))
        chunks += chunk(b"CUEX" if wide else b"CUES", cue)
        offsets = ">QQQ" if wide else ">III"
        dao = struct.pack(">I14sHBB", 0, bytes(14), 0, 1, 2)
        dao += bytes(12) + struct.pack(">HHH", stride, mode, 0) + struct.pack(offsets, 0, index1, end)
        dao += bytes(12) + struct.pack(">HHH", RAW, 0x07, 0) + struct.pack(offsets, end, end, audio_end)
        chunks += chunk(b"DAOX" if wide else b"DAOI", dao)
        chunks += chunk(b"SINF", struct.pack(">I", 2))
        if wide:
            chunks += chunk(b"MTYP", struct.pack(">I", 1))
    chunks += chunk(b"END!", b"")
    first = len(body)
    footer = b"NER5" + struct.pack(">Q", first) if form in ("new", "tao") else \
        b"NERO" + struct.pack(">I", first)
    write(out, body + chunks + footer)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: image_layouts.py LAYOUT IMAGE OUT")
    layout, image, out = sys.argv[1:]
    sectors = sectors_of(image)
    makers = {
        "cue": lambda: cue(sectors, out),
        "bin1": lambda: write(out, raw(sectors)),
        "bin2": lambda: write(out, raw(sectors, 2)),
        "bin1-sub": lambda: write(out, raw(sectors, 1, True)),
        "bin2-sub": lambda: write(out, raw(sectors, 2, True)),
        "ccd": lambda: ccd(sectors, out, 1),
        "ccd2": lambda: ccd(sectors, out, 2),
        "mds": lambda: mds(sectors, out, False),
        "mds-sub": lambda: mds(sectors, out, True),
        "nrg-old": lambda: nrg(sectors, out, "old"),
        "nrg-new": lambda: nrg(sectors, out, "new"),
        "nrg-tao": lambda: nrg(sectors, out, "tao"),
    }
    if layout not in makers:
        sys.exit("unknown layout %s; one of %s" % (layout, ", ".join(makers)))
    makers[layout]()


if __name__ == "__main__":
    main()
