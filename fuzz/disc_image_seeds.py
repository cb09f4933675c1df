#!/usr/bin/env python3
"""Writes seed inputs for fuzz/disc_image_fuzzer (its opening comment has their form) into
OUTDIR: one small folder tree (DATA/ZOVA1A.SMK, README.TXT, A/B/C/D/E/F/G/H) as ISO 9660
images by genisoimage and xorriso (plain, Joliet, Rock Ridge), as a cue sheet with raw
sectors, as bare raw sectors (mode 1, and mode 2 form 1 with subchannel data), and as two UDF images written here (genisoimage puts UDF's anchor at sector 256,
which would make every input half a megabyte): file entries with short allocation
descriptors, and extended file entries with long ones.

    disc_image_seeds.py OUTDIR
"""
import os
import struct
import subprocess
import sys
import tempfile

SECTOR = 2048
SKIPPED = 16  # sectors before the volume descriptors, left out of every input
MOVIE = bytes((i * 7 + 3) % 256 for i in range(3000))


def make_tree(root):
    os.makedirs(os.path.join(root, "DATA"))
    with open(os.path.join(root, "DATA", "ZOVA1A.SMK"), "wb") as f:
        f.write(MOVIE)
    with open(os.path.join(root, "README.TXT"), "w") as f:
        f.write("hello\n")
    deep = os.path.join(root, *"ABCDEFG")
    os.makedirs(deep)
    with open(os.path.join(deep, "H"), "w") as f:
        f.write("deep\n")


def without_system_area(image):
    """The image from sector 16 on, without the zero sectors at its end."""
    body = image[SKIPPED * SECTOR:]
    while body.endswith(bytes(SECTOR)):
        body = body[:-SECTOR]
    return body


# UDF, as ECMA-167 lays it out: every descriptor starts with a 16-byte tag.
def tag(ident, location, body):
    head = bytearray(struct.pack("<HHBBHHHI", ident, 2, 0, 0, 0, 0, 0, location))
    head[4] = sum(head[i] for i in range(16) if i != 4) % 256
    return bytes(head) + body


def sector(data):
    return data.ljust(SECTOR, b"\0")


def long_ad(length, block):
    return struct.pack("<IIH6x", length, block, 0)


def fid(characteristics, name, block, location):
    ident = b"\x08" + name if name else b""
    body = struct.pack("<HBB", 1, characteristics, len(ident)) + long_ad(SECTOR, block)
    body += struct.pack("<H", 0) + ident
    whole = tag(0x101, location, body)
    return whole + bytes(-len(whole) % 4)


def file_entry(location, folder, size, allocation, kind, extended):
    """A file entry (or an extended one) for a folder or a file; `kind` is the allocation
    descriptors' form: 0 short, 1 long, 3 the data itself."""
    icb = struct.pack("<IHHHBB6xH", 0, 4, 0, 1, 0, 4 if folder else 5, kind)
    fixed = icb + struct.pack("<IIIHBBIQ", 0, 0, 0x14A5, 1, 0, 0, 0, size)
    if extended:
        fixed += struct.pack("<QQ", size, (size + SECTOR - 1) // SECTOR) + bytes(48 + 4 + 4 + 32)
        fixed += bytes(32) + struct.pack("<QII", 0, 0, len(allocation))
    else:
        fixed += struct.pack("<Q", (size + SECTOR - 1) // SECTOR) + bytes(36 + 4 + 16 + 32)
        fixed += struct.pack("<QII", 0, 0, len(allocation))
    return tag(0x10A if extended else 0x105, location, fixed + allocation)


def udf_image(extended, kind):
    """A UDF image of DATA/ZOVA1A.SMK and README.TXT, from sector 16: the volume recognition
    sequence, the volume descriptors, a partition at sector 22, and the anchor last."""
    start = 22
    ad = (lambda length, block: long_ad(length, block)) if kind == 1 else (
        lambda length, block: struct.pack("<II", length, block))
    root_fids = fid(0x0A, b"", 1, 2) + fid(0x02, b"DATA", 3, 2) + fid(0x00, b"README.TXT", 5, 2)
    data_fids = fid(0x0A, b"", 1, 4) + fid(0x00, b"ZOVA1A.SMK", 6, 4)
    blocks = [
        tag(0x100, 0, bytes(384) + long_ad(SECTOR, 1)),  # file set: the root's entry is block 1
        file_entry(1, True, len(root_fids), ad(len(root_fids), 2), kind, extended),
        root_fids,
        file_entry(3, True, len(data_fids), ad(len(data_fids), 4), kind, extended),
        data_fids,
        file_entry(5, False, 6, b"hello\n", 3, extended),
        file_entry(6, False, len(MOVIE), ad(len(MOVIE), 7), kind, extended),
        MOVIE[:SECTOR],
        MOVIE[SECTOR:],
    ]
    partition = struct.pack("<IHH", 1, 1, 0) + b"\x02+NSR02".ljust(32, b"\0") + bytes(128)
    partition += struct.pack("<III", 1, start, len(blocks))
    volume = struct.pack("<I", 2) + bytes(64 + 128) + struct.pack("<I", SECTOR) + bytes(32)
    volume += long_ad(SECTOR, 0) + struct.pack("<II", 6, 1) + bytes(32 + 128 + 8)
    volume += struct.pack("<BBHH", 1, 6, 1, 0)
    sectors = [b"\0BEA01\x01", b"\0NSR02\x01", b"\0TEA01\x01",
               tag(5, 19, partition), tag(6, 20, volume), tag(8, 21, b"")]
    sectors += blocks
    anchor = start + len(blocks)
    sectors.append(tag(2, anchor, struct.pack("<IIII", 3 * SECTOR, 19, 0, 0)))
    return b"".join(sector(s) for s in sectors)


def raw_sectors(body, mode=1, subchannel=False):
    """Sectors of 2048 bytes as raw CD sectors of mode 1 or mode 2 form 1, from sector 16 on
    (as tests/win32/image_layouts.py writes them)."""
    out = b""
    for i in range(0, len(body), SECTOR):
        frames = SKIPPED + i // SECTOR + 150
        bcd = lambda n: (n // 10) << 4 | n % 10
        header = bytes([bcd(frames // 4500), bcd(frames // 75 % 60), bcd(frames % 75), mode])
        subheader = bytes([0, 0, 0x08, 0]) * 2 if mode == 2 else b""
        codes = bytes(288 - len(subheader)) + (bytes(96) if subchannel else b"")
        out += b"\0" + b"\xff" * 10 + b"\0" + header + subheader + body[i:i + SECTOR] + codes
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: disc_image_seeds.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {}
    with tempfile.TemporaryDirectory() as work:
        tree = os.path.join(work, "tree")
        make_tree(tree)
        writers = {
            "genisoimage-plain": ["genisoimage", "-quiet"],
            "genisoimage-joliet": ["genisoimage", "-quiet", "-J"],
            "genisoimage-rock": ["genisoimage", "-quiet", "-R"],
            "genisoimage-both": ["genisoimage", "-quiet", "-R", "-J"],
            "xorriso-plain": ["xorriso", "-as", "mkisofs", "-quiet", "--norock"],
            "xorriso-joliet": ["xorriso", "-as", "mkisofs", "-quiet", "--norock", "-J"],
            "xorriso-rock": ["xorriso", "-as", "mkisofs", "-quiet", "-R"],
        }
        for name, command in writers.items():
            image = os.path.join(work, name + ".iso")
            subprocess.run(command + ["-o", image, tree], check=True, stderr=subprocess.DEVNULL)
            with open(image, "rb") as f:
                seeds[name] = b"\0" + without_system_area(f.read())
    seeds["cue"] = (b"\x01FILE \"image.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                    b"    INDEX 01 00:00:00\n\0" + raw_sectors(seeds["genisoimage-plain"][1:]))
    seeds["raw-mode1"] = b"\x03" + raw_sectors(seeds["xorriso-joliet"][1:])
    seeds["raw-mode2-subchannel"] = b"\x07" + raw_sectors(seeds["genisoimage-rock"][1:], 2, True)
    seeds["udf-short"] = b"\0" + udf_image(False, 0)
    seeds["udf-extended-long"] = b"\0" + udf_image(True, 1)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
