#!/usr/bin/python3
"""The browser build's tests in headless Chromium, against a site folder served on
127.0.0.1: every frame the canvas shows at a scenario's shots equals the frame that the
Linux build's window system and GDI (the headless player) compose for the same steps and tick
count, every pixel but the push button's face; plus the page's own behaviour. Any console
error or uncaught exception fails the test that caused it.
    browser_tests.py SITE_DIR HEADLESS_PLAYER [TEST ...]
Writes its pictures to a temporary folder, kept and named when a test fails."""

import os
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
TICKS = 4242


class Context:
    def __init__(self, site, player, work):
        self.site, self.player, self.work = site, player, work
        self.server = browser.Server(site)

    def page(self, ticks=TICKS, extra=""):
        return self.server.url(f"index.html?tick={ticks}&offline=no{extra}")

    def reference(self, steps_file, ticks, out):
        os.makedirs(os.path.join(out, "shots"), exist_ok=True)
        run = subprocess.run([self.player, "--ticks", str(ticks), "--steps", steps_file,
                              "--out", os.path.join(out, "shots")],
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise AssertionError(f"headless player failed: {run.stderr}")


def check_console(b, allowed=()):
    bad = [m for m in b.console() if m[0] in ("SEVERE", "UNCAUGHT")
           and not any(a in m[1] for a in allowed)]
    if bad:
        raise AssertionError("console errors: " + "; ".join(t for _, t in bad))


def play_and_compare(ctx, name, ticks=TICKS, touch=False, viewport=(900, 700), scale=1):
    """Plays tests/e2e/scenarios/NAME.steps in the browser and on the headless player and
    compares every shot."""
    steps_file = os.path.join(SCENARIOS, name + ".steps")
    out = os.path.join(ctx.work, name + ("-touch" if touch else ""))
    ctx.reference(steps_file, ticks, os.path.join(out, "linux"))
    b = browser.Browser(*viewport, scale=scale, touch=touch)
    try:
        b.open(ctx.page(ticks))
        shots = scenario_player.Player(b, touch=touch).play(
            scenario_player.read_steps(steps_file), os.path.join(out, "browser"))
        check_console(b)
    finally:
        b.close()
    total = parity_compare.compare_sides([os.path.join(out, "browser"), os.path.join(out, "linux")],
                                         shots, out)
    if total:
        raise AssertionError(f"{total} pixels differ from the Linux frames (pictures in {out})")


def test_first_frame_and_drag(ctx):
    """The first frame, a mid-drag frame and the set peg equal the Linux build's."""
    play_and_compare(ctx, "web_first_drag")


def test_whole_game_by_mouse(ctx):
    """A whole game with the mouse and the menu keys, every shot equal to the Linux frame."""
    play_and_compare(ctx, "web_game", ticks=1000)


def test_whole_game_by_touch(ctx):
    """The same game with a finger on a touch screen at device pixel ratio 2: every drag and
    click a touch, the canvas's pixels the same."""
    play_and_compare(ctx, "web_game", ticks=1000, touch=True, viewport=(700, 600), scale=2)


TESTS = [test_first_frame_and_drag, test_whole_game_by_mouse, test_whole_game_by_touch]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, player = sys.argv[1], sys.argv[2]
    chosen = sys.argv[3:]
    work = tempfile.mkdtemp(prefix="vexapeg-web-tests-")
    ctx = Context(site, player, work)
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
