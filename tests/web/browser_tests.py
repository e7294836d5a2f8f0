#!/usr/bin/python3
"""The browser build's tests in headless Chromium, against a site folder served on
127.0.0.1: every frame the canvas shows at a scenario's shots equals the Linux build's frame
of the same step and tick count, every pixel but the push button's face (the Linux build in
Xvfb played by tests/e2e/scenario.sh, and for the first frames also the frames its window
system and GDI compose headless); plus the page's own behaviour. Any console error or uncaught
exception fails the test that caused it.
    browser_tests.py SITE_DIR NATIVE_BUILD_DIR [TEST ...]
NATIVE_BUILD_DIR holds the Linux game (vexapeg) and tests/web/web_headless_player. The tests
run under unittest in the order below, all of them or the ones named (test_page, ...). Writes
its pictures to a temporary folder, kept and named when a test fails. Exits with 77, the
status CTest counts as skipped, when SITE_DIR holds no site (scripts/build-web makes one)."""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import browser  # noqa: E402
import parity_compare  # noqa: E402
import scenario_player  # noqa: E402

SCENARIOS = os.path.join(HERE, "..", "e2e", "scenarios")
LANGUAGE_SCENARIOS = os.path.join(HERE, "..", "e2e", "languages")
RESOURCES = os.path.join(HERE, "..", "..", "res")
TICKS = 4242
# The tick count web_game.steps was planned for (the Wine run plays it with the same).
GAME_TICKS = 20240101


class Context:
    def __init__(self, site, native, work):
        self.site, self.work = site, work
        self.game = os.path.join(native, "vexapeg")
        self.player = os.path.join(native, "tests", "web", "web_headless_player")
        self.server = browser.Server(site)
        self.references = {}

    def page(self, ticks=TICKS, extra=""):
        return self.server.url(f"index.html?tick={ticks}&offline=no{extra}")

    def headless(self, name, ticks):
        """The headless player's run of a scenario, as scenario.sh lays a run out."""
        out = os.path.join(self.work, f"{name}-{ticks}", "headless")
        if out in self.references:
            return out
        steps_file = os.path.join(SCENARIOS, name + ".steps")
        frames = os.path.join(out, "frames")
        os.makedirs(frames)
        os.makedirs(os.path.join(out, "shots"))
        run = subprocess.run([self.player, "--ticks", str(ticks), "--steps", steps_file,
                              "--out", frames], capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise AssertionError(f"headless player failed: {run.stderr}")
        shots = [w[1] for _, w in scenario_player.read_steps(steps_file) if w[0] == "shot"]
        for shot in shots:
            picture = parity_compare.read_ppm(os.path.join(frames, shot + ".ppm"))
            parity_compare.write_png(os.path.join(out, "shots", shot + ".png"), picture)
        with open(os.path.join(out, "shots.txt"), "w") as f:
            f.write("".join(s + "\n" for s in shots))
        self.references[out] = True
        return out

    def headless_frame(self, steps_text, ticks=TICKS):
        """The last shot of a few steps played headless, as a Picture."""
        self.count = getattr(self, "count", 0) + 1
        folder = os.path.join(self.work, f"adhoc-{self.count}")
        os.makedirs(folder)
        steps_file = os.path.join(folder, "adhoc.steps")
        with open(steps_file, "w") as f:
            f.write(steps_text + "\nshot last\n")
        run = subprocess.run([self.player, "--ticks", str(ticks), "--steps", steps_file,
                              "--out", folder], capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            raise AssertionError(f"headless player failed: {run.stderr}")
        return parity_compare.read_ppm(os.path.join(folder, "last.ppm"))

    def linux(self, name, ticks):
        """The Linux build's run of a scenario in Xvfb (tests/e2e/scenario.sh)."""
        out = os.path.join(self.work, f"{name}-{ticks}", "linux")
        if out in self.references:
            return out
        script = ('source "$1/xvfb.sh"; trap stop_xvfb EXIT; '
                  'start_xvfb "$2" web 1600x1200x24 || exit 1; export DISPLAY=$xvfb_display; '
                  '"$1/scenario.sh" "$3" "$4" env QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT="$5" "$6"')
        e2e = os.path.join(HERE, "..", "e2e")
        run = subprocess.run(["bash", "-c", script, "bash", e2e, self.work,
                              os.path.join(SCENARIOS, name + ".steps"), out, str(ticks), self.game],
                             capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            raise AssertionError(f"scenario.sh failed: {run.stdout}{run.stderr}")
        self.references[out] = True
        return out


def check_console(b, allowed=()):
    bad = [m for m in b.console() if m[0] in ("SEVERE", "UNCAUGHT")
           and not any(a in m[1] for a in allowed)]
    if bad:
        raise AssertionError("console errors: " + "; ".join(t for _, t in bad))


def compare(run, reference, out):
    result = parity_compare.cmd_compare(argparse.Namespace(
        first=run, second=reference, out=out, shown=8, shots=None, area=None))
    if result:
        raise AssertionError(f"the canvas differs from {reference} (pictures in {out})")


def play_in_browser(ctx, name, ticks, touch=False, viewport=(900, 700), scale=1, layout="us",
                    pen=False, lang=None):
    """Plays tests/e2e/scenarios/NAME.steps in the browser, by mouse, finger or pen, the keys
    typed on the keyboard layout given; with lang, tests/e2e/languages/NAME.steps on the page
    in that language. Returns the run's folder."""
    folder = ("browser-touch" if touch else "browser-pen" if pen else "browser") + \
        ("" if layout == "us" else "-" + layout)
    out = os.path.join(ctx.work, f"{name}-{ticks}", folder)
    steps = os.path.join(LANGUAGE_SCENARIOS if lang else SCENARIOS, name + ".steps")
    b = browser.Browser(*viewport, scale=scale, touch=touch)
    try:
        b.open(ctx.page(ticks, f"&lang={lang}" if lang else ""))
        scenario_player.Player(b, touch=touch, layout=layout, pen=pen).play(
            scenario_player.read_steps(steps), out)
        check_console(b)
    finally:
        b.close()
    return out


def test_first_frame_and_drag(ctx):
    """The first frame, a mid-drag frame and the set peg equal the Linux build's, in Xvfb
    and as its window system composes them headless; and the same with a pen."""
    run = play_in_browser(ctx, "web_first_drag", TICKS)
    compare(run, ctx.headless("web_first_drag", TICKS), run + "-vs-headless")
    compare(run, ctx.linux("web_first_drag", TICKS), run + "-vs-linux")
    # A pen drags as the mouse does.
    run = play_in_browser(ctx, "web_first_drag", TICKS, pen=True)
    compare(run, ctx.linux("web_first_drag", TICKS), run + "-vs-linux")


def test_whole_game_by_mouse(ctx):
    """A whole game with the mouse and the menu keys, every shot equal to the Linux frame."""
    run = play_in_browser(ctx, "web_game", GAME_TICKS)
    compare(run, ctx.linux("web_game", GAME_TICKS), run + "-vs-linux")


def test_whole_game_by_touch(ctx):
    """The same game with a finger on a touch screen at device pixel ratio 2: every drag and
    click a touch, the canvas's pixels the same."""
    run = play_in_browser(ctx, "web_game", GAME_TICKS, touch=True, viewport=(700, 600), scale=2)
    compare(run, ctx.linux("web_game", GAME_TICKS), run + "-vs-linux")


def test_whole_game_by_keyboard(ctx):
    """The keyboard game (colour keys, the keypad, Backspace, R, the menus' mnemonics), every
    shot equal to the Linux frame; again on AZERTY, whose top row types & é " ' ( -."""
    for layout in ("us", "azerty"):
        run = play_in_browser(ctx, "keyboard_game", GAME_TICKS, layout=layout)
        compare(run, ctx.linux("keyboard_game", GAME_TICKS), run + "-vs-linux")


def test_expert_and_hint(ctx):
    """Expert Computer chosen by its mnemonic, the expert's game and the hint asked with H and
    from the Help menu, every shot equal to the Linux frame."""
    run = play_in_browser(ctx, "expert_hint", GAME_TICKS)
    compare(run, ctx.linux("expert_hint", GAME_TICKS), run + "-vs-linux")


def expect_canvas(ctx, b, expected, what):
    width, height, rgb = b.canvas()
    got = parity_compare.Picture(width, height, rgb)
    if (got.width, got.height) != (expected.width, expected.height):
        raise AssertionError(f"{what}: canvas {got.width} x {got.height}, expected "
                             f"{expected.width} x {expected.height}")
    folder = os.path.join(ctx.work, "bad-input")
    os.makedirs(folder, exist_ok=True)
    name = what.replace(" ", "-")
    if parity_compare.compare_shot(name, got, expected, ["browser", "linux"], folder, 8):
        raise AssertionError(f"{what}: the canvas is not the expected frame ({folder})")


def test_bad_input(ctx):
    """Input a careful player never gives: no peg stays stuck to the pointer, every frame is
    the one the window system composes for the input that counts, and nothing reaches the
    console."""
    first = ctx.headless_frame("")
    placed = ctx.headless_frame("drag 36 70 385 20")
    b = browser.Browser(900, 700, touch=True)
    try:
        b.open(ctx.page())
        mouse = scenario_player.Player(b)
        finger = scenario_player.Player(b, touch=True)
        # A finger and the mouse at once: the finger came first, the mouse is ignored.
        finger.mouse("mousePressed", 36, 70)
        mouse.mouse("mousePressed", 36, 110)
        mouse.mouse("mouseMoved", 200, 300)
        finger.mouse("mouseMoved", 300, 100)
        mouse.mouse("mouseReleased", 200, 300)
        finger.mouse("mouseMoved", 385, 20)
        finger.mouse("mouseReleased", 385, 20)
        b.settle()
        expect_canvas(ctx, b, placed, "finger and mouse")
        check_console(b)

        # Moves and releases with no press before them, over the boards and the code row.
        b.open(ctx.page())
        for x, y in ((385, 20), (90, 70), (36, 70)):
            mouse.mouse("mouseMoved", x, y)
            mouse.mouse("mouseReleased", x, y)
        b.settle()
        expect_canvas(ctx, b, first, "release without press")
        check_console(b)

        # The page loses the focus in mid-drag: the drag ends, the peg goes back, and the
        # release that follows drops nothing.
        mouse.mouse("mousePressed", 36, 70)
        mouse.mouse("mouseMoved", 200, 200)
        b.settle()
        main = b.driver.current_window_handle
        b.driver.switch_to.new_window("tab")
        b.driver.switch_to.window(main)
        b.cdp("Page.bringToFront")
        b.settle()
        mouse.mouse("mouseMoved", 385, 20)
        mouse.mouse("mouseReleased", 385, 20)
        b.settle()
        expect_canvas(ctx, b, first, "focus lost in mid-drag")
        check_console(b)

        # The window narrows in mid-drag: the page scales the game down and the release
        # still lands in the code row.
        mouse.mouse("mousePressed", 36, 70)
        mouse.mouse("mouseMoved", 200, 200)
        b.cdp("Emulation.setDeviceMetricsOverride",
              {"width": 420, "height": 700, "deviceScaleFactor": 1, "mobile": False})
        b.settle()
        scale = b.canvas_origin()[2]
        if not 0.5 < scale < 0.9:
            raise AssertionError(f"the canvas was not scaled down to fit 420 pixels: {scale}")
        mouse.mouse("mouseMoved", 385, 20)
        mouse.mouse("mouseReleased", 385, 20)
        b.settle()
        expect_canvas(ctx, b, placed, "narrowed in mid-drag")
        check_console(b)

        # A reload in mid-game starts a new game with nothing left of the old one.
        mouse.mouse("mousePressed", 36, 110)
        mouse.mouse("mouseMoved", 300, 300)
        b.reload()
        b.settle()
        expect_canvas(ctx, b, first, "reloaded in mid-drag")
        check_console(b)
    finally:
        b.close()


# The page's margin around the game, in CSS pixels, where a phone's safe-area inset is smaller.
PAGE_MARGIN = 8
# The smallest side of a finger's target, in CSS pixels.
TOUCH_TARGET = 44


def phone(width, height):
    """Headless Chromium as a phone: touch, device pixel ratio 3."""
    return browser.Browser(width, height, scale=3, touch=True)


def turn(b, width, height, insets=(0, 0, 0, 0), touch=True):
    """The viewport turned (or resized) to width x height, with the safe-area insets top,
    right, bottom, left: the insets first, as a phone has them when the viewport changes."""
    top, right, bottom, left = insets
    b.cdp("Emulation.setSafeAreaInsetsOverride",
          {"insets": {"top": top, "right": right, "bottom": bottom, "left": left}})
    portrait = height >= width
    b.cdp("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 3 if touch else 1, "mobile": touch,
        "screenOrientation": {"type": "portraitPrimary" if portrait else "landscapePrimary",
                              "angle": 0 if portrait else 90}})
    b.settle()


def check_fit(b, what, insets=(0, 0, 0, 0)):
    """The whole game (frame, menu bar, canvas) lies inside the viewport less its margins,
    as large as fits or at 1:1, and the page does not scroll sideways; returns the scale."""
    g = b.js("""const box = s => { const r = document.querySelector(s).getBoundingClientRect();
                                   return [r.left, r.top, r.right, r.bottom]; };
        const c = document.querySelector('canvas.vx-canvas');
        return {frame: box('.vx-frame'), bar: box('.vx-menubar'), canvas: box('canvas.vx-canvas'),
                scale: c.getBoundingClientRect().width / c.width,
                view: [document.documentElement.clientWidth, document.documentElement.clientHeight],
                wide: document.documentElement.scrollWidth};""")
    width, height = g["view"]
    top, right, bottom, left = (max(PAGE_MARGIN, i) for i in insets)
    room = (left - 0.5, top - 0.5, width - right + 0.5, height - bottom + 0.5)
    for part in ("frame", "bar", "canvas"):
        l, t, r, btm = g[part]
        if l < room[0] or t < room[1] or r > room[2] or btm > room[3]:
            raise AssertionError(f"{what}: the {part} at {g[part]} leaves {room} in {width} x {height}")
    l, t, r, btm = g["frame"]
    fills = r - l >= room[2] - room[0] - 1.5 or btm - t >= room[3] - room[1] - 1.5
    if g["scale"] > 1 or (g["scale"] < 1 and not fills):
        raise AssertionError(f"{what}: scale {g['scale']}, frame {g['frame']} in {room}")
    if g["wide"] > width:
        raise AssertionError(f"{what}: the page is {g['wide']} wide in a {width} wide viewport")
    return g["scale"]


def check_targets(b, what, selector):
    """Every element that matches takes a finger's tap over at least TOUCH_TARGET x
    TOUCH_TARGET CSS pixels, measured in quarter pixels by what the page hits along the lines
    through its centre."""
    sizes = b.js("""
        const hits = (e, x, y) => { const h = document.elementFromPoint(x, y); return !!h && e.contains(h); };
        return [...document.querySelectorAll(arguments[0])].filter(e => e.offsetParent).map(e => {
            const r = e.getBoundingClientRect(), cx = r.left + r.width / 2, cy = r.top + r.height / 2;
            const reach = (dx, dy) => { let d = 0; while (d < 100 && hits(e, cx + dx * (d + 0.25), cy + dy * (d + 0.25))) d += 0.25; return d + 0.25; };
            return [e.textContent.trim(), reach(-1, 0) + reach(1, 0), reach(0, -1) + reach(0, 1)]; });""",
                 selector)
    if not sizes:
        raise AssertionError(f"{what}: nothing shown matches {selector}")
    small = [s for s in sizes if min(s[1], s[2]) < TOUCH_TARGET - 0.5]
    if small:
        raise AssertionError(f"{what}: targets smaller than {TOUCH_TARGET} x {TOUCH_TARGET}: {small}")


def roles(b):
    """The menu bar's and the open popup's roles, in order: role, then aria-expanded of a
    title, the label of a popup, aria-checked of a check box."""
    return b.js("""return [...document.querySelectorAll('.vx-menubar, .vx-menubar > *, .vx-popup, .vx-popup > *')]
        .map(e => [e.getAttribute('role'), e.getAttribute('aria-label') ||
                   (e.getAttribute('aria-expanded') === 'true' ? 'true' : e.getAttribute('aria-checked'))]
                  .filter(v => v !== null).join(' '));""")


def swipe(b, x, y, dy):
    """A finger from (x, y) CSS pixels of the viewport, dy pixels up or down in a few moves."""
    b.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
    for i in range(1, 6):
        b.cdp("Input.dispatchTouchEvent",
              {"type": "touchMove", "touchPoints": [{"x": x, "y": y + dy * i / 5, "id": 1}]})
    b.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    b.settle()


def test_whole_game_by_taps_on_a_phone(ctx):
    """The keyboard game on a phone by taps alone, turned from portrait to landscape in the
    middle: every shot equal to the Linux frame of the game played by keys; the game fits
    before and after the turn, and the "Game Over" box's button is big enough for a finger."""
    out = os.path.join(ctx.work, f"keyboard_game-{GAME_TICKS}", "browser-taps")
    b = phone(390, 844)
    try:
        b.open(ctx.page(GAME_TICKS))

        def on_shot(name):
            if name == "code_drawn":
                check_fit(b, "portrait")
                turn(b, 844, 390)
                check_fit(b, "turned to landscape")
            elif name == "over":
                check_targets(b, "the Game Over box", ".vx-box button")
                told = b.js("const d = document.querySelector('.vx-box'); const id = a => "
                            "document.getElementById(d.getAttribute(a)).textContent;"
                            "return [d.getAttribute('role'), id('aria-labelledby'), id('aria-describedby')];")
                # The box has no caption: its text names it.
                if told != ["alertdialog", "Game Over", "Game Over"]:
                    raise AssertionError(f"the box's role, label and text: {told}")
        scenario_player.TapPlayer(b).play(
            scenario_player.read_steps(os.path.join(SCENARIOS, "keyboard_game.steps")), out, on_shot)
        check_console(b)
    finally:
        b.close()
    compare(out, ctx.linux("keyboard_game", GAME_TICKS), out + "-vs-linux")


def test_phone_fit_targets_and_gestures(ctx):
    """On a phone: the fit in both orientations, the smallest viewport and with notches; the
    help for a touch screen; targets of menus, items, "Random" and the dialog's button at least
    44 x 44 with the dialog readable inside the viewport; a turn in mid-drag ends the drag and
    the game goes on; a finger on the game never scrolls the page, which still scrolls from its
    text; "Random" gone with the narrowed window. On a desktop: 1:1 in a large window, scaled
    to fit a low one, the help of the keys."""
    first = ctx.headless_frame("")
    placed = ctx.headless_frame("drag 36 70 385 20")
    b = phone(390, 844)
    try:
        b.open(ctx.page())
        for width, height, insets in ((390, 844, (47, 0, 34, 0)), (844, 390, (0, 47, 21, 47)),
                                      (320, 480, (0, 0, 0, 0)), (480, 320, (0, 0, 0, 0)),
                                      (390, 844, (0, 0, 0, 0))):
            turn(b, width, height, insets)
            scale = check_fit(b, f"{width} x {height} with insets {insets}", insets)
            if scale >= 1:
                raise AssertionError(f"{width} x {height}: the game was not scaled down")
        help_shown = b.js("return [...document.querySelectorAll('.vx-help > span')].map(e => e.offsetParent !== null)")
        if help_shown != [True, False]:
            raise AssertionError(f"phone: touch help, key help shown {help_shown}")

        check_targets(b, "menu titles", ".vx-menu-title")
        check_targets(b, "Random", ".vx-button")
        taps = scenario_player.TapPlayer(b)
        taps.tap_element("return document.querySelectorAll('.vx-menu-title')[2];", "Help")
        b.wait_for("document.querySelector('.vx-popup')", 5)
        check_targets(b, "Help menu items", ".vx-popup .vx-item")
        if roles(b) != ["menubar", "menuitem", "menuitem", "menuitem true", "menu Help",
                        "menuitem", "menuitem", "separator", "menuitem"]:
            raise AssertionError(f"roles with the Help menu open: {roles(b)}")
        taps.tap_element("return document.querySelectorAll('.vx-popup .vx-item')[1];", "How To Play")
        b.wait_for("document.querySelector('.vx-dialog')", 5)
        check_targets(b, "the dialog's buttons", ".vx-dialog button")
        labelled = b.js("const d = document.querySelector('.vx-dialog');"
                        "return [d.getAttribute('role'), d.getAttribute('aria-modal'),"
                        " document.getElementById(d.getAttribute('aria-labelledby')).textContent];")
        if labelled != ["dialog", "true", "How To Play "]:
            raise AssertionError(f"the dialog's role, modality and label: {labelled}")
        taps.tap_element("return document.querySelector('.vx-dialog button[data-id=\"1\"]');", "OK")
        b.wait_for("!document.querySelector('.vx-dialog')", 5)
        # The larger dialog, on the smallest phones: inside the viewport, texts of 12 pixels or
        # more (its body scrolls where it has to), its OK button in view.
        for width, height in ((320, 480), (480, 320)):
            turn(b, width, height)
            taps.key("alt+h")
            taps.key("h")
            b.wait_for("document.querySelector('.vx-dialog')", 5)
            dialog = b.js("""const d = document.querySelector('.vx-dialog').getBoundingClientRect();
                const ok = document.querySelector('.vx-dialog button[data-id="1"]').getBoundingClientRect();
                return [d.left, d.top, d.right, d.bottom, innerWidth, innerHeight, ok.top, ok.bottom,
                        Math.min(...[...document.querySelectorAll('.vx-dialog .vx-static')].map(
                            e => parseFloat(getComputedStyle(e).fontSize)))];""")
            if dialog[0] < 0 or dialog[1] < 0 or dialog[2] > dialog[4] or dialog[3] > dialog[5] \
                    or dialog[6] < dialog[1] or dialog[7] > dialog[3] or dialog[8] < 12:
                raise AssertionError(f"{width} x {height}: the dialog at {dialog[:4]} in {dialog[4:6]}, "
                                     f"OK from {dialog[6]} to {dialog[7]}, texts of {dialog[8]} px")
            taps.tap_element("return document.querySelector('.vx-dialog button[data-id=\"1\"]');", "OK")
            b.wait_for("!document.querySelector('.vx-dialog')", 5)
        turn(b, 390, 844)

        # A turn in mid-drag ends the drag as a lost focus does: the peg is back in the palette,
        # the release drops nothing, and a tap plays on.
        finger = scenario_player.Player(b, touch=True)
        finger.mouse("mousePressed", 36, 70)
        finger.mouse("mouseMoved", 200, 300)
        finger.mouse("mouseMoved", 385, 20)
        turn(b, 844, 390)
        finger.mouse("mouseReleased", 385, 20)
        b.settle()
        expect_canvas(ctx, b, first, "turned in mid-drag")
        taps.tap(36, 70)
        b.settle()
        expect_canvas(ctx, b, placed, "a tap after the turn")

        # Landscape leaves the help below the fold: swipes from the board, the menu bar and
        # "Random" scroll nothing, one from the help does.
        for what, selector, x, y in (("board", "canvas.vx-canvas", 0.6, 0.8), ("menu bar", ".vx-menubar", 0.8, 0.5),
                                     ("Random", ".vx-button", 0.5, 0.5), ("help", ".vx-help", 0.5, 0.5)):
            at = b.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                      "return [r.left + r.width * arguments[1], r.top + r.height * arguments[2]];", selector, x, y)
            swipe(b, at[0], at[1], -120 if what != "help" else -40)
            scrolled = b.js("return [scrollX, scrollY, visualViewport.scale]")
            if (what == "help") != (scrolled[1] > 0) or scrolled[0] != 0 or scrolled[2] != 1:
                raise AssertionError(f"a swipe on the {what}: page scrolled to {scrolled}")
        b.js("window.scrollTo(0, 0)")
        expect_canvas(ctx, b, placed, "after the swipes")

        # Play VS Computer off: the window narrows and "Random" goes with it. The Option menu's
        # items are check boxes for assistive technology, checked as their marks show.
        taps.key("alt+o")
        if roles(b)[4:] != ["menu Option", "menuitemcheckbox true", "menuitemcheckbox false",
                            "menuitemcheckbox false", "menuitemcheckbox false"]:
            raise AssertionError(f"roles with the Option menu open: {roles(b)}")
        taps.key("p")
        b.settle()
        if b.canvas()[0] != 327:
            raise AssertionError("Play VS Computer off by taps did not narrow the window")
        random = b.js("const e = document.querySelector('.vx-button'); const r = e.getBoundingClientRect();"
                      "const h = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
                      "return [h === e, document.documentElement.scrollWidth, innerWidth];")
        if random[0] or random[1] > random[2]:
            raise AssertionError(f"narrowed: Random still takes taps or widens the page {random}")
        check_console(b)
    finally:
        b.close()
    b = browser.Browser(900, 700)
    try:
        b.open(ctx.page())
        if check_fit(b, "desktop 900 x 700") != 1:
            raise AssertionError("a large desktop window does not show the game at 1:1")
        help_shown = b.js("return [...document.querySelectorAll('.vx-help > span')].map(e => e.offsetParent !== null)")
        if help_shown != [False, True]:
            raise AssertionError(f"desktop: touch help, key help shown {help_shown}")
        turn(b, 800, 420, touch=False)
        if check_fit(b, "desktop 800 x 420") >= 1:
            raise AssertionError("a low desktop window does not scale the game down")
        check_console(b)
    finally:
        b.close()


DIALOG_TEXTS = {
    "About Vexapeg": ["Vexapeg", "Break the code first", "The Vexapeg project", " Version 1.01"],
    "How To Play ": None,  # five paragraphs, checked for fit alike
}


def open_dialog(b, keys):
    player = scenario_player.Player(b)
    for key in keys:
        player.key(key)
    b.wait_for("document.querySelector('.vx-dialog')", 5)


def test_dialogs_and_menus(ctx):
    """The dialogs open from their menus by the mnemonics, in the bundled face, with every
    static text whole in its rectangle and the OK button where the template puts it, focused;
    Esc closes them (IDCANCEL) and so does Enter, opened again; the menus show the
    check mark of Play VS Computer and follow it, by keys, a click and a tap on the item."""
    b = browser.Browser(touch=True)
    try:
        b.open(ctx.page())
        b.wait_for("document.fonts.check('13.3333px VexapegSans')", 5)
        for keys, caption in ((["alt+h", "a"], "About Vexapeg"), (["alt+h", "h"], "How To Play ")):
            open_dialog(b, keys)
            found = b.js("""
                const d = document.querySelector('.vx-dialog');
                const texts = [...d.querySelectorAll('.vx-static')].map(e => ({
                    text: e.textContent, fits: e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight,
                    size: [e.scrollWidth, e.scrollHeight, e.clientWidth, e.clientHeight]}));
                const ok = d.querySelector('button[data-id="1"]');
                return {caption: d.querySelector('.vx-title').textContent, texts: texts,
                        ok: [ok.offsetLeft, ok.offsetTop, ok.offsetWidth, ok.offsetHeight],
                        focused: document.activeElement === ok,
                        face: getComputedStyle(d.querySelector('.vx-static')).fontFamily};""")
            if found["caption"] != caption:
                raise AssertionError(f"dialog caption {found['caption']!r}, expected {caption!r}")
            wanted = DIALOG_TEXTS[caption]
            if wanted is not None and [t["text"] for t in found["texts"]] != wanted:
                raise AssertionError(f"{caption}: texts {[t['text'] for t in found['texts']]}")
            for t in found["texts"]:
                if not t["fits"]:
                    raise AssertionError(f"{caption}: {t['text']!r} does not fit: "
                                         f"needs {t['size'][:2]}, has {t['size'][2:]}")
            # OK at (49, 68) 50 x 14 or (66, 172) 50 x 14 dialog units, 8 x 15 base units.
            expected_ok = {"About Vexapeg": [98, 128, 100, 26],
                           "How To Play ": [132, 323, 100, 26]}[caption]
            if found["ok"] != expected_ok or not found["focused"]:
                raise AssertionError(f"{caption}: OK button {found['ok']} focused "
                                     f"{found['focused']}, expected {expected_ok} focused")
            if "VexapegSans" not in found["face"]:
                raise AssertionError(f"{caption}: texts in {found['face']}")
            # Esc is IDCANCEL, which closes these dialogs; Enter presses OK.
            scenario_player.Player(b).key("Escape")
            b.wait_for("!document.querySelector('.vx-dialog')", 5)
            open_dialog(b, keys)
            scenario_player.Player(b).key("Return")
            b.wait_for("!document.querySelector('.vx-dialog')", 5)

        # The check mark follows the menu item: on at first, off after choosing it.
        def option_checks():
            scenario_player.Player(b).key("alt+o")
            b.wait_for("document.querySelector('.vx-popup')", 5)
            marks = b.js("return [...document.querySelectorAll('.vx-popup .vx-item')].map("
                         "r => [r.querySelector('.vx-label').textContent, r.querySelector('.vx-check').textContent])")
            scenario_player.Player(b).key("Escape")
            return marks
        before = option_checks()
        scenario_player.Player(b).key("alt+o")
        scenario_player.Player(b).key("p")
        b.settle()
        after = option_checks()
        mark = {"Play VS Computer": "\u2713"}
        expected_before = [[label, mark.get(label, "")] for label, _ in before]
        expected_after = [[label, ""] for label, _ in before]
        if before[0][0] != "Play VS Computer" or before != expected_before or after != expected_after:
            raise AssertionError(f"check marks before {before}, after {after}")
        if b.canvas()[0] != 327:
            raise AssertionError("the canvas did not narrow to the 333-wide window's client area")

        # An item chosen by a click and by a finger's tap: Play VS Computer on, then off again.
        for touch, width in ((False, 627), (True, 327)):
            player = scenario_player.Player(b, touch=touch)
            player.page_click(".vx-menu-title:nth-child(2)")
            b.wait_for("document.querySelector('.vx-popup')", 5)
            player.page_click(".vx-popup .vx-item:first-child")
            b.settle()
            if b.canvas()[0] != width or b.js("return !!document.querySelector('.vx-popup')"):
                raise AssertionError(f"{'a tap' if touch else 'a click'} on Play VS Computer: "
                                     f"canvas {b.canvas()[0]} wide, expected {width}, menu closed")
        # Up in a menu just opened goes to its last item: Show Colour Numbers turns on. The
        # mouse moves off first, so that the popup does not open under it with an item hovered.
        scenario_player.Player(b).mouse("mouseMoved", 200, 400)
        scenario_player.Player(b).key("alt+o")
        scenario_player.Player(b).key("Up")
        scenario_player.Player(b).key("Return")
        b.settle()
        marks = option_checks()
        if marks[-1] != ["Show Colour Numbers", "\u2713"]:
            raise AssertionError(f"Up then Enter in the Option menu: check marks {marks}")
        check_console(b)
    finally:
        b.close()


def test_dialog_close_boxes(ctx):
    """The close box of About and of How To Play closes the dialog (IDCANCEL)."""
    b = browser.Browser()
    try:
        b.open(ctx.page())
        for keys in (["alt+h", "a"], ["alt+h", "h"]):
            open_dialog(b, keys)
            scenario_player.Player(b).page_click(".vx-dialog .vx-close")
            b.wait_for("!document.querySelector('.vx-dialog')", 5)
        check_console(b)
    finally:
        b.close()


def test_menu_by_arrow_keys(ctx):
    """Alt+O, Down, Enter chooses the Option menu's first item: Play VS Computer goes off, and
    the canvas narrows to the window without the computer's board."""
    b = browser.Browser()
    try:
        b.open(ctx.page())
        scenario_player.Player(b).mouse("mouseMoved", 200, 400)  # no item under the pointer
        for key in ("alt+o", "Down", "Return"):
            scenario_player.Player(b).key(key)
            b.settle()
        if b.canvas()[0] != 327 or b.js("return !!document.querySelector('.vx-popup')"):
            raise AssertionError(f"Alt+O, Down, Enter: canvas {b.canvas()[0]} wide, expected 327 "
                                 f"with the menu closed")
        check_console(b)
    finally:
        b.close()


def test_alt_digit_sets_no_code_peg(ctx):
    """Alt+1 while the code is being set is a system key: the board stays as it was, where 1
    alone sets the first peg of the code."""
    b = browser.Browser()
    try:
        b.open(ctx.page())
        before = b.canvas()
        scenario_player.Player(b).key("alt+1")
        b.settle()
        if b.canvas() != before:
            raise AssertionError("Alt+1 changed the board while the code was being set")
        scenario_player.Player(b).key("1")
        b.settle()
        if b.canvas() == before:
            raise AssertionError("1 set no peg of the code")
        check_console(b)
    finally:
        b.close()


# In the page before page.js: when the program's window paints under the open box, Yes and
# No are clicked at once, while the program runs, so that it takes both answers together.
ANSWER_TWICE_JS = """'use strict';
(function() {
  const log = console.log.bind(console);
  console.log = function(text) {
    if (text === 'painted under the box') {
      const box = document.querySelector('.vx-box');
      box.querySelector('button[data-id="6"]').click();
      box.querySelector('button[data-id="7"]').click();
    }
    log(text);
  };
})();
"""


def test_two_answers_to_one_box(ctx):
    """Two answers that reach a two-button box together (Yes, then No): the box returns the
    first. A copy of the site runs the browser build's program of one Yes/No box in the game's
    place."""
    program = os.path.join(ctx.site, "..", "wasm", "tests", "web", "two-button-box")
    if not os.path.exists(os.path.join(program, "vexapeg.wasm")):
        raise AssertionError(f"no two-button box program in {program} (scripts/build-web)")
    site = os.path.join(ctx.work, "two-button-box-site")
    shutil.copytree(ctx.site, site)
    for name in ("vexapeg.js", "vexapeg.wasm"):
        shutil.copy(os.path.join(program, name), site)
    with open(os.path.join(site, "answer-twice.js"), "w") as f:
        f.write(ANSWER_TWICE_JS)
    index = os.path.join(site, "index.html")
    page = open(index).read().replace('<script src="page.js"',
                                      '<script src="answer-twice.js" defer></script>\n<script src="page.js"')
    with open(index, "w") as f:
        f.write(page)
    server = browser.Server(site)
    b = browser.Browser()
    try:
        b.open(server.url("index.html?offline=no"), wait_first_frame=False)
        b.wait_for("window.vexapegPage.ended !== null", 10)
        printed = [text for _, text in b.console() if "painted under the box" in text
                   or "message box answer" in text]
        if len(printed) != 2 or not printed[1].rstrip('"').endswith("message box answer 6"):
            raise AssertionError(f"Yes and No together: the program printed {printed}, "
                                 "expected the paint and then the answer 6 (IDYES)")
    finally:
        b.close()
        server.close()


def make_second_build(first, second):
    """A copy of the site FIRST as the next build would be: another program loader, and the
    service worker the build writes for it (the loader's digest and the cache name changed)."""
    shutil.copytree(first, second)
    loader = os.path.join(second, "vexapeg.js")
    old = hashlib.sha256(open(loader, "rb").read()).hexdigest()
    with open(loader, "a") as f:
        f.write("\n// the second build\n")
    new = hashlib.sha256(open(loader, "rb").read()).hexdigest()
    worker = open(os.path.join(second, "sw.js")).read()
    version = re.search(r"'vexapeg-([0-9a-f]{16})'", worker).group(1)
    worker = worker.replace(old, new).replace(f"'vexapeg-{version}'", f"'vexapeg-{new[:16]}'")
    with open(os.path.join(second, "sw.js"), "w") as f:
        f.write(worker)
    return f"vexapeg-{version}", f"vexapeg-{new[:16]}"


def test_half_uploaded_build(ctx):
    """A visit while the next build is half uploaded (its service worker up, the old program
    still served) keeps nothing of the mixture: the installed build stays and plays, and the
    next visit after the upload takes the new build whole."""
    first, second = os.path.join(ctx.work, "first-build"), os.path.join(ctx.work, "second-build")
    served = os.path.join(ctx.work, "served")
    shutil.copytree(ctx.site, first)
    shutil.copytree(first, served)
    first_cache, second_cache = make_second_build(first, second)
    server = browser.Server(served)
    b = browser.Browser()

    def visit():
        """Opens the page, lets any new service worker finish installing and taking over; the
        caches kept, and whether the newest holds the second build's program loader."""
        b.open(server.url("index.html?tick=7"))
        return b.driver.execute_async_script("""
            const done = arguments[0];
            (async () => {
                const r = await navigator.serviceWorker.ready;
                await r.update().catch(() => {});
                for (let i = 0; i < 100 && (r.installing || r.waiting || r.active.state !== 'activated'); i++)
                    await new Promise((wake) => setTimeout(wake, 100));
                const names = (await caches.keys()).filter((n) => n.startsWith('vexapeg-')).sort();
                const hit = await (await caches.open(names[names.length - 1])).match('./vexapeg.js');
                done([names, hit ? (await hit.text()).endsWith('// the second build\\n') : null]);
            })();""")

    try:
        found = visit()
        if found != [[first_cache], False]:
            raise AssertionError(f"the first build installed: caches and second loader {found}")
        shutil.copy(os.path.join(second, "sw.js"), served)  # the old vexapeg.js still up
        found = visit()
        if found != [[first_cache], False] or b.canvas()[:2] != (627, 452):
            raise AssertionError(f"half uploaded: caches and second loader {found}, canvas "
                                 f"{b.canvas()[:2]}; expected the first build kept and playing")
        shutil.copy(os.path.join(second, "vexapeg.js"), served)
        found = visit()
        if found != [[second_cache], True]:
            raise AssertionError(f"the upload complete: caches and second loader {found}")
        check_console(b)
    finally:
        b.close()
        server.close()


def test_page(ctx):
    """The page asks for nothing but its own files, stores nothing, can be installed
    (manifest and icons), leaves the browser its own keys, plays offline once its service
    worker has taken the files, and says why it cannot play when opened as a file."""
    browser.QuietHandler.requests.clear()
    b = browser.Browser()
    try:
        b.open(ctx.server.url("index.html?tick=7"))
        b.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));")
        manifest = b.driver.execute_async_script(
            "const done = arguments[0]; fetch('manifest.webmanifest').then(r => r.json()).then(done);")
        sizes = sorted(int(i["sizes"].split("x")[0]) for i in manifest["icons"])
        maskable = [i["sizes"] for i in manifest["icons"] if i.get("purpose") == "maskable"]
        if manifest["name"] != "Vexapeg" or sizes != [16, 32, 48, 64, 128, 192, 256, 512, 512] \
                or maskable != ["512x512"]:
            raise AssertionError(f"manifest {manifest}")
        for icon in manifest["icons"]:
            got = b.driver.execute_async_script(
                "const [src, done] = arguments; const i = new Image(); i.onload = () => done([i.width, i.height]);"
                "i.onerror = () => done(null); i.src = src;", icon["src"])
            if got != [int(v) for v in icon["sizes"].split("x")]:
                raise AssertionError(f"icon {icon['src']}: {got}")
        stored = b.js("return [document.cookie, localStorage.length, sessionStorage.length]")
        databases = b.driver.execute_async_script(
            "const done = arguments[0]; indexedDB.databases().then(d => done(d.length));")
        if stored != ["", 0, 0] or databases != 0:
            raise AssertionError(f"the page stored something: cookie, local, session {stored}, "
                                 f"databases {databases}")
        # The keys the page would scroll or go back with are the game's; the browser keeps the
        # rest (F5 reloads, Enter follows a focused link).
        prevented = b.js("""return ['F5', 'Enter', 'r', 'ArrowDown', ' ', 'Backspace'].map(key => {
            const e = new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true});
            document.body.dispatchEvent(e);
            return e.defaultPrevented;});""")
        if prevented != [False, False, False, True, True, True]:
            raise AssertionError(f"default actions kept from F5, Enter, r, Down, Space, "
                                 f"Backspace: {prevented}")
        entries = b.js("return performance.getEntriesByType('resource').map(e => e.name)")
        foreign = [u for u in entries if not u.startswith(ctx.server.url())]
        if foreign:
            raise AssertionError(f"requests outside the site: {foreign}")
        check_console(b)
        # Offline: with the browser's own cache emptied and the server refusing every request,
        # the page still loads from its service worker and plays its first frame.
        b.cdp("Network.clearBrowserCache")
        browser.QuietHandler.refusing = True
        b.open(ctx.server.url("index.html?tick=7"))
        width, height, _ = b.canvas()
        if (width, height) != (627, 452):
            raise AssertionError(f"offline: canvas {width} x {height}")
        check_console(b)
    finally:
        browser.QuietHandler.refusing = False
        b.close()
    # Opened as a file the browser will not fetch the WebAssembly, and a program file that
    # did not arrive leaves nothing to start: the page says so.
    b = browser.Browser()
    try:
        b.open("file://" + os.path.abspath(os.path.join(ctx.site, "index.html")), wait_first_frame=False)
        b.wait_for("document.getElementById('vx-status').textContent.includes('web server')", 10)
        b.console()  # what a page opened as a file is refused
        browser.QuietHandler.missing = {"/vexapeg.js"}
        b.open(ctx.page(), wait_first_frame=False)
        b.wait_for("document.getElementById('vx-status').textContent.includes('vexapeg.js')", 10)
        check_console(b, allowed=("vexapeg.js",))
    finally:
        browser.QuietHandler.missing = set()
        b.close()
    paths = sorted({p.split("?")[0] for p in browser.QuietHandler.requests})
    unknown = [p for p in paths if not os.path.exists(os.path.join(ctx.site, p.lstrip("/")))]
    if unknown:
        raise AssertionError(f"the page asked for files the site does not have: {unknown}")


def resource_menu(lang):
    """The menu bar of a language's resource script: each popup's text and its items' texts
    by command name, '&' marks kept."""
    menu = []
    with open(os.path.join(RESOURCES, "languages", lang + ".rc"), encoding="utf-8") as script:
        for line in script:
            popup = re.match(r'\s*POPUP "(.*)"', line)
            item = re.match(r'\s*MENUITEM "(.*)", (\w+)', line)
            if popup:
                menu.append((popup.group(1), {}))
            elif item and menu:
                menu[-1][1][item.group(2)] = item.group(1)
    return menu


def mnemonic(text):
    return text[text.index("&") + 1].lower()


PAGE_LANGUAGES = ("de", "fr", "es", "it", "pt", "nl")


def test_languages(ctx):
    """The page in each language by ?lang=xx: the document's lang, the page's texts from its
    table (every table with every text), the game's menus in the same language, both dialogs
    with every text whole in its rectangle, nothing in the page wider than its box on a phone;
    the browser's own languages choose when the page is not told; and the whole game in
    German with every shot equal to the Linux build's English frames."""
    for lang in PAGE_LANGUAGES:
        b = browser.Browser(360, 640, scale=2, touch=True)
        try:
            b.open(ctx.page(TICKS, f"&lang={lang}"))
            page = b.js("""
                const tables = VexapegTexts.tables, lang = arguments[0];
                const keys = new Set([...Object.keys(tables.en), 'description',
                    ...[...document.querySelectorAll('[data-text]')].map(e => e.dataset.text)]);
                const overflowing = [...document.querySelectorAll('main > p')].filter(
                    e => e.scrollWidth > e.clientWidth).map(e => e.className);
                return {lang: document.documentElement.lang,
                        missing: [...keys].filter(k => !(k in tables[lang])),
                        help: document.querySelector('.vx-help').textContent,
                        wide: document.documentElement.scrollWidth > window.innerWidth,
                        overflowing: overflowing,
                        menu: [...document.querySelectorAll('.vx-menu-title')].map(e => e.textContent)};
                """, lang)
            menu = resource_menu(lang)
            if page["lang"] != lang or page["missing"]:
                raise AssertionError(f"{lang}: document lang {page['lang']}, texts missing "
                                     f"from its table (the how-to-play page's included): "
                                     f"{page['missing']}")
            if "Drag pegs" in page["help"] or page["wide"] or page["overflowing"]:
                raise AssertionError(f"{lang}: help line {page['help']!r}, page wider than the "
                                     f"phone {page['wide']}, overflowing {page['overflowing']}")
            if page["menu"] != [p.replace("&", "") for p, _ in menu]:
                raise AssertionError(f"{lang}: the game's menu {page['menu']}, expected "
                                     f"{[p for p, _ in menu]}")
            help_key = "alt+" + mnemonic(menu[2][0])
            for item in ("IDM_ABOUT", "IDM_HOW_TO_PLAY"):
                open_dialog(b, [help_key, mnemonic(menu[2][1][item])])
                # A push button's reach on a touch screen (its ::after) is no part of its
                # text: the button's text is measured as laid out.
                texts = b.js("""
                    const d = document.querySelector('.vx-dialog');
                    return [...d.querySelectorAll('.vx-static, .vx-push')].map(e => {
                        if (!e.classList.contains('vx-push'))
                            return [e.textContent, e.scrollWidth <= e.clientWidth &&
                                    e.scrollHeight <= e.clientHeight];
                        const range = document.createRange();
                        range.selectNodeContents(e);
                        const text = range.getBoundingClientRect(), box = e.getBoundingClientRect();
                        return [e.textContent, text.width <= box.width + 0.5 &&
                                text.height <= box.height + 0.5];
                    });""")
                bad = [t for t, fits in texts if not fits]
                if bad or not texts:
                    raise AssertionError(f"{lang}, {item}: texts that do not fit: {bad}")
                scenario_player.Player(b).key("Return")
                b.wait_for("!document.querySelector('.vx-dialog')", 5)
            check_console(b)
            b.open(ctx.server.url(f"how-to-play.html?lang={lang}"), wait_first_frame=False)
            htp = b.js("""return [document.documentElement.lang, document.title,
                document.querySelector('h1').textContent,
                document.documentElement.scrollWidth > window.innerWidth,
                document.querySelector('a[href^="./"]').getAttribute('href')]""")
            title = b.js("return VexapegTexts.tables[arguments[0]]['htp.title']", lang)
            if htp != [lang, title, title, False, f"./?lang={lang}"]:
                raise AssertionError(f"{lang}: how-to-play page {htp}")
        finally:
            b.close()
    # Not told by ?lang, the page takes the first of the browser's languages it has.
    for languages, expected in (("sv-SE,nl-BE,en", "nl"), ("pt-BR,pt", "pt"), ("sv", "en")):
        b = browser.Browser(languages=languages)
        try:
            b.open(ctx.page())
            got = b.js("return [document.documentElement.lang, "
                       "document.querySelector('.vx-menu-title').textContent]")
            first_popup = resource_menu(expected)[0][0] if expected != "en" else "&File"
            if got != [expected, first_popup.replace("&", "")]:
                raise AssertionError(f"browser languages {languages}: page and menu {got}")
        finally:
            b.close()
    run = play_in_browser(ctx, "web_game_de", GAME_TICKS, lang="de")
    compare(run, ctx.linux("web_game", GAME_TICKS), run + "-vs-linux")


TESTS = [test_first_frame_and_drag, test_whole_game_by_mouse, test_whole_game_by_touch,
         test_whole_game_by_keyboard, test_expert_and_hint, test_bad_input,
         test_dialogs_and_menus, test_dialog_close_boxes, test_menu_by_arrow_keys,
         test_alt_digit_sets_no_code_peg, test_two_answers_to_one_box, test_half_uploaded_build,
         test_page, test_whole_game_by_taps_on_a_phone, test_phone_fit_targets_and_gestures,
         test_languages]


# The exit status of a run without a site to test, which CTest reports as skipped.
NO_SITE = 77


class BrowserTests(unittest.TestCase):
    """Every browser test as a method of its own (added below from TESTS), all sharing one
    server, one work folder and the reference runs already made."""

    site = native = work = None

    @classmethod
    def setUpClass(cls):
        cls.ctx = Context(cls.site, cls.native, cls.work)

    @classmethod
    def tearDownClass(cls):
        cls.ctx.server.close()

    def setUp(self):
        self.started = time.monotonic()

    def tearDown(self):
        # Beside unittest's verdict on the same line: the browser tests are slow, some very.
        print(f"({time.monotonic() - self.started:.1f} s) ", end="", file=sys.stderr, flush=True)


def as_method(test):
    def method(self):
        test(self.ctx)
    method.__name__, method.__doc__ = test.__name__, test.__doc__
    return method


for _test in TESTS:
    setattr(BrowserTests, _test.__name__, as_method(_test))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, native = sys.argv[1], sys.argv[2]
    chosen = sys.argv[3:]
    unknown = [name for name in chosen if name not in (t.__name__ for t in TESTS)]
    if unknown:
        sys.exit(f"no browser test named {' '.join(unknown)}")
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"no site in {site}: scripts/build-web makes one", file=sys.stderr)
        return NO_SITE
    suite = unittest.TestSuite(BrowserTests(t.__name__) for t in TESTS
                               if not chosen or t.__name__ in chosen)
    BrowserTests.site, BrowserTests.native = site, native
    BrowserTests.work = tempfile.mkdtemp(prefix="vexapeg-web-tests-")
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        failed = [getattr(t, "_testMethodName", str(t)) for t, _ in result.failures + result.errors]
        print(f"{len(failed)} browser tests failed: {' '.join(failed)}; "
              f"pictures kept in {BrowserTests.work}")
        return 1
    shutil.rmtree(BrowserTests.work, ignore_errors=True)
    print("all browser tests passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
