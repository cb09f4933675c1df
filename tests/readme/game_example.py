#!/usr/bin/env python3
"""The README's registry file and headless script, run as they stand there with the demo disc
as a folder for drive E:. The script plays channel 1 and skips the rest of it with a key,
then quits; on a 256-colour palette display no warning comes first. On a 32-bit display the
colour warning comes at the first start only: the depth is remembered in the registry file.

Usage: game_example.py README.md CHANNELS DEMO_FOLDER WORK_FOLDER
"""
import json
import os
import re
import shutil
import subprocess
import sys


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def readme_block(text, must_hold):
    """The first indented code block of the README whose text holds must_hold, blank lines
    inside it included."""
    for block in re.findall(r"(?:^    .*\S.*\n(?:\n(?=    \S))?)+", text, re.MULTILINE):
        if must_hold in block:
            return "".join(line[4:] + "\n" for line in block.splitlines())
    fail("the README shows no block with " + must_hold)


class Program:
    def __init__(self, channels, demo, work):
        self.channels, self.demo, self.work = channels, demo, work

    def run(self, screen, script):
        """Runs the program headless; returns its exit code and its log's events."""
        with open(os.path.join(self.work, "script.txt"), "w") as f:
            f.write(script)
        log = os.path.join(self.work, "log.jsonl")
        if os.path.exists(log):
            os.remove(log)
        env = {k: v for k, v in os.environ.items() if k not in ("WINEPREFIX", "XDG_CONFIG_HOME")}
        env.update(HOME=os.path.join(self.work, "home"), CHANNELS_BACKEND="headless",
                   CHANNELS_SCREEN=screen, CHANNELS_MOUNTS="/dev/null",
                   CHANNELS_REGISTRY=os.path.join(self.work, "registry.reg"),
                   CHANNELS_DRIVES="E:=" + os.path.join(self.demo, "disc"),
                   CHANNELS_SCRIPT=os.path.join(self.work, "script.txt"), CHANNELS_LOG=log)
        done = subprocess.run([self.channels], env=env, capture_output=True, timeout=120)
        self.stderr = done.stderr.decode(errors="replace")
        events = [json.loads(line) for line in open(log)] if os.path.exists(log) else []
        return done.returncode, events


def opened(events):
    return [e["path"] for e in events if e.get("ev") == "movie" and e.get("op") == "open"]


def main():
    readme, channels, demo, work = sys.argv[1:5]
    text = open(readme, encoding="utf-8").read()
    registry = readme_block(text, "REGEDIT4")
    script = readme_block(text, "click 285 170")

    if not os.path.isdir(os.path.join(demo, "disc", "DATA")):
        fail("no demo disc in %s (cmake --build --preset linux --target demo)" % demo)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "home"))
    program = Program(channels, demo, work)

    def fresh_registry():
        with open(os.path.join(work, "registry.reg"), "w") as f:
            f.write(registry)

    # A palette display: straight to the panel, channel 1's first movie only, then QUIT.
    fresh_registry()
    code, events = program.run("640x480x8p", script)
    if code != 0:
        fail("the README's script ended with %d; stderr: %s" % (code, program.stderr))
    if opened(events) != ["E:\\DATA\\ZOVA1A.SMK"]:
        fail("the README's script opened %s, not E:\\DATA\\ZOVA1A.SMK alone" % opened(events))
    if not any(e.get("ev") == "frame" and e.get("index") == 2 for e in events):
        fail("the log shows no frame 2 of the movie")
    if any(e.get("ev") == "msgbox" for e in events):
        fail("a message box came on a 256-colour palette display")

    # A 32-bit display: the colour warning first, once; then the same script.
    for start in (1, 2):
        warned = "until msgbox\nmsgbox ok\n" if start == 1 else ""
        code, events = program.run("640x480x32", warned + script)
        boxes = [e for e in events if e.get("ev") == "msgbox"]
        if code != 0 or opened(events) != ["E:\\DATA\\ZOVA1A.SMK"]:
            fail("start %d at 32 bits ended with %d after %s; stderr: %s" %
                 (start, code, opened(events), program.stderr))
        if start == 1 and not (len(boxes) == 1 and boxes[0]["caption"] == "Video Warning" and
                               boxes[0]["text"].startswith("You're not running in 256 colors.")):
            fail("the first start at 32 bits showed %s, not the colour warning" % boxes)
        if start == 2 and boxes:
            fail("the second start at 32 bits showed %s" % boxes)
        if start == 1:
            saved = open(os.path.join(work, "registry.reg"), encoding="latin-1").read()
            if not re.search(r'\[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows\]\r?\n'
                             r'"Last Color Depth"=dword:00000020', saved):
                fail("the registry file does not remember the depth:\n" + saved)
    print("the README's registry file and script play channel 1 of the demo disc; "
          "the colour warning comes once")


main()
