#!/usr/bin/python3
"""The browser build's figures, run by hand (bench/README.md): the page's weight, raw and
gzipped, of a first visit in English and in German; the time from navigation to the first
frame in headless Chromium on a warm browser; one drag move's frame in the page (composed in
WebAssembly and flushed to the canvas) with the flush alone; and web_frame_bench natively and
under node with and without ASYNCIFY.
    bench/web_measure.py SITE_DIR NATIVE_BUILD_DIR WEB_BUILD_DIR [reloads]"""

import gzip
import html.parser
import os
import statistics
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402


class PageReferences(html.parser.HTMLParser):
    """The files a page's HTML has every browser fetch as it loads: its stylesheets, preloads,
    scripts and manifest. Which of its icons a browser takes is the browser's choice."""

    FETCHED_LINKS = {"stylesheet", "preload", "manifest"}

    def __init__(self):
        super().__init__()
        self.files = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "script" and a.get("src"):
            self.files.append(a["src"])
        elif (tag == "link" and a.get("href") and
              set(a.get("rel", "").split()) & self.FETCHED_LINKS):
            self.files.append(a["href"])


DRAG_SCRIPT = """
const [moves, done] = arguments;
const canvas = document.querySelector('canvas.vx-canvas');
const r = canvas.getBoundingClientRect();
const at = (x, y) => ({clientX: r.left + x + 0.5, clientY: r.top + y + 0.5, pointerId: 7,
                       pointerType: 'mouse', bubbles: true, isPrimary: true});
let flush = 0;
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function(...a) {
  const t = performance.now(); put.apply(this, a); flush += performance.now() - t; };
canvas.dispatchEvent(new PointerEvent('pointerdown', {...at(36, 110), button: 0, buttons: 1}));
const times = [];
for (let i = 0; i < moves; ++i) {
  const t = performance.now();
  canvas.dispatchEvent(new PointerEvent('pointermove', {...at(100 + i % 200, 150 + i % 200), button: -1, buttons: 1}));
  times.push(performance.now() - t);
}
canvas.dispatchEvent(new PointerEvent('pointerup', {...at(36, 110), button: 0, buttons: 0}));
CanvasRenderingContext2D.prototype.putImageData = put;
times.sort((a, b) => a - b);
done({median: times[times.length >> 1], mean: times.reduce((a, b) => a + b) / moves,
      flushMean: flush / moves});
"""


def first_visit_files(site, server, query):
    """Each file of the site a first visit of index.html loads: every file the server was asked
    for while a fresh browser opened the page (the service worker kept off, whose install
    fetches the rest later) up to its first frame, and every file the page's HTML has every
    browser fetch."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as page:
        references = PageReferences()
        references.feed(page.read())
    browser.QuietHandler.requests = []
    b = browser.Browser()
    try:
        b.open(server.url("index.html?offline=no" + query))
        b.settle()
    finally:
        b.close()
    asked = [urllib.parse.urlsplit(path).path.lstrip("/") or "index.html"
             for path in browser.QuietHandler.requests]
    files = []
    for name in ["index.html"] + asked + references.files:
        name = urllib.parse.unquote(name.split("?")[0].split("#")[0])
        if name not in files and os.path.isfile(os.path.join(site, name)):
            files.append(name)
    return files


def page_weight(site, server, query="", label="English, the page's own language"):
    raw = zipped = 0
    print(f"first visit ({label}):")
    for name in first_visit_files(site, server, query):
        data = open(os.path.join(site, name), "rb").read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        zipped += z
        print(f"  {name:24} {len(data):8} bytes raw {z:8} gzip")
    print(f"page weight: {raw} bytes raw, {zipped} bytes gzip (-9), {zipped / 1024:.1f} KiB")


def first_frames(server, reloads, offline):
    b = browser.Browser()
    try:
        url = server.url("index.html?tick=1" + ("" if offline else "&offline=no"))
        b.open(url)
        if offline:
            b.driver.execute_async_script(
                "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(1));")
        times = []
        for _ in range(reloads):
            b.reload()
            b.wait_for("window.vexapegPage.firstFrame.painted !== null", 10)
            times.append(b.js("return window.vexapegPage.firstFrame.painted"))
        kind = "service worker" if offline else "HTTP cache"
        print(f"navigation to first frame, warm ({kind}), {reloads} loads: median "
              f"{statistics.median(times):.1f} ms, min {min(times):.1f}, max {max(times):.1f}")
    finally:
        b.close()


def drag_frames(server, moves=300):
    b = browser.Browser()
    try:
        b.open(server.url("index.html?tick=1&offline=no"))
        b.js("document.querySelector('canvas.vx-canvas')")
        result = b.driver.execute_async_script(DRAG_SCRIPT, moves)
        print(f"drag move in the page ({moves} moves): median {result['median'] * 1000:.0f} us, "
              f"mean {result['mean'] * 1000:.0f} us per frame composed and flushed, of which "
              f"putImageData {result['flushMean'] * 1000:.0f} us")
    finally:
        b.close()


def frame_bench(native, web):
    runs = [("native", [os.path.join(native, "bench", "web_frame_bench")]),
            ("wasm, ASYNCIFY", ["node", os.path.join(web, "bench", "web_frame_bench_asyncify.js")]),
            ("wasm, no ASYNCIFY", ["node", os.path.join(web, "bench", "web_frame_bench_plain.js")])]
    for name, command in runs:
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout.strip()
        print(f"web_frame_bench {name}: {out}")
    for variant in ("asyncify", "plain"):
        path = os.path.join(web, "bench", f"web_frame_bench_{variant}.wasm")
        data = open(path, "rb").read()
        print(f"web_frame_bench_{variant}.wasm: {len(data)} bytes raw, "
              f"{len(gzip.compress(data, 9))} gzip")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    site, native, web = sys.argv[1:4]
    reloads = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    server = browser.Server(site)
    try:
        page_weight(site, server)
        page_weight(site, server, "&lang=de", "German, by ?lang=de")
        first_frames(server, reloads, offline=False)
        first_frames(server, reloads, offline=True)
        drag_frames(server)
    finally:
        server.close()
    frame_bench(native, web)


if __name__ == "__main__":
    main()
