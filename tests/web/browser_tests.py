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


def play_in_browser(ctx, name, ticks, touch=False, viewport=(900, 700), scale=1):
    """Plays tests/e2e/scenarios/NAME.steps in the browser; returns the run's folder."""
    out = os.path.join(ctx.work, f"{name}-{ticks}", "browser-touch" if touch else "browser")
    b = browser.Browser(*viewport, scale=scale, touch=touch)
    try:
        b.open(ctx.page(ticks))
        scenario_player.Player(b, touch=touch).play(
            scenario_player.read_steps(os.path.join(SCENARIOS, name + ".steps")), out)
        check_console(b)
    finally:
        b.close()
    return out


def test_first_frame_and_drag(ctx):
    """The first frame, a mid-drag frame and the set peg equal the Linux build's, in Xvfb
    and as its window system composes them headless."""
    run = play_in_browser(ctx, "web_first_drag", TICKS)
    compare(run, ctx.headless("web_first_drag", TICKS), run + "-vs-headless")
    compare(run, ctx.linux("web_first_drag", TICKS), run + "-vs-linux")


def test_whole_game_by_mouse(ctx):
    """A whole game with the mouse and the menu keys, every shot equal to the Linux frame."""
    run = play_in_browser(ctx, "web_game", 1000)
    compare(run, ctx.linux("web_game", 1000), run + "-vs-linux")


def test_whole_game_by_touch(ctx):
    """The same game with a finger on a touch screen at device pixel ratio 2: every drag and
    click a touch, the canvas's pixels the same."""
    run = play_in_browser(ctx, "web_game", 1000, touch=True, viewport=(700, 600), scale=2)
    compare(run, ctx.linux("web_game", 1000), run + "-vs-linux")


TESTS = [test_first_frame_and_drag, test_whole_game_by_mouse, test_whole_game_by_touch]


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
