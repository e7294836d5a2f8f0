"""The browser side of the web tests: serves a site folder on 127.0.0.1, starts headless
Chromium through ChromeDriver with a fresh profile, loads the game page and reads its canvas,
records every console message and uncaught exception, and sends input through the DevTools
protocol (Input.dispatchMouseEvent, dispatchTouchEvent, dispatchKeyEvent) as real input."""

import base64
import http.server
import os
import shutil
import socketserver
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript",
                           ".webmanifest": "application/manifest+json", ".woff2": "font/woff2"})
    requests = []
    refusing = False  # answer every request with 503, as a server that is down
    missing = set()  # paths answered with 404, as files that did not arrive

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requests.append(self.path)
        if QuietHandler.refusing:
            self.send_error(503)
            return
        if self.path.split("?")[0] in QuietHandler.missing:
            self.send_error(404)
            return
        super().do_GET()


class Server:
    """A static server for one folder on a free port of 127.0.0.1, in a thread."""

    def __init__(self, folder):
        handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def find_chromium():
    for name in (os.environ.get("VEXAPEG_CHROMIUM"), "chromium", "chromium-browser",
                 "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("no chromium on PATH (set VEXAPEG_CHROMIUM)")


class Browser:
    """Headless Chromium with a viewport of the given CSS size and device pixel ratio."""

    def __init__(self, width=900, height=700, scale=1, touch=False, languages=None):
        self.profile = tempfile.mkdtemp(prefix="vexapeg-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = find_chromium()
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-extensions", "--disable-default-apps",
                     f"--user-data-dir={self.profile}", f"--window-size={width},{height}"):
            options.add_argument(flag)
        # Chromium refuses to start as root with its sandbox; users are never root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # The user's languages, as navigator.languages gives them ("nl-BE,nl,en").
        if languages:
            options.add_argument(f"--lang={languages.split(',')[0]}")
            options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver_path), options=options)
        self.messages = []
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def open(self, url, wait_first_frame=True):
        self.driver.get(url)
        self.watch(wait_first_frame)

    def reload(self):
        self.console()
        self.driver.refresh()
        self.watch(True)

    def watch(self, wait_first_frame):
        self.driver.execute_script(
            "window.__vxErrors = window.__vxErrors || [];"
            "window.addEventListener('error', e => window.__vxErrors.push(String(e.message)));"
            "window.addEventListener('unhandledrejection', e => window.__vxErrors.push(String(e.reason)));")
        if wait_first_frame:
            self.wait_for("window.vexapegPage && window.vexapegPage.firstFrame", 20)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, seconds=10):
        """Waits until a JavaScript expression is truthy; fails after `seconds`. Polled from
        here: the page's own timers may not evaluate a string, which its CSP forbids."""
        check = "try { return !!(" + condition + "); } catch (e) { return false; }"
        limit = time.monotonic() + seconds
        while not self.driver.execute_script(check):
            if time.monotonic() > limit:
                raise AssertionError(f"timed out waiting for: {condition}")
            time.sleep(0.01)

    def settle(self):
        """Returns once the program has taken every queued event and the page has painted."""
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0)));")

    def canvas(self, index=0):
        """The canvas's pixels as (width, height, RGB bytes)."""
        data = self.js(
            "const c = document.querySelectorAll('canvas.vx-canvas')[arguments[0]];"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "const rgb = new Uint8Array(c.width * c.height * 3);"
            "for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i+1]; rgb[j++] = d[i+2]; }"
            "let s = ''; for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));"
            "return [c.width, c.height, btoa(s)];", index)
        return data[0], data[1], base64.b64decode(data[2])

    def canvas_origin(self, index=0):
        """The canvas's top left corner in CSS pixels of the viewport, and its scale."""
        return self.js(
            "const c = document.querySelectorAll('canvas.vx-canvas')[arguments[0]];"
            "const r = c.getBoundingClientRect(); return [r.left, r.top, r.width / c.width];", index)

    def console(self):
        """Console messages since the last call, as (level, text)."""
        for entry in self.driver.get_log("browser"):
            self.messages.append((entry["level"], entry["message"]))
        errors = self.js("return window.__vxErrors || []")
        for text in errors:
            self.messages.append(("UNCAUGHT", text))
        self.js("window.__vxErrors = []")
        out, self.messages = self.messages, []
        return out

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
