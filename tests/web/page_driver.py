#!/usr/bin/env python3
"""Loads the web build's page in headless Chromium and records what it does.

    page_driver.py CHROMIUM URL OUT [--steps "STEP;STEP..."] [--window WxH]
                   [--timeout SECONDS]

Chromium is driven through its DevTools protocol on a pipe (--remote-debugging-pipe: JSON
messages ended by a NUL byte on file descriptors 3 and 4), so no port and no WebSocket
library is needed; --window gives the size of its page's view (Chromium's own otherwise). Every 50 ms
the page is asked for its exit code (document.body.dataset.exit), its event log (the text of
<pre id="log">) and window.channels.samplesPlayed. Written to OUT:

    log.jsonl    the page's log when the program ended
    exit         its exit code
    status.txt   what the page said to the user below the screen (<pre id="status">)
    console.txt  what the page said on its console, and the exceptions it threw
    polls.txt    one line a poll: milliseconds since the page loaded, samplesPlayed (- before
                 the page has it), the number of frame lines logged so far, and the time in
                 milliseconds of the page's running AudioContext (- while none runs)
    marks.txt    the same line at each mark step
    canvas-K.png five pictures of the canvas (id "screen"), 20 ms apart, at a capture step;
                 a capture between two frames may hold half of each, so the caller looks for
                 one exact match among them
    box.txt      at a box step: the size the page shows the canvas at (WxH in CSS pixels),
                 whether its pixels are "sharp" or "smooth", and whether it is "centred" in
                 the page's stage (the view less a scroll bar)

The steps are what a user does, done in order between the polls: `log TEXT` waits until the
log holds TEXT, `click X Y` clicks the left button (pointer events through the browser, as a
user's, which also lets the page start Web Audio) at the program's pixel X, Y wherever the
page shows the canvas, `key Space` presses and releases that key, `sleep MS` waits, `capture`
takes the canvas's pictures, `mark` and `box` write their lines, `press SELECTOR` clicks one
of the page's own buttons, and
`choose SELECTOR PATH,PATH...` waits until the page offers its discs (the form with id "start")
and chooses those files, or that folder, in the file input SELECTOR, as a user would.

Exit status 0 when every step was done and the program ended within the timeout (whatever
its exit code), 1 otherwise.
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import tempfile
import time

FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
]

# Run before the page's own scripts: every AudioContext the page makes is kept, so that the
# polls can tell whether Web Audio really runs (a page may count samples on its own clock
# while its context waits for the autoplay rule).
WATCH_AUDIO = """(() => {
  const Original = window.AudioContext;
  const contexts = window.drivenAudioContexts = [];
  window.AudioContext = class extends Original {
    constructor(...options) { super(...options); contexts.push(this); }
  };
})();"""

STATE = """JSON.stringify({
  exit: document.body ? document.body.dataset.exit : undefined,
  status: (document.getElementById("status") || {}).textContent || "",
  log: (document.getElementById("log") || {}).textContent || "",
  samples: window.channels ? window.channels.samplesPlayed : null,
  audio: window.drivenAudioContexts.filter(c => c.state === "running")
                                   .map(c => c.currentTime)})"""


class Browser:
    """Headless Chromium with one page, spoken to over the DevTools pipe."""

    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def wire_pipes():
            # The browser reads commands on fd 3 and writes answers on fd 4 (copied through
            # fresh descriptors first, in case either pipe end is 3 or 4 already).
            high_r, high_w = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        self.process = subprocess.Popen(
            [chromium, *FLAGS, f"--user-data-dir={profile}", "about:blank"],
            preexec_fn=wire_pipes, close_fds=False,
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(profile, "stderr.txt"), "w"))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.pending = b""
        self.next_id = 0
        self.session = None
        self.console = []

    def send(self, method, params=None, session=True):
        """Sends a command and returns its result; of the events that come first, the page's
        console messages and exceptions are kept in self.console."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self.receive()
            self.keep_console(answer)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]

    def receive(self):
        while b"\0" not in self.pending:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe (it ended)")
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def keep_console(self, event):
        params = event.get("params", {})
        if event.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(f"{params['type']}: {text}")
        elif event.get("method") == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif event.get("method") == "Log.entryAdded":
            entry = params["entry"]
            self.console.append(f"{entry['level']}: {entry['text']} {entry.get('url', '')}")

    def open_page(self, url, window):
        pages = [t for t in self.send("Target.getTargets")["targetInfos"] if t["type"] == "page"]
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": pages[0]["targetId"], "flatten": True})["sessionId"]
        self.send("Page.enable")
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_AUDIO})
        if window:
            width, height = map(int, window.split("x"))
            self.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.send("Runtime.enable")
        self.send("Log.enable")
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def close(self):
        try:
            self.send("Browser.close", session=False)
            self.process.wait(10)
        except (RuntimeError, OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


def frame_lines(log):
    return sum('"ev":"frame"' in line for line in log.splitlines())


def capture_canvas(browser, path):
    url = browser.evaluate('document.getElementById("screen").toDataURL("image/png")')
    with open(path, "wb") as f:
        f.write(base64.b64decode(url.split(",", 1)[1]))


def click(browser, x, y):
    """A real left click at the program's pixel x, y: where the canvas shows it on the page."""
    at = browser.evaluate(f"""(() => {{
      const canvas = document.getElementById("screen"), r = canvas.getBoundingClientRect();
      return [r.left + ({x} + 0.5) * r.width / canvas.width,
              r.top + ({y} + 0.5) * r.height / canvas.height]; }})()""")
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        browser.send("Input.dispatchMouseEvent", {"type": kind, "x": at[0], "y": at[1],
                                                  "button": "left", "clickCount": 1})


# The keys the steps press: DOM key, code and Windows key code, and the text typed.
KEYS = {"Space": (" ", "Space", 32, " ")}


def press(browser, name):
    key, code, vk, text = KEYS[name]
    common = {"key": key, "code": code, "windowsVirtualKeyCode": vk}
    browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": text, **common})
    browser.send("Input.dispatchKeyEvent", {"type": "keyUp", **common})


def choose(browser, selector, paths):
    """Chooses files, or a folder, in one of the page's file inputs, which then tells the page."""
    root = browser.send("DOM.getDocument")["root"]["nodeId"]
    node = browser.send("DOM.querySelector", {"nodeId": root, "selector": selector})
    browser.send("DOM.setFileInputFiles",
                 {"files": [os.path.abspath(p) for p in paths], "nodeId": node["nodeId"]})


BOX = """(() => {
  const canvas = document.getElementById("screen"), r = canvas.getBoundingClientRect();
  const stage = canvas.parentElement, s = stage.getBoundingClientRect();
  const off = Math.max(Math.abs(r.left + r.width / 2 - (s.left + stage.clientWidth / 2)),
                       Math.abs(r.top + r.height / 2 - (s.top + stage.clientHeight / 2)));
  return Math.round(r.width) + "x" + Math.round(r.height) + " " +
         (canvas.classList.contains("sharp") ? "sharp" : "smooth") + " " +
         (off <= 1 ? "centred" : "off centre by " + off); })()"""


class Steps:
    """What the driver does to the page, one step after the other, between polls."""

    def __init__(self, text, out):
        self.steps = [step.strip().split(" ", 1) for step in text.split(";") if step.strip()]
        self.out = out
        self.not_before = 0.0

    def advance(self, browser, log, poll):
        while self.steps and time.monotonic() >= self.not_before:
            verb, argument = self.steps[0][0], (self.steps[0] + [""])[1]
            if verb == "log":
                if argument not in log:
                    return
            elif verb == "click":
                click(browser, *map(int, argument.split()))
            elif verb == "key":
                press(browser, argument)
            elif verb == "sleep":
                self.not_before = time.monotonic() + int(argument) / 1000
            elif verb == "choose":
                if browser.evaluate('(document.getElementById("start") || {hidden: true}).hidden'):
                    return
                selector, paths = argument.split(" ", 1)
                choose(browser, selector, paths.split(","))
            elif verb == "press":
                browser.evaluate(f"document.querySelector({json.dumps(argument)}).click()")
            elif verb == "mark":
                with open(os.path.join(self.out, "marks.txt"), "a") as f:
                    f.write(poll)
            elif verb == "box":
                with open(os.path.join(self.out, "box.txt"), "w") as f:
                    f.write(browser.evaluate(BOX) + "\n")
            elif verb == "capture":
                for k in range(1, 6):
                    capture_canvas(browser, os.path.join(self.out, f"canvas-{k}.png"))
                    time.sleep(0.02)
            else:
                raise ValueError(f"unknown step: {verb}")
            self.steps.pop(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("chromium")
    parser.add_argument("url")
    parser.add_argument("out")
    parser.add_argument("--steps", default="")
    parser.add_argument("--window", metavar="WxH")
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    profile = tempfile.mkdtemp(prefix="chromium-profile-")
    browser = Browser(args.chromium, profile)
    steps = Steps(args.steps, args.out)
    ended = False
    try:
        browser.open_page(args.url, args.window)
        start = time.monotonic()
        with open(os.path.join(args.out, "polls.txt"), "w") as polls:
            while time.monotonic() - start < args.timeout:
                state = json.loads(browser.evaluate(STATE))
                samples = "-" if state.get("samples") is None else state["samples"]
                elapsed = round((time.monotonic() - start) * 1000)
                audio = f"{max(state['audio']) * 1000:.0f}" if state["audio"] else "-"
                poll = f"{elapsed} {samples} {frame_lines(state['log'])} {audio}\n"
                polls.write(poll)
                if state.get("exit") is not None:
                    ended = True
                    break
                steps.advance(browser, state["log"], poll)
                time.sleep(0.05)
        code = state.get("exit") if ended else ""
        with open(os.path.join(args.out, "log.jsonl"), "w") as f:
            f.write(state["log"].rstrip("\n") + "\n" if state["log"] else "")
        with open(os.path.join(args.out, "exit"), "w") as f:
            f.write(f"{code}\n")
        with open(os.path.join(args.out, "status.txt"), "w") as f:
            f.write(state["status"])
        with open(os.path.join(args.out, "console.txt"), "w") as f:
            f.writelines(line + "\n" for line in browser.console)
        if not ended:
            print("the page's console, last lines:", *browser.console[-10:], sep="\n  ")
        if steps.steps:
            print(f"steps never done: {'; '.join(' '.join(step) for step in steps.steps)}")
        print(f"page ended with exit code {code} after {elapsed} ms" if ended else
              f"the page did not end within {args.timeout:.0f} s")
    finally:
        browser.close()
        subprocess.run(["rm", "-rf", profile], check=False)
    return 0 if ended and not steps.steps else 1


if __name__ == "__main__":
    sys.exit(main())
