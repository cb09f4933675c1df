#!/usr/bin/env python3
"""Reads images that xorriso and genisoimage make of random folder trees with discread (our
image reader) and with libarchive's bsdtar, and checks that both give back the tree: every
folder and file, its size and its bytes.

    differential.py DISCREAD IMAGE_LAYOUTS WORKDIR [--images N] [--seed S [--keep]]

IMAGE_LAYOUTS is tests/win32/image_layouts.py: one small image in seven is read as a cue sheet
with its raw .bin, a bare raw .bin, CloneCD, Alcohol 120% or Nero image of itself.

Each image is made from fixed seeds, so a failure can be made again alone with --seed.

What each reader should show differs, and is worked out from the tree:
- discread shows the names Windows would: a bridge disc's UDF names, else the Joliet ones, else
  (the one thing Windows does not do) the Rock Ridge ones, else the plain ISO 9660 ones; in the
  ANSI code page 1252, where a character it lacks is '?'. Paths are joined by backslashes.
- bsdtar shows the Rock Ridge names, else the Joliet ones, else the plain ones, in UTF-8, and
  reads no UDF: on a bridge disc it reads the ISO 9660 side, given Rock Ridge names here.
So each tree keeps to the names its kind of image holds unchanged (the plain images' names are
ISO 9660 names already; the Joliet ones are at most 64 characters, 103 with -joliet-long, in
paths under Joliet's 240 bytes; genisoimage's UDF names at most 64), and both listings are
compared with the tree exactly.

Where bsdtar differs, the test says so and allows for it:
- it reads no UDF (the bridge discs' ISO 9660 side is what it reads);
- of a folder genisoimage -R moved out of a path deeper than 8 folders, when the names are so
  long that Rock Ridge entries go on in continuation areas, it shows an empty folder in its
  place and its contents under rr_moved (see undo_bsdtar_relocation; counted in the summary).
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import time

ASCII = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+!#$%&'()@^{}~=,[] "
IN_1252 = "éèçàüöÄÖÜßñÑøÅæ€ŒœŠšŽžŸƒ™…‰‘’“”•–—"
# The layouts of tests/win32/image_layouts.py the images are also read in, and the file named.
LAYOUTS = [("cue", "disc.cue"), ("bin2-sub", "disc.bin"), ("ccd", "disc.ccd"),
           ("mds", "disc.mds"), ("nrg-new", "disc.nrg"), ("bin1", "disc.img")]
OUTSIDE_1252 = "ЖжДΩλπ日本語中文한국אבג"
BEYOND_UCS2 = "😀𝄞"
PLAIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"

LARGE = 64 << 20


class Kind:
    """A kind of image: the command that makes it and the names its trees may use."""

    def __init__(self, name, command, names, windows, max_name, depth, path_units=None):
        self.name = name
        self.command = command  # without the output and the tree
        self.names = names  # "plain1", "plain2" (ISO 9660 levels) or "unicode", "beyond" (UCS-2)
        self.windows = windows  # the names discread reads: "udf", "joliet", "rock", "plain"
        self.max_name = max_name  # in UTF-16 units
        self.depth = depth
        self.path_units = path_units  # a cap on a whole path (Joliet's is 240 bytes)


XORRISO = ["xorriso", "-as", "mkisofs", "-quiet"]
GENISO = ["genisoimage", "-quiet", "-input-charset", "utf-8"]
KINDS = [
    Kind("xorriso-joliet", XORRISO + ["--norock", "-J"], "unicode", "joliet", 64, 7, 118),
    Kind("xorriso-rock-joliet", XORRISO + ["-R", "-J"], "unicode", "joliet", 64, 7, 118),
    Kind("xorriso-joliet-long", XORRISO + ["-R", "-J", "-joliet-long"], "unicode", "joliet", 103,
         6, 118),
    Kind("xorriso-rock", XORRISO + ["-R"], "beyond", "rock", 120, 14),
    Kind("genisoimage-rock-joliet", GENISO + ["-R", "-J"], "unicode", "joliet", 64, 7, 118),
    Kind("genisoimage-rock", GENISO + ["-R"], "unicode", "rock", 120, 12),
    Kind("genisoimage-udf", GENISO + ["-R", "-J", "-udf"], "unicode", "udf", 64, 7, 118),
    Kind("xorriso-level1", XORRISO + ["--norock", "-iso-level", "1"], "plain1", "plain", 12, 6),
    Kind("xorriso-level2", XORRISO + ["--norock", "-iso-level", "2"], "plain2", "plain", 30, 6),
    Kind("xorriso-level3", XORRISO + ["--norock", "-iso-level", "3"], "plain2", "plain", 30, 6),
    Kind("genisoimage-level1", GENISO + ["-iso-level", "1"], "plain1", "plain", 12, 6),
    Kind("genisoimage-level2", GENISO + ["-iso-level", "2"], "plain2", "plain", 30, 6),
]


def windows_name(name):
    """A name as the ANSI API shows it: code page 1252, '?' for what it lacks."""
    return name.encode("cp1252", "replace").decode("cp1252")


def units(text):
    return len(text.encode("utf-16-le")) // 2


def random_name(rng, kind, folder):
    if kind.names.startswith("plain"):
        if kind.names == "plain1":
            stem = "".join(rng.choice(PLAIN) for _ in range(rng.randint(1, 8)))
            ext = "".join(rng.choice(PLAIN) for _ in range(rng.randint(0, 3)))
        else:
            stem = "".join(rng.choice(PLAIN) for _ in range(rng.randint(1, 24)))
            ext = "".join(rng.choice(PLAIN) for _ in range(rng.randint(0, 4)))
        return stem if folder or not ext else stem + "." + ext
    pools = [ASCII] * 4 + [IN_1252, OUTSIDE_1252] + ([BEYOND_UCS2] if kind.names == "beyond" else [])
    length = rng.choice([rng.randint(1, 12), rng.randint(1, kind.max_name)])
    name = ""
    while units(name) < length:
        name += rng.choice(rng.choice(pools))
    while units(name) > kind.max_name:
        name = name[:-1]
    # Windows drops spaces and dots that end a name, and tools treat a leading dot or space
    # apart: neither is what this test is about.
    name = name.strip(" .") or "x"
    if not folder and rng.random() < 0.6 and units(name) + 4 <= kind.max_name:
        name += "." + rng.choice(["smk", "TXT", "dat", "é", "Ж"])
    return name


class Tree:
    """A random tree of folders and files, written under `root`."""

    def __init__(self, rng, kind, root, large):
        self.rng = rng
        self.kind = kind
        self.root = root
        self.entries = {}  # path tuple -> None for a folder, (size, sha256) for a file
        os.makedirs(root)
        self.room = rng.randint(1, 24)  # entries still to make
        self.fill((), 0)
        if rng.random() < 0.5:  # one chain of folders as deep as the kind allows
            path = ()
            for _ in range(kind.depth):
                path = self.add_folder(path)
                if path is None:
                    break
            else:
                self.add_file(path)
        if large:
            self.add_file((), size=LARGE + rng.randint(1, 3 << 20))

    def fill(self, folder, depth):
        for _ in range(self.rng.randint(1, 6)):
            if self.room <= 0:
                return
            self.room -= 1
            if depth >= self.kind.depth - 1 or self.rng.random() < 0.65:
                self.add_file(folder)
            else:
                inner = self.add_folder(folder)
                if inner is not None:
                    self.fill(inner, depth + 1)

    def unique_name(self, folder, is_folder):
        """A new name in `folder` that no other there matches as Windows compares names."""
        taken = {windows_name(p[-1]).upper() for p in self.entries if p[:-1] == folder}
        for _ in range(20):
            name = random_name(self.rng, self.kind, is_folder)
            path = folder + (name,)
            if windows_name(name).upper() in taken:
                continue
            if self.kind.path_units and units("/".join(path)) > self.kind.path_units:
                continue
            if len("/".join(path).encode()) > 1000:
                continue
            return path
        return None

    def add_folder(self, folder):
        path = self.unique_name(folder, True)
        if path is not None:
            os.mkdir(os.path.join(self.root, *path))
            self.entries[path] = None
        return path

    def add_file(self, folder, size=None):
        path = self.unique_name(folder, False)
        if path is None:
            return
        if size is None:
            size = self.rng.choice([0, self.rng.randint(1, 4096), self.rng.randint(1, 300_000)])
        hasher = hashlib.sha256()
        with open(os.path.join(self.root, *path), "wb") as out:
            if size >= LARGE:  # sparse: a few written pieces among holes
                out.truncate(size)
                for _ in range(4):
                    out.seek(self.rng.randrange(size - 4096))
                    out.write(self.rng.randbytes(4096))
            else:
                out.write(self.rng.randbytes(size))
        with open(os.path.join(self.root, *path), "rb") as back:
            while chunk := back.read(1 << 20):
                hasher.update(chunk)
        self.entries[path] = (size, hasher.hexdigest())


def discread_view(discread, image):
    """Path -> "<DIR>" or size, as `discread --list` prints them; or the error."""
    run = subprocess.run([discread, image, "--list"], capture_output=True)
    if run.returncode != 0:
        return None, f"discread --list: status {run.returncode}: {run.stderr.decode(errors='replace')}"
    listed = {}
    for line in run.stdout.decode().splitlines():
        match = re.fullmatch(r" *(\S+)  (.*)", line)
        if not match:
            return None, f"discread --list: line {line!r}"
        listed[match.group(2)] = match.group(1)
    return listed, None


def discread_hash(discread, image, path):
    run = subprocess.run([discread, image, "--extract", path, "-"], capture_output=True)
    if run.returncode != 0:
        return f"status {run.returncode}: {run.stderr.decode(errors='replace').strip()}"
    return hashlib.sha256(run.stdout).hexdigest()


def bsdtar_view(image, into):
    """Path tuple -> None for a folder, (size, sha256) for a file, as bsdtar extracts them."""
    os.makedirs(into)
    run = subprocess.run(["bsdtar", "-x", "-f", image, "-C", into], capture_output=True)
    if run.returncode != 0:
        return None, f"bsdtar: status {run.returncode}: {run.stderr.decode(errors='replace')}"
    found = {}
    for folder, folders, files in os.walk(into):
        rel = tuple(os.path.relpath(folder, into).split(os.sep)) if folder != into else ()
        for name in folders:
            found[rel + (name,)] = None
        for name in files:
            hasher = hashlib.sha256()
            with open(os.path.join(folder, name), "rb") as f:
                while chunk := f.read(1 << 20):
                    hasher.update(chunk)
            found[rel + (name,)] = (os.path.getsize(os.path.join(folder, name)), hasher.hexdigest())
    return found, None


def undo_bsdtar_relocation(expected, found):
    """A known fault of bsdtar (libarchive 3.6): of a folder that genisoimage -R moved out of a
    path deeper than 8 folders, with names so long that Rock Ridge entries go on in continuation
    areas, it shows an empty folder where the folder belongs and its contents in rr_moved.
    Puts such contents back where the tree has them; returns how many folders were."""
    def empty(path):
        return not any(len(p) > len(path) and p[:len(path)] == path for p in found)

    moved = [p for p in found if len(p) == 2 and p[0] == "rr_moved"]
    for folder in moved:
        home = next((p for p, facts in expected.items()
                     if facts is None and p[-1] == folder[1] and found.get(p, 0) is None
                     and empty(p)), None)
        if home is None:
            continue
        del found[folder]
        for path in [p for p in found if p[:2] == folder]:
            found[home + path[2:]] = found.pop(path)
    if moved and empty(("rr_moved",)):
        found.pop(("rr_moved",), None)
    return len(moved)


def differences(expected, got):
    """The paths the two maps do not agree on, with what each holds."""
    out = []
    for path in sorted(set(expected) | set(got), key=str):
        if expected.get(path, "missing") != got.get(path, "missing"):
            out.append(f"{path!r}: expected {expected.get(path, 'missing')}, got {got.get(path, 'missing')}")
    return out


def check_image(number, seed, kind, args):
    """Makes image `number` and compares both readers with its tree: (facts, mismatches)."""
    rng = random.Random(seed)
    work = os.path.join(args.workdir, f"image{number}")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        large = number % 53 == 6  # 5 of 240 images, each of another kind
        tree = Tree(rng, kind, os.path.join(work, "tree"), large)
        image = os.path.join(work, "disc.iso")
        made = subprocess.run(kind.command + ["-o", image, tree.root], capture_output=True)
        if made.returncode != 0:
            return None, [f"{kind.name}: {made.stderr.decode(errors='replace')}"]
        read_image = image
        # One small image in seven is read in a layout that ripping programs write instead.
        if number % 7 == 3 and not large:
            layout, name = LAYOUTS[number // 7 % len(LAYOUTS)]
            read_image = os.path.join(work, name)
            subprocess.run([sys.executable, args.image_layouts, layout, image, read_image],
                           check=True)
        problems = []

        # discread: names as Windows shows them, backslashes between them.
        expected = {}
        for path, facts in tree.entries.items():
            shown = "\\".join(windows_name(n) for n in path)
            expected[shown] = "<DIR>" if facts is None else str(facts[0])
        listed, error = discread_view(args.discread, read_image)
        if error:
            problems.append(error)
        else:
            problems += [f"discread list: {d}" for d in differences(expected, listed)]
            for path, facts in tree.entries.items():
                if facts is None:
                    continue
                shown = "\\".join(windows_name(n) for n in path)
                got = discread_hash(args.discread, read_image, shown)
                if got != facts[1]:
                    problems.append(f"discread --extract {shown!r}: {got}, not {facts[1]}")

        # bsdtar: the tree as it was made (Rock Ridge, Joliet or plain names, all kept as made).
        found, error = bsdtar_view(image, os.path.join(work, "bsdtar"))
        if error:
            problems.append(error)
        else:
            relocated = undo_bsdtar_relocation(tree.entries, found)
            problems += [f"bsdtar: {d}" for d in differences(tree.entries, found)]
        files = [f for f in tree.entries.values() if f is not None]
        facts = (len(files), sum(f[0] for f in files), read_image != image,
                 relocated if not error else 0)
        return facts, [f"image {number} ({kind.name}, seed {seed}): {p}" for p in problems]
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def exit_statuses(discread, workdir):
    """discread's documented exit statuses, on a small image: the mismatches."""
    os.makedirs(os.path.join(workdir, "tree", "DATA"))
    with open(os.path.join(workdir, "tree", "DATA", "ZOVA1A.SMK"), "wb") as movie:
        movie.write(b"movie")
    image = os.path.join(workdir, "small.iso")
    subprocess.run(XORRISO + ["-J", "-o", image, os.path.join(workdir, "tree")], check=True,
                   capture_output=True)
    out = os.path.join(workdir, "out")
    cases = [
        ([image, "--extract", "data/zova1a.smk", out], 0),
        ([image], 0),
        (["--help"], 0),
        ([], 2),
        ([image, "--list", "extra"], 2),
        ([image, "--extract", "DATA"], 2),
        ([image, "--frobnicate"], 2),
        ([os.path.join(workdir, "none.iso")], 1),
        ([os.path.join(workdir, "tree")], 1),
        ([image, "--extract", "DATA\\NONE.SMK", out], 1),
        ([image, "--extract", "NONE\\ZOVA1A.SMK", out], 1),
        ([image, "--extract", "DATA", out], 1),
        ([image, "--extract", "DATA\\ZOVA1A.SMK", os.path.join(workdir, "no", "out")], 1),
    ]
    problems = []
    for arguments, status in cases:
        run = subprocess.run([discread] + arguments, capture_output=True)
        if run.returncode != status or (status != 0 and not run.stderr):
            problems.append(f"discread {arguments}: status {run.returncode}, not {status}")
    with open(out, "rb") as extracted:
        if extracted.read() != b"movie":
            problems.append("discread --extract wrote other bytes")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("discread")
    parser.add_argument("image_layouts")
    parser.add_argument("workdir")
    parser.add_argument("--images", type=int, default=240)
    parser.add_argument("--seed", type=int, help="make and check only the image of this seed")
    parser.add_argument("--keep", action="store_true", help="keep the trees and images")
    args = parser.parse_args()
    for tool in ("xorriso", "genisoimage", "bsdtar"):
        if not shutil.which(tool):
            print(f"differential: {tool} is missing (scripts/install-deps.sh installs it)")
            return 77

    started = time.monotonic()
    shutil.rmtree(args.workdir, ignore_errors=True)
    mismatches = exit_statuses(args.discread, os.path.join(args.workdir, "statuses"))
    numbers = [args.seed - 1000] if args.seed is not None else list(range(args.images))
    jobs = [(n, 1000 + n, KINDS[n % len(KINDS)]) for n in numbers]
    files, size, cues, relocated = 0, 0, 0, 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for facts, problems in pool.map(lambda job: check_image(*job, args), jobs):
            mismatches += problems
            if facts:
                files += facts[0]
                size += facts[1]
                cues += facts[2]
                relocated += facts[3]
    if not args.keep:
        shutil.rmtree(args.workdir, ignore_errors=True)
    for line in mismatches:
        print(line)
    print(f"differential: {len(jobs)} images ({cues} in other layouts) of {len(KINDS)} kinds, "
          f"{files} files, {size} bytes, in {time.monotonic() - started:.1f} s: "
          f"{len(mismatches)} mismatches ({relocated} folders bsdtar left in rr_moved, put back)")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
