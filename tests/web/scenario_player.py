"""Plays a scenario steps file (tests/e2e/README.md) in the browser with real input through
the DevTools protocol: the mouse with Input.dispatchMouseEvent, or a finger with
Input.dispatchTouchEvent, keys with Input.dispatchKeyEvent (xdotool's spelling, modifiers
included), and message boxes and dialogs answered with a click on their OK button. Each shot
is the canvas read back, written as shots/NAME.png under the output folder with the list of
shots in shots.txt, as tests/e2e/scenario.sh writes them."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import parity_compare  # noqa: E402

# Modifier bits of Input.dispatchKeyEvent.
MODIFIERS = {"alt": 1, "ctrl": 2, "control": 2, "super": 4, "meta": 4, "shift": 8}
# xdotool key names as DOM key, code and Windows virtual-key code.
NAMED_KEYS = {
    "Return": ("Enter", "Enter", 13), "KP_Enter": ("Enter", "NumpadEnter", 13),
    "Escape": ("Escape", "Escape", 27), "BackSpace": ("Backspace", "Backspace", 8),
    "Tab": ("Tab", "Tab", 9), "space": (" ", "Space", 32), "Delete": ("Delete", "Delete", 46),
    "Left": ("ArrowLeft", "ArrowLeft", 37), "Up": ("ArrowUp", "ArrowUp", 38),
    "Right": ("ArrowRight", "ArrowRight", 39), "Down": ("ArrowDown", "ArrowDown", 40),
    "Home": ("Home", "Home", 36), "End": ("End", "End", 35),
}
MODIFIER_KEYS = {1: ("Alt", "AltLeft", 18), 2: ("Control", "ControlLeft", 17),
                 4: ("Meta", "MetaLeft", 91), 8: ("Shift", "ShiftLeft", 16)}
# What the top row's keys 1 to 0 type unshifted, by layout.
TOP_ROWS = {"us": "1234567890", "azerty": "&é\"'(-è_çà"}


def read_steps(path):
    steps = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if words:
                steps.append((number, words))
    return steps


def key_parts(name, layout="us"):
    """DOM key, code, virtual-key code and the text it types, for one xdotool key name, a
    digit being the top row's key that the layout types it with."""
    if name in NAMED_KEYS:
        key, code, vk = NAMED_KEYS[name]
        return key, code, vk, "\r" if key == "Enter" else (" " if key == " " else "")
    if name.startswith("KP_") and len(name) == 4 and name[3].isdigit():
        return name[3], "Numpad" + name[3], 96 + int(name[3]), name[3]
    if len(name) == 1 and name.isalpha():
        return name, "Key" + name.upper(), ord(name.upper()), name
    if len(name) == 1 and name.isdigit():
        typed = TOP_ROWS[layout]["1234567890".index(name)]
        return typed, "Digit" + name, ord(name), typed
    raise ValueError(f"no key named {name}")


class Player:
    """Input to the page's first canvas, in its client coordinates: the mouse, a finger (touch)
    or a pen, whose hovering moves the page ignores as a finger's."""

    def __init__(self, browser, touch=False, layout="us", pen=False):
        self.browser = browser
        self.touch = touch
        self.layout = layout
        self.pen = pen
        self.down = False

    def point(self, x, y):
        left, top, scale = self.browser.canvas_origin()
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def mouse(self, kind, x, y):
        px, py = self.point(x, y)
        if self.touch:
            touch_kind = {"mousePressed": "touchStart", "mouseMoved": "touchMove",
                          "mouseReleased": "touchEnd"}[kind]
            if touch_kind == "touchMove" and not self.down:
                return  # a finger does not hover
            points = [] if touch_kind == "touchEnd" else [{"x": px, "y": py, "id": 1}]
            self.browser.cdp("Input.dispatchTouchEvent", {"type": touch_kind, "touchPoints": points})
        else:
            params = {"type": kind, "x": px, "y": py, "button": "left",
                      "buttons": 1 if (self.down or kind == "mousePressed") and kind != "mouseReleased" else 0}
            if kind != "mouseMoved":
                params["clickCount"] = 1
            else:
                params["button"] = "left" if self.down else "none"
            if self.pen:
                params["pointerType"] = "pen"
            self.browser.cdp("Input.dispatchMouseEvent", params)
        self.down = kind == "mousePressed" or (self.down and kind == "mouseMoved")

    def page_click(self, selector):
        """A click (or a finger's tap) at the middle of the first element that matches."""
        rect = self.browser.js(
            "const e = document.querySelector(arguments[0]); if (!e) return null;"
            "const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
            selector)
        if rect is None:
            raise AssertionError(f"nothing on the page matches {selector}")
        if self.touch:
            for kind, points in (("touchStart", [{"x": rect[0], "y": rect[1], "id": 1}]), ("touchEnd", [])):
                self.browser.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            return
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.cdp("Input.dispatchMouseEvent", {"type": kind, "x": rect[0], "y": rect[1],
                                                          "button": "left", "clickCount": 1})

    def key(self, keys):
        *mods, name = keys.split("+")
        bits = 0
        for m in mods:
            bits |= MODIFIERS[m.lower()]
        key, code, vk, text = key_parts(name, self.layout)
        held = 0
        for bit, (mkey, mcode, mvk) in MODIFIER_KEYS.items():
            if bits & bit:
                held |= bit
                self.browser.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": mkey, "code": mcode,
                                                            "windowsVirtualKeyCode": mvk, "modifiers": held})
        down = {"type": "keyDown" if text and not bits & 7 else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "modifiers": bits}
        if text and not bits & 7:
            down["text"] = text
        self.browser.cdp("Input.dispatchKeyEvent", down)
        self.browser.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                    "windowsVirtualKeyCode": vk, "modifiers": bits})
        for bit, (mkey, mcode, mvk) in reversed(list(MODIFIER_KEYS.items())):
            if bits & bit:
                held &= ~bit
                self.browser.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": mkey, "code": mcode,
                                                            "windowsVirtualKeyCode": mvk, "modifiers": held})

    def drag(self, x1, y1, x2, y2):
        self.mouse("mousePressed", x1, y1)
        for i in range(1, 5):
            self.mouse("mouseMoved", x1 + (x2 - x1) * i // 5, y1 + (y2 - y1) * i // 5)
        self.mouse("mouseMoved", x2, y2)
        self.mouse("mouseReleased", x2, y2)

    def play(self, steps, out_dir, on_shot=None):
        """Plays the steps, writing each shot and calling on_shot(name) after it; returns the
        shot names in order."""
        shots = []
        os.makedirs(os.path.join(out_dir, "shots"), exist_ok=True)
        for number, words in steps:
            kind, args = words[0], words[1:]
            try:
                nums = [int(a) for a in args] if kind in ("press", "move", "release", "drag", "click") else []
                if kind == "press":
                    self.mouse("mousePressed", *nums)
                elif kind == "move":
                    self.mouse("mouseMoved", *nums)
                elif kind == "release":
                    self.mouse("mouseReleased", *nums)
                elif kind == "drag":
                    self.drag(*nums)
                elif kind == "click":
                    self.mouse("mousePressed", *nums)
                    self.mouse("mouseReleased", *nums)
                elif kind == "key":
                    self.key(args[0])
                elif kind == "box" and args == ["ok"]:
                    self.page_click(".vx-box button[data-id='1']")
                elif kind == "dialog" and args == ["ok"]:
                    self.page_click(".vx-dialog button[data-id='1']")
                elif kind == "dialog" and args == ["cancel"]:
                    self.key("Escape")
                elif kind == "shot":
                    self.browser.settle()
                    width, height, rgb = self.browser.canvas()
                    parity_compare.write_png(os.path.join(out_dir, "shots", args[0] + ".png"),
                                             parity_compare.Picture(width, height, rgb))
                    shots.append(args[0])
                    if on_shot:
                        on_shot(args[0])
                else:
                    raise ValueError(f"unknown step {' '.join(words)}")
            except (ValueError, TypeError, KeyError) as e:
                raise AssertionError(f"step at line {number}: {e}")
            self.browser.settle()
        with open(os.path.join(out_dir, "shots.txt"), "w") as f:
            f.write("".join(name + "\n" for name in shots))
        return shots


class TapPlayer(Player):
    """Plays a keyboard scenario with a finger's taps alone: a colour key taps that colour in
    the palette, Backspace the peg in the rightmost filled hole of the active row, R the
    "Random" button, Alt with a menu's letter and then an item's letter the menu's title and
    the item. To know where Backspace taps it follows the active row as the game moves it for
    these keys (the code set or drawn, a row filled, a new game after the box). Pointer steps
    (a press that slides off a button and clicks nothing) are left out: a finger that only
    taps makes none."""

    def __init__(self, browser):
        super().__init__(browser, touch=True)
        self.row, self.holes, self.menu_open = -1, [0, 0, 0, 0], False

    def tap(self, x, y):
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def tap_element(self, script, what):
        """A tap at the middle of the element that the script returns."""
        rect = self.browser.js("const e = (function() {" + script + "})(); if (!e) return null;"
                               "const r = e.getBoundingClientRect();"
                               "return [r.left + r.width / 2, r.top + r.height / 2];")
        if rect is None:
            raise AssertionError(f"nothing on the page to tap for {what}")
        for kind, points in (("touchStart", [{"x": rect[0], "y": rect[1], "id": 1}]), ("touchEnd", [])):
            self.browser.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def page_click(self, selector):
        if selector.startswith(".vx-box"):
            self.row, self.holes = -1, [0, 0, 0, 0]  # the new game after the box
        super().page_click(selector)

    def next_row(self):
        self.row, self.holes = self.row + 1, [0, 0, 0, 0]

    def key(self, keys):
        *mods, name = keys.split("+")
        by_letter = ("return [...document.querySelectorAll(%r)].find(e => "
                     "(e.querySelector('u') || {}).textContent.toLowerCase() === %r);")
        if mods == ["alt"]:
            self.tap_element(by_letter % (".vx-menu-title", name), keys)
            self.browser.wait_for("document.querySelector('.vx-popup')", 5)
            self.menu_open = True
        elif self.menu_open:
            self.tap_element(by_letter % (".vx-popup .vx-item", name), keys)
            self.menu_open = False
        elif name == "BackSpace":
            hole = max(q for q in range(4) if self.holes[q])
            self.holes[hole] = 0
            if self.row < 0:
                self.tap(385 + 50 * hole, 20)
            else:
                self.tap(90 + 50 * hole, 70 + 40 * self.row)
        elif name.lower() == "r":
            self.tap_element("return document.querySelector('.vx-button');", keys)
            self.next_row()
        else:
            color = int(name[-1])
            self.tap(36, 70 + 40 * (color - 1))
            if color not in self.holes and 0 in self.holes:
                self.holes[self.holes.index(0)] = color
                if 0 not in self.holes:
                    self.next_row()

    def play(self, steps, out_dir, on_shot=None):
        taps = [(n, w) for n, w in steps if w[0] not in ("press", "move", "release", "drag", "click")]
        return super().play(taps, out_dir, on_shot)
