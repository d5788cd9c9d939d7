#!/usr/bin/python3
"""The web build in a real browser: serves build/web on 127.0.0.1, opens it in headless Chromium through
Selenium and plays the first minute as a player would.

Checks that the first frame draws, that a tower dragged out of the tray with a finger lands on a build
node (and one dragged with the mouse too), that gold rises as enemies fall, that every tab opens, that
a save code exported through the page's box comes back through it (a damaged one refused, the game
unchanged), that hiding the tab saves into IndexedDB, that coming back pays the catch-up, that a
reload brings back the same towers and gold, and that the console holds no error.
Prints the first frame's time, the frame rate of the battle and the download's size (which it checks
against 6 MB).

    scripts/web-test.py [WEB_DIR] [--keep DIR]   (Debian's python3 with python3-selenium)
"""

import functools
import gzip
import http.server
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common import utils
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

WINDOW = (540, 960)
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_colours(data):
    """The number of distinct colours in an 8-bit RGB or RGBA PNG (what Chromium's screenshots are)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if y % 4 == 0:
            for x in range(0, width, 4):
                colours.add(bytes(line[x * channels:x * channels + 3]))
    return len(colours)


def free_loopback_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class LoopbackService(Service):
    """chromedriver reached at 127.0.0.1 rather than "localhost", which a machine without /etc/hosts
    (a minimal container) cannot resolve."""

    @property
    def service_url(self):
        return f"http://127.0.0.1:{self.port}"

    def is_connectable(self):
        return utils.is_connectable(self.port, "127.0.0.1")


class Page:
    def __init__(self, url, profile, scale=None):
        # The browser is started here and chromedriver attached to it at 127.0.0.1: left to itself,
        # chromedriver reaches the browser at "localhost", which a minimal container without
        # /etc/hosts cannot resolve.
        port = free_loopback_port()
        arguments = ["/usr/bin/chromium", "--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--enable-unsafe-swiftshader", f"--window-size={WINDOW[0]},{WINDOW[1]}",
                     f"--user-data-dir={profile}", f"--remote-debugging-port={port}",
                     "--remote-debugging-address=127.0.0.1"]
        if scale:  # a high-density screen: this many device pixels to a CSS pixel
            arguments.append(f"--force-device-scale-factor={scale}")
        self.browser = subprocess.Popen(arguments + ["about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while not utils.is_connectable(port, "127.0.0.1"):
            if self.browser.poll() is not None or time.time() > deadline:
                raise RuntimeError("headless Chromium did not start")
            time.sleep(0.1)
        options = webdriver.ChromeOptions()
        options.debugger_address = f"127.0.0.1:{port}"
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=LoopbackService("/usr/bin/chromedriver"), options=options)
        self.url = url
        self.console = []

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def status(self):
        return self.js("return window.bastivor ? window.bastivor.status() : null")

    def layout(self):
        return self.js("return window.bastivor ? window.bastivor.layout() : null")

    def wait_for(self, what, condition, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        check(False, f"{what} within {seconds} s")
        return None

    def load(self):
        self.driver.get(self.url)
        return self.wait_for("the first frame", lambda: self.js("return Module.firstFrameMs || 0"), 30)

    def read_console(self):
        self.console += self.driver.get_log("browser")

    def drag(self, kind, start, end, steps=12):
        """A press at `start`, moves in small steps and a release at `end`: a finger or the mouse."""
        pointer = PointerInput(interaction.POINTER_TOUCH if kind == "touch" else interaction.POINTER_MOUSE, kind)
        actions = ActionBuilder(self.driver, mouse=pointer, duration=20)
        actions.pointer_action.move_to_location(int(start[0]), int(start[1]))
        actions.pointer_action.pointer_down()
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pause(0.1)
        actions.pointer_action.pointer_up()
        actions.perform()

    def quit(self):
        self.driver.quit()
        self.browser.terminate()
        try:
            self.browser.wait(10)
        except subprocess.TimeoutExpired:
            self.browser.kill()


def centre(rect):
    return rect["x"] + rect["w"] / 2, rect["y"] + rect["h"] / 2


def place_tower(page, kind, towers_before):
    layout = page.layout()
    if layout.get("dialogClose"):  # a hint over everything: close it as a player would
        page.drag(kind, centre(layout["dialogClose"]), centre(layout["dialogClose"]), steps=1)
        time.sleep(0.5)
        layout = page.layout()
    card = layout["tray"][0]
    node = next(n for n in layout["nodes"] if n["free"])
    page.drag(kind, centre(card["rect"]), (node["x"], node["y"]))
    placed = page.wait_for(f"a tower dragged out of the tray by {kind}",
                           lambda: page.status()["towers"] > towers_before, 5)
    check(bool(placed), f"dragging {card['name']} with the {kind} onto the node at ({node['x']}, {node['y']}) places it")
    return page.status()


def tap_named(page, name, scroll_over=None):
    """Taps the interface object of that name as a player would, first scrolling the list under
    `scroll_over` with the mouse wheel until it is on screen. False when it is not shown."""
    for _ in range(30):
        rect = page.js("return window.bastivor.rect(arguments[0])", name)
        if not rect:
            return False
        x, y = centre(rect)
        # Scrolled out of the list's window it is not really there to tap: scroll it in.
        window = page.js("return window.bastivor.rect(arguments[0])", scroll_over) if scroll_over else None
        if window and not window["y"] + 40 < y < window["y"] + window["h"] - rect["h"]:
            over = centre(window)
            # The wheel scrolls the list under the pointer, so the pointer goes there first.
            move = ActionBuilder(page.driver, mouse=PointerInput(interaction.POINTER_MOUSE, "mouse"))
            move.pointer_action.move_to_location(int(over[0]), int(over[1]))
            move.perform()
            ActionChains(page.driver).scroll_from_origin(ScrollOrigin.from_viewport(int(over[0]), int(over[1])), 0,
                                                         360 if y > over[1] else -360).perform()
            time.sleep(0.2)
            continue
        page.drag("mouse", (x, y), (x, y), steps=1)
        return True
    return False


def code_box(page):
    """The page's save code box: whether it is shown, its title, its text and its note."""
    return page.js("""const box = document.getElementById('code-box');
        return {shown: !box.hidden, title: document.getElementById('code-title').textContent,
                text: document.getElementById('code-text').value,
                note: document.getElementById('code-note').textContent};""")


def close_game_dialog(page):
    close = page.layout().get("dialogClose")
    if close:
        page.drag("mouse", centre(close), centre(close), steps=1)
        time.sleep(0.3)


def paste_code(page, code, by_clipboard):
    """Import in the options, then the code into the page's box (a paste from the clipboard, or typed)
    and its Import button."""
    close_game_dialog(page)  # a hint that came up meanwhile
    if not check(tap_named(page, "ImportSaveButton", "OptionsPanel"), "the Import save button is tapped"):
        return False
    box = page.wait_for("the box to paste the code into", lambda: (lambda b: b if b["shown"] else None)(code_box(page)), 3)
    if not check(bool(box) and box["text"] == "" and box["title"] == "Paste your save code",
                 f"Import opens the page's box for the code: {box and box['title']}"):
        return False
    field = page.driver.find_element(By.ID, "code-text")
    if by_clipboard:
        field.send_keys(Keys.CONTROL, "v")
    else:
        field.send_keys(code)
    check(code_box(page)["text"] == code, "the code is in the box" + (" (pasted)" if by_clipboard else " (typed)"))
    page.driver.find_element(By.ID, "code-import").click()
    return True


def save_codes(page, keep):
    """Export through the page's box, play on, refuse a damaged code, import the exported one."""
    page.driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite",
                                                                          "clipboardSanitizedWrite"]})
    options = page.js("return window.bastivor.rect('OptionsTab')")
    page.drag("mouse", centre(options), centre(options), steps=1)
    page.wait_for("the options", lambda: page.js("return window.bastivor.rect('OptionsPanel')"), 3)
    # The code holds the game of the frame the tap lands on; the battle runs on meanwhile, so its gold lies
    # between what the game had just before the tap and what it has just after.
    tapped = page.status()
    if not check(tap_named(page, "ExportSaveButton", "OptionsPanel"), "the Export save button is tapped"):
        return
    exported = page.status()
    box = page.wait_for("the exported code on the page", lambda: (lambda b: b if b["shown"] else None)(code_box(page)), 3)
    code = box["text"] if box else ""
    check(code.startswith("BSTV1.") and box["title"] == "Your save code",
          f"Export shows the save code in the page's box ({len(code)} characters)")
    title = page.js("return window.bastivor.text('SaveCodeDialog/Window/Title')")
    message = page.js("return window.bastivor.text('SaveCodeDialog/Window/Message')") or ""
    check(title == "Save code ready" and "box at the top of the page" in message,
          f"the game says where the code went: {title}: {message}")
    if keep:
        page.driver.save_screenshot(os.path.join(keep, "save-code-export.png"))
    page.driver.find_element(By.ID, "code-copy").click()
    note = page.wait_for("the copy's note", lambda: code_box(page)["note"].startswith(("Copied", "The code is")), 3)
    copied = page.driver.execute_async_script("""const done = arguments[arguments.length - 1];
        navigator.clipboard.readText().then(done, () => done(null));""")
    check(copied == code, f"Copy puts the code on the clipboard ({code_box(page)['note']})")
    page.driver.find_element(By.ID, "code-close").click()
    check(not code_box(page)["shown"], "Close hides the box")
    close_game_dialog(page)

    # Play on, so that the import has something to undo.
    played = page.wait_for("gold after the export", lambda: (
        lambda s: s if s["gold"] != exported["gold"] else None)(page.status()), 30)
    check(bool(played), f"the game plays on after the export: gold {exported['gold']} -> {played and played['gold']}")

    damaged = code[:len(code) // 2] + ("A" if code[len(code) // 2] != "A" else "B") + code[len(code) // 2 + 1:]
    before = page.status()
    if paste_code(page, damaged, by_clipboard=False):
        refused = page.wait_for("the refusal", lambda: page.js(
            "return window.bastivor.text('SaveCodeDialog/Window/Title')"), 3)
        message = page.js("return window.bastivor.text('SaveCodeDialog/Window/Message')") or ""
        check(refused == "Code not imported" and message.endswith("Your game is unchanged.") and
              not page.js("return window.bastivor.rect('SaveCodeConfirm')"),
              f"a damaged code is refused: {refused}: {message}")
        after = page.status()
        check(after["towers"] == before["towers"] and after["stage"] == before["stage"] and
              after["gold"] >= before["gold"], f"the refused code leaves the game as it was: {before} -> {after}")
        close_game_dialog(page)

    page.read_console()
    logged = len(page.console)
    if paste_code(page, code, by_clipboard=True):
        confirm = page.wait_for("the game's question before the import", lambda: page.js(
            "return window.bastivor.rect('SaveCodeConfirm')"), 3)
        summary = page.js("return window.bastivor.text('SummaryText')") or ""
        check(bool(confirm) and "stage" in summary, f"the game shows what the code holds and asks: {summary!r}")
        if keep:
            page.driver.save_screenshot(os.path.join(keep, "save-code-import.png"))
        tap_named(page, "ReplaceButton")
        title = page.wait_for("the import's message", lambda: (lambda t: t if t == "Save imported" else None)(
            page.js("return window.bastivor.text('SaveCodeDialog/Window/Title')")), 3)
        back = page.status()
        page.read_console()
        paid = [float(m.split(" for ")[1].split()[0]) for m in (e["message"] for e in page.console[logged:])
                if "Catch up seconds: " in m]
        catch_up = paid[-1] if paid else 0.0
        check(title == "Save imported", "the import replaces the game")
        check(back["towers"] == exported["towers"] and back["stage"] == exported["stage"] and
              tapped["gold"] + catch_up - 1e-9 <= back["gold"] <= exported["gold"] + catch_up + 1e-9,
              f"the import brings back the exported game: towers {exported['towers']}, stage {exported['stage']}, "
              f"gold {tapped['gold']}..{exported['gold']} + {catch_up} for the time since -> {back}")
        close_game_dialog(page)
    battle = page.js("return window.bastivor.rect('BattleTab')")
    page.drag("mouse", centre(battle), centre(battle), steps=1)


def frame_rate(page, seconds):
    """The game's frames a second over `seconds`, as it counts them itself."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1], seconds = arguments[0];
        const first = window.bastivor.status().frames, start = performance.now();
        setTimeout(() => done((window.bastivor.status().frames - first) / ((performance.now() - start) / 1000)),
                   seconds * 1000);""", seconds)


def drawing(page):
    """The game's own last account of its drawing (every ten seconds), from the console."""
    page.read_console()
    lines = [m for m in (e["message"] for e in page.console) if "Drawing: " in m]
    return lines[-1].split("Drawing: ")[1].split(" on average")[0].rstrip('"') if lines else "none yet"


def hide_and_show(page):
    """The tab hidden, which saves, and shown again."""
    for state in ("hidden", "visible"):
        page.js(f"""Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});
                    document.dispatchEvent(new Event('visibilitychange'));""")


def store_failure(page, keep):
    """IndexedDB refusing the copy of a save: the game tells it as a failed save, and the next copy
    that gets there ends it."""
    close_game_dialog(page)
    page.js("""window.realSyncfs = FS.syncfs;
               FS.syncfs = function (populate, done) { setTimeout(() => done(new Error('QuotaExceededError')), 0); };""")
    asked = page.status()["savesAsked"]
    time.sleep(3)  # the game takes no focus change in its first seconds after the last
    hide_and_show(page)
    told = page.wait_for("the failed copy told", lambda: page.js(
        "return window.bastivor.text('SaveFailureDialog/Window/Message')"), 5)
    status = page.status()
    check(bool(told) and "the browser's storage did not take it" in told and status["savesAsked"] > asked and
          status["notSaved"] == "the browser's storage did not take it",
          f"a save whose copy to IndexedDB fails is told as not saved: {told!r}, {status}")
    if keep:
        page.driver.save_screenshot(os.path.join(keep, "store-failure.png"))
    close_game_dialog(page)
    page.js("FS.syncfs = window.realSyncfs;")
    time.sleep(3)
    hide_and_show(page)
    kept = page.wait_for("the next copy kept", lambda: (lambda s: s if s["savesKept"] == s["savesAsked"] else None)(
        page.status()), 10)
    check(bool(kept) and kept["notSaved"] is None, f"the next copy that gets there ends it: {kept}")


def high_density(url, keep):
    """The page on a screen of two device pixels to a CSS pixel: the canvas has them all, the game
    lays out and draws at that size, a finger still lands where it points, and the frame rate."""
    with tempfile.TemporaryDirectory() as profile:
        page = Page(url, profile, scale=2)
        try:
            if not page.load():
                return
            time.sleep(0.5)
            canvas = page.js("""const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
                return {ratio: devicePixelRatio, width: c.width, height: c.height, cssWidth: r.width,
                        cssHeight: r.height};""")
            check(canvas["ratio"] == 2 and canvas["width"] == round(canvas["cssWidth"] * 2) and
                  canvas["height"] == round(canvas["cssHeight"] * 2),
                  f"at 2 device pixels a CSS pixel the canvas has them all: {canvas}")
            page.read_console()
            windows = [m for m in (e["message"] for e in page.console) if "Window " in m and "laid out at" in m]
            drawn = windows[-1].split("Window ")[1].split(":")[0] if windows else "none"
            check(drawn == f"{canvas['width']}x{canvas['height']}", f"the game draws at that size (its window: {drawn})")
            shot = page.driver.get_screenshot_as_png()
            if keep:
                open(os.path.join(keep, "first-frame-dpr2.png"), "wb").write(shot)
            start = page.status()
            place_tower(page, "touch", start["towers"])
            fps = frame_rate(page, 5)
            page.wait_for("the game's account of its drawing", lambda: "none" not in drawing(page), 12)
            print(f"battle at 2 device pixels a CSS pixel: {fps:.1f} frames a second in headless Chromium "
                  f"({canvas['width']} x {canvas['height']} pixels drawn); the game's last account: {drawing(page)}")
            page.read_console()
            errors = [e["message"] for e in page.console if e["level"] == "SEVERE"]
            for e in errors:
                print("console error: " + e)
            check(not errors, "the console holds no error at 2 device pixels a CSS pixel")
            store_failure(page, keep)
        finally:
            page.quit()


def main():
    args = sys.argv[1:]
    keep = None
    if "--keep" in args:
        keep = args[args.index("--keep") + 1]
        del args[args.index("--keep"):args.index("--keep") + 2]
    folder = os.path.abspath(args[0] if args else "build/web")
    sizes = {name: len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9))
             for name in ("index.html", "index.js", "index.wasm", "index.data")}
    total = sum(sizes.values())
    print("download, gzip-compressed: " + ", ".join(f"{k} {v / 1e6:.2f} MB" for k, v in sizes.items()) +
          f"; {total / 1e6:.2f} MB in all")
    check(total <= 6e6, f"the download is at most 6 MB compressed ({total / 1e6:.2f} MB)")

    server = serve(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with tempfile.TemporaryDirectory() as profile:
        page = Page(url, profile)
        try:
            first = page.load()
            # Timings are measured and told, not failed on: a loaded machine would make them flaky.
            if first:
                print(f"first frame {first:.0f} ms after the page began to load (goal: 2,000 ms"
                      f"{'' if first <= 2000 else ', MISSED'})")
            shot = page.driver.get_screenshot_as_png()
            if keep:
                os.makedirs(keep, exist_ok=True)
                open(os.path.join(keep, "first-frame.png"), "wb").write(shot)
            colours = png_colours(shot)
            check(colours > 30, f"the first frame draws the game ({colours} colours in the screenshot)")

            start = page.status()
            check(start and start["ready"] and start["towers"] == 0, f"a fresh game starts with no tower: {start}")
            sound_before = page.js("return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
            after_touch = place_tower(page, "touch", start["towers"])
            sound = page.wait_for("the sound starting", lambda: page.js(
                "return Module.SDL2.audioContext.state === 'running' && 'running'"), 3)
            check(sound == "running", f"the sound plays from the first touch on ({sound_before} before it)")
            check(after_touch["gold"] < start["gold"], f"the tower was paid for: gold {start['gold']} -> "
                  f"{after_touch['gold']}")
            rose = page.wait_for("gold rising as enemies fall",
                                 lambda: page.status()["gold"] > after_touch["gold"] + 5, 60)
            check(bool(rose), f"gold rises as enemies fall: {after_touch['gold']} -> {page.status()['gold']}")
            cost = page.layout()["tray"][0]["cost"]
            page.wait_for(f"gold for a second tower ({cost})", lambda: page.status()["gold"] >= cost, 60)
            after_mouse = place_tower(page, "mouse", after_touch["towers"])

            # Every tab's panel opens on a tap, and the battle's comes back.
            for tab, panel in (("ResearchTab", "ResearchPanel"), ("PrestigeTab", "PrestigePanel"),
                               ("ShopTab", "ShopPanel"), ("OptionsTab", "OptionsPanel"), ("BattleTab", "BuildPanel")):
                button = page.js("return window.bastivor.rect(arguments[0])", tab)
                if not check(bool(button), f"the {tab} button is shown"):
                    continue
                page.drag("mouse", centre(button), centre(button), steps=1)
                shown = page.wait_for(f"the {panel}", lambda: page.js("return window.bastivor.rect(arguments[0])", panel), 3)
                check(bool(shown), f"a tap on {tab} shows the {panel}")
                if keep:
                    time.sleep(0.5)
                    page.driver.save_screenshot(os.path.join(keep, f"{panel}.png"))

            save_codes(page, keep)

            fps = frame_rate(page, 5)
            print(f"battle: {fps:.1f} frames a second in headless Chromium (goal: 60{'' if fps >= 57 else ', MISSED'}); "
                  f"the game's last account: {drawing(page)}")

            # The tab hidden, as when the player switches away: the game saves, and the save reaches
            # IndexedDB. (A headless browser never hides a tab itself.)
            page.js("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                       document.dispatchEvent(new Event('visibilitychange'));""")
            saved = page.js("return window.bastivor.atLastHide")
            check(bool(saved) and saved["savesAsked"] > after_mouse["savesAsked"], f"hiding the tab saves: {saved}")
            kept = page.wait_for("the hidden tab's save reaching IndexedDB", lambda: (
                lambda s: s if s["savesKept"] >= saved["savesAsked"] else None)(page.status()), 10)
            check(bool(kept), "the save reaches IndexedDB")
            page.read_console()
            page.load()
            back = page.wait_for("the game after the reload", lambda: (lambda s: s if s and s["ready"] else None)(
                page.status()), 10)
            check(bool(back) and back["towers"] == saved["towers"] == 2,
                  f"the reload brings the towers back: {saved['towers']} -> {back and back['towers']}")
            check(bool(back) and back["gold"] >= saved["gold"] and back["stage"] == saved["stage"],
                  f"the reload brings the gold and stage back: {saved['gold']} (stage {saved['stage']}) -> "
                  f"{back and back['gold']} (stage {back and back['stage']})")
            # A hidden tab gets no frames; hidden and frozen for five seconds, then shown again, the game
            # pays the catch-up for the time it did not play. (Last: headless Chromium draws no more
            # frames in that tab after a freeze.)
            time.sleep(3)  # the game takes no focus changes in its first seconds
            page.read_console()
            before = len(page.console)
            page.js("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                       document.dispatchEvent(new Event('visibilitychange'));""")
            page.driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
            time.sleep(5)
            page.driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
            page.js("""Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
                       document.dispatchEvent(new Event('visibilitychange'));""")
            page.read_console()
            caught = [float(m.split("Catch up seconds: ")[1].split()[0]) for m in (e["message"] for e in page.console[before:])
                      if "Catch up seconds: " in m]
            check(bool(caught) and caught[-1] >= 4, f"coming back pays the catch-up for the frozen time: {caught} s")
            files = page.js("return window.bastivor.files()")
            check("gamesave.json" in files and "analytics.jsonl" in files,
                  f"the save and the analytics lines are in the browser's store: {files}")
            page.read_console()
            errors = [e["message"] for e in page.console if e["level"] == "SEVERE"]
            for e in errors:
                print("console error: " + e)
            check(not errors, "the console holds no error")
        finally:
            page.quit()
    try:
        high_density(url, keep)
    finally:
        server.shutdown()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("web test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
