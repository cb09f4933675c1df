#!/usr/bin/env python3
"""webbench: what the web build's page weighs and costs, beside the Linux build.

    webbench.py WEB_BUILD [LINUX_BUILD] [--loads N]

Prints:
  weight  channels.js, channels.wasm, index.html and page.js, raw and gzipped (gzip -9, as a
          server compressing them would send them), and demo.iso;
  panel   over N loads of the page (default 3; the HTTP cache off, so each load fetches and
          compiles everything again) in headless Chromium, from the navigation command to the
          panel's dialog `create` line in the page's log (the first window the program makes,
          drawn on the canvas within the same frame), polled every 10 ms; median, min and max;
  idle    the CPU share of Chromium's renderer and of all its processes over 5 s at the panel,
          half a second after the last load showed it, with nothing done to the page;
  play    channel 1 of the demo disc on the real clock, from the movie's `open` line to its
          window's `destroy` line (the channel ended by itself): the CPU share (user + system
          time over wall time, share of one core) and the peak resident memory (VmHWM) of
          Chromium's renderer process (of its children with --type=renderer, the one that used
          the most CPU meanwhile), and the CPU share of all of Chromium's processes together
          (with its GPU process, drawing in software); beside the Linux build playing the same
          disc image, headless and (with Xvfb and xdotool) with SDL in a virtual X server,
          640x480x24, with no sound device. The page's log is polled every 100 ms, which costs
          its renderer a little CPU too.
The page is served by python3's http.server on 127.0.0.1 and driven by tests/web/page_driver.py.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import page_driver  # noqa: E402

PAGE_FILES = ["channels.js", "channels.wasm", "index.html", "page.js"]
TICKS = os.sysconf("SC_CLK_TCK")
PANEL = '"class":"#32770"'
MOVIE_OPEN = '"ev":"movie","op":"open"'
CHANNEL_END = '"op":"destroy","class":"KulvoMovie"'
IDLE_SECONDS = 5


def weight(web):
    print("page weight              raw bytes   gzip -9")
    total_raw = total_gz = 0
    for name in PAGE_FILES:
        with open(os.path.join(web, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print(f"  {name:20} {len(data):12,} {packed:9,}")
    print(f"  {'together':20} {total_raw:12,} {total_gz:9,}")
    print(f"  {'demo.iso':20} {os.path.getsize(os.path.join(web, 'demo.iso')):12,}")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def renderers(root):
    found = []
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"--type=renderer" in f.read():  # Chromium rewrites its argv as one string
                    found.append(pid)
        except OSError:
            continue
    return found


class Window:
    """CPU time of some processes between start() and stop(), over the wall time between."""

    def start(self, pids):
        self.ticks = {p: cpu_ticks(p) for p in pids}
        self.at = time.monotonic()

    def stop(self):
        self.wall = time.monotonic() - self.at
        self.used = {p: cpu_ticks(p) - t for p, t in self.ticks.items() if os.path.exists(
            f"/proc/{p}")}
        self.share = sum(self.used.values()) / TICKS / self.wall

    def busiest(self):
        """The process that used the most CPU in the window, and its share."""
        pid = max(self.used, key=self.used.get)
        return pid, self.used[pid] / TICKS / self.wall


def row(name, share, peak, wall, note=""):
    peak_text = f"{peak / 1024:.1f} MiB" if peak else "-"
    print(f"  {name:26} {share * 100:6.1f}% {peak_text:>10} {wall:7.2f} s  {note}")


def web_runs(chromium, url, loads):
    profile = tempfile.mkdtemp(prefix="webbench-profile-")
    browser = page_driver.Browser(chromium, profile)
    try:
        panel_ms = []
        for load in range(loads):
            started = time.monotonic()
            if load == 0:
                browser.open_page(url, None)
                browser.send("Network.enable")
                browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
            else:
                browser.send("Page.navigate", {"url": url})
            while PANEL not in log_of(browser):
                if time.monotonic() - started > 60:
                    raise RuntimeError("the page showed no panel within 60 s")
                time.sleep(0.01)
            panel_ms.append((time.monotonic() - started) * 1000)
        print(f"time to panel over {loads} loads: median {statistics.median(panel_ms):.0f} ms"
              f" (min {min(panel_ms):.0f}, max {max(panel_ms):.0f}; each: "
              + ", ".join(f"{ms:.0f}" for ms in panel_ms) + ")")

        time.sleep(0.5)
        idle, idle_all = Window(), Window()
        idle.start(renderers(browser.process.pid))
        idle_all.start(descendants(browser.process.pid))
        time.sleep(IDLE_SECONDS)
        idle.stop()
        idle_all.stop()
        print(f"the panel idle for {IDLE_SECONDS} s: Chromium's renderer "
              f"{idle.busiest()[1] * 100:.1f}%, all its processes {idle_all.share * 100:.1f}%")

        page_driver.click(browser, 285, 170)
        window = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            log = log_of(browser)
            if window is None and MOVIE_OPEN in log:
                window, everything = Window(), Window()
                window.start(renderers(browser.process.pid))
                everything.start(descendants(browser.process.pid))
            if window is not None and CHANNEL_END in log:
                window.stop()
                everything.stop()
                renderer, share = window.busiest()
                peak = peak_kib(renderer)
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("channel 1 did not end within 60 s in the page")
        samples = browser.evaluate("window.channels.samplesPlayed")
        page_driver.click(browser, 320, 310)
        return share, everything, peak, samples
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def log_of(browser):
    return browser.evaluate('(document.getElementById("log") || {}).textContent || ""')


def read_text(path):
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return ""


def linux_run(channels, env, log, click):
    """Starts the Linux build, clicks channel 1 (click(x, y) or its script), measures it from the
    movie's open to the channel's end, then QUIT."""
    process = subprocess.Popen([channels], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = None
        clicked = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            text = read_text(log)
            if window is None and MOVIE_OPEN in text:
                window = Window()
                window.start([process.pid])
            elif window is None and PANEL in text and click:
                if clicked is None:
                    time.sleep(0.5)  # the panel drawn, not only made
                if clicked is None or time.monotonic() - clicked > 3:
                    click(285, 170)  # again if a click came too early and was lost
                    clicked = time.monotonic()
            if window is not None and CHANNEL_END in text:
                window.stop()
                peak = peak_kib(process.pid)
                break
            time.sleep(0.02)
        else:
            raise RuntimeError("channel 1 did not end within 60 s on Linux")
        if click:
            click(320, 310)
        process.wait(20)
        return window, peak
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def linux_runs(linux, web, out):
    channels = os.path.join(linux, "bin", "channels")
    registry = os.path.join(out, "registry.reg")
    shutil.copy(os.path.join(linux, "demo", "registry.reg"), registry)
    with open(registry, "a") as f:  # the colour depth already warned about
        f.write('\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n'
                '"Last Color Depth"=dword:00000020\n')
    base = {k: v for k, v in os.environ.items()
            if k not in ("WINEPREFIX", "CHANNELS_SCALE", "CHANNELS_WINDOW", "CHANNELS_SCREEN")}
    base.update(HOME=out, CHANNELS_MOUNTS="/dev/null", CHANNELS_REGISTRY=registry,
                CHANNELS_DRIVES=f"E:={os.path.join(web, 'demo.iso')}")

    script = os.path.join(out, "script.txt")
    with open(script, "w") as f:
        f.write("click 285 170\nwait 30000\nclick 320 310\n")
    log = os.path.join(out, "headless.jsonl")
    env = dict(base, CHANNELS_BACKEND="headless", CHANNELS_CLOCK="real",
               CHANNELS_SCREEN="640x480x8p", CHANNELS_SCRIPT=script, CHANNELS_LOG=log)
    window, peak = linux_run(channels, env, log, None)
    row("Linux, headless", window.share, peak, window.wall)

    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        print("  (no Xvfb or xdotool: the SDL run was left out)")
        return
    display_file = os.path.join(out, "display")
    with open(display_file, "w") as f:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0",
                                 "640x480x24", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(f.fileno(),), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while not open(display_file).read().strip():
            if time.monotonic() > deadline:
                raise RuntimeError("the virtual X server did not start")
            time.sleep(0.1)
        display = ":" + open(display_file).read().strip()
        log = os.path.join(out, "sdl.jsonl")
        env = dict(base, CHANNELS_BACKEND="sdl", CHANNELS_LOG=log, DISPLAY=display)

        def click(x, y):
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                           env=dict(os.environ, DISPLAY=display), check=False)

        window, peak = linux_run(channels, env, log, click)
        row("Linux, SDL under Xvfb", window.share, peak, window.wall, "(no sound device)")
    finally:
        xvfb.kill()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("web_build")
    parser.add_argument("linux_build", nargs="?")
    parser.add_argument("--loads", type=int, default=3)
    args = parser.parse_args()
    web = os.path.abspath(args.web_build)
    chromium = shutil.which("chromium")
    with open("/proc/loadavg") as f:
        print("load average at the start:", " ".join(f.read().split()[:3]))
    weight(web)
    if not chromium:
        print("no chromium on this machine: the page was not loaded")
        return 0

    out = tempfile.mkdtemp(prefix="webbench-")
    server = subprocess.Popen(
        [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", web,
         "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        # "Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ..."
        url = server.stdout.readline().split("(", 1)[1].split(")", 1)[0]
        share, everything, peak, samples = web_runs(
            chromium, f"{url}?disc=demo&screen=640x480x8p&log=1", args.loads)
        print("channel 1 on the real clock, from the movie's open to the channel's end:")
        print(f"  {'run':26} {'CPU':>7} {'peak':>10} {'wall':>9}")
        row("Chromium renderer", share, peak, everything.wall,
            f"(samplesPlayed {samples:,})")
        row("Chromium, all processes", everything.share, 0, everything.wall)
        if args.linux_build:
            linux_runs(os.path.abspath(args.linux_build), web, out)
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(out, ignore_errors=True)
    with open("/proc/loadavg") as f:
        print("load average at the end:", " ".join(f.read().split()[:3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
