#!/usr/bin/python3
"""The browser build's tests in headless Chromium, against a site folder served on
127.0.0.1: every frame the canvas shows at a scenario's shots equals the Linux build's frame
of the same step and tick count, every pixel but the push button's face (the Linux build in
Xvfb played by tests/e2e/scenario.sh, and for the first frames also the frames its window
system and GDI compose headless); plus the page's own behaviour. Any console error or uncaught
exception fails the test that caused it.
    browser_tests.py SITE_DIR NATIVE_BUILD_DIR [TEST ...]
NATIVE_BUILD_DIR holds the Linux game (vexapeg) and tests/web/web_headless_player. Writes its
pictures to a temporary folder, kept and named when a test fails."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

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
        first=run, second=reference, out=out, shown=8, shots=None))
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
    Enter closes them and Esc does not (the program leaves IDCANCEL alone); the menus show the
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
            # Esc is IDCANCEL, which these dialogs leave alone; Enter presses OK.
            scenario_player.Player(b).key("Escape")
            b.settle()
            if not b.js("return !!document.querySelector('.vx-dialog')"):
                raise AssertionError(f"{caption}: Esc closed the dialog")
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
        if manifest["name"] != "Vexapeg" or sizes != [16, 32, 48, 64, 128, 256]:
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
    # Opened as a file the browser will not fetch the WebAssembly: the page says so.
    b = browser.Browser()
    try:
        b.open("file://" + os.path.abspath(os.path.join(ctx.site, "index.html")), wait_first_frame=False)
        b.wait_for("document.getElementById('vx-status').textContent.includes('web server')", 10)
    finally:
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
                texts = b.js("""
                    const d = document.querySelector('.vx-dialog');
                    return [...d.querySelectorAll('.vx-static, .vx-push')].map(e => [e.textContent,
                        e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight]);""")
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
         test_whole_game_by_keyboard, test_bad_input, test_dialogs_and_menus, test_page,
         test_languages]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, native = sys.argv[1], sys.argv[2]
    chosen = sys.argv[3:]
    work = tempfile.mkdtemp(prefix="vexapeg-web-tests-")
    ctx = Context(site, native, work)
    failed = []
    try:
        for test in TESTS:
            if chosen and test.__name__ not in chosen:
                continue
            start = time.monotonic()
            try:
                test(ctx)
                print(f"PASS {test.__name__} ({time.monotonic() - start:.1f} s)", flush=True)
            except Exception:  # every failure is reported, then the next test runs
                failed.append(test.__name__)
                print(f"FAIL {test.__name__}", flush=True)
                traceback.print_exc()
    finally:
        ctx.server.close()
    if failed:
        print(f"{len(failed)} browser tests failed: {' '.join(failed)}; pictures kept in {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("all browser tests passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
