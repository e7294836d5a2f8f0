// The page's side of the browser backend: the elements that stand for top-level windows
// (frame, caption, menu bar, canvas), push buttons, dialogs and message boxes, and the queue
// of what the user did. Handlers only queue events and wake the program; the program takes
// them on its own stack (web_take_event), so nothing here calls into it while it runs.
var VexapegLibrary = {
  $VX: {
    events: [],
    wake: null,
    frames: {},
    buttons: {},
    dialogs: {},
    boxes: {},
    nextBox: 1,
    // The one pointer (mouse, pen or finger) whose press the program has seen; others that
    // come while it is down are ignored, as a second mouse would be on Win32.
    pointer: null,
    captureHwnd: 0,
    menu: null,
    MF_GRAYED: 1,
    MF_DISABLED: 2,
    MF_CHECKED: 8,
    MF_POPUP: 0x10,
    MF_SEPARATOR: 0x800,
    WM_MOUSEMOVE: 0x200,
    WM_LBUTTONDOWN: 0x201,
    WM_LBUTTONUP: 0x202,
    KIND: {mouse: 1, menu: 2, button: 3, dialog: 4, box: 5, captureLost: 6, close: 7, key: 9},
    // What GetMessageExtraInfo gives for the mouse messages of a pen and of a finger, as
    // Windows marks them; 0 for the mouse.
    PEN_INFO: 0xFF515700 | 0,
    TOUCH_INFO: 0xFF515780 | 0,
    // The smallest side a target for a finger may have, in CSS pixels.
    TOUCH_TARGET: 44,
    coarse: false,

    root: function() {
      return Module['vexapegRoot'] || document.body;
    },
    // The program's strings are in code page 1252, one byte a character: Latin-1 but for
    // 0x80 .. 0x9F, which hold these (U+FFFD where 1252 defines nothing).
    HIGH_1252: [0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C,
                0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD,
                0x017E, 0x0178],
    str: function(ptr) {
      var s = '';
      for (var i = ptr; HEAPU8[i] !== 0; ++i) {
        var c = HEAPU8[i];
        s += String.fromCharCode(c >= 0x80 && c < 0xA0 ? VX.HIGH_1252[c - 0x80] : c);
      }
      return s;
    },
    push: function(kind, handle, a, b, c, d) {
      VX.events.push([kind, handle | 0, a | 0, b | 0, c | 0, d | 0]);
      var wake = VX.wake;
      if (wake) {
        VX.wake = null;
        wake();
      }
    },
    el: function(tag, className, parent) {
      var e = document.createElement(tag);
      if (className) e.className = className;
      if (parent) parent.appendChild(e);
      return e;
    },
    // A text with '&' marking the mnemonic, as a fragment with that letter underlined.
    mnemonicText: function(parent, text) {
      var plain = '';
      var key = '';
      for (var i = 0; i < text.length; ++i) {
        if (text[i] === '&' && i + 1 < text.length) {
          ++i;
          if (text[i] !== '&' && !key) {
            if (plain) parent.appendChild(document.createTextNode(plain));
            plain = '';
            key = text[i].toLowerCase();
            VX.el('u', null, parent).textContent = text[i];
            continue;
          }
        }
        plain += text[i];
      }
      if (plain) parent.appendChild(document.createTextNode(plain));
      return key;
    },
    // The program's RGBA pixels as an ImageData over its own memory, no copy: the canvas
    // takes them at once, before the memory can change.
    rgbaImage: function(ptr, width, height) {
      return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4), width, height);
    },
    imageUrl: function(ptr, width, height) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(VX.rgbaImage(ptr, width, height), 0, 0);
      return canvas.toDataURL();
    },
    // A point of the page as a client point of surface pixels, whatever the page's scale.
    clientPoint: function(frame, event) {
      var r = frame.canvas.getBoundingClientRect();
      var sx = r.width > 0 ? frame.canvas.width / r.width : 1;
      var sy = r.height > 0 ? frame.canvas.height / r.height : 1;
      return [Math.floor((event.clientX - r.left) * sx), Math.floor((event.clientY - r.top) * sy)];
    },
    mouse: function(frame, message, event) {
      var p = VX.clientPoint(frame, event);
      var info = event.pointerType === 'touch' ? VX.TOUCH_INFO : event.pointerType === 'pen' ? VX.PEN_INFO : 0;
      VX.push(VX.KIND.mouse, frame.hwnd, message, p[0], p[1], info);
    },
    onPointerDown: function(frame, event) {
      if (event.button !== 0 || (VX.pointer && VX.pointer.id !== event.pointerId)) return;
      event.preventDefault();
      VX.closeMenus();
      VX.pointer = {id: event.pointerId, frame: frame, type: event.pointerType};
      if (VX.captureHwnd === frame.hwnd) VX.capture(frame);
      VX.mouse(frame, VX.WM_LBUTTONDOWN, event);
    },
    onPointerMove: function(frame, event) {
      if (VX.pointer && VX.pointer.id !== event.pointerId) return;
      if (!VX.pointer && event.pointerType !== 'mouse') return;
      VX.mouse(frame, VX.WM_MOUSEMOVE, event);
    },
    onPointerUp: function(frame, event) {
      if (event.button !== 0 || (VX.pointer && VX.pointer.id !== event.pointerId)) return;
      VX.pointer = null;
      VX.mouse(frame, VX.WM_LBUTTONUP, event);
    },
    // The browser took the pointer away (a scroll gesture, the page hidden): the program
    // loses its capture and the button counts as released there.
    onPointerCancel: function(frame, event) {
      if (!VX.pointer || VX.pointer.id !== event.pointerId) return;
      VX.pointer = null;
      VX.push(VX.KIND.captureLost, 0);
      VX.mouse(frame, VX.WM_LBUTTONUP, event);
    },
    onLostCapture: function(frame, event) {
      if (VX.pointer && VX.pointer.id === event.pointerId && VX.captureHwnd) VX.push(VX.KIND.captureLost, 0);
    },
    capture: function(frame) {
      if (!VX.pointer || VX.pointer.frame !== frame) return;
      try {
        if (!frame.canvas.hasPointerCapture(VX.pointer.id)) frame.canvas.setPointerCapture(VX.pointer.id);
      } catch (e) {
        // The pointer is no longer active: its release is on its way.
      }
    },
    release: function() {
      if (!VX.pointer) return;
      var canvas = VX.pointer.frame.canvas;
      if (canvas.hasPointerCapture(VX.pointer.id)) canvas.releasePointerCapture(VX.pointer.id);
    },
    // The page lost the focus: whatever the program held with the mouse it loses.
    onBlur: function() {
      VX.closeMenus();
      if (VX.pointer) {
        VX.pointer = null;
        VX.push(VX.KIND.captureLost, 0);
      }
    },
    // The viewport less the padding around the game (which holds the safe-area insets of a
    // phone's notch and rounded corners), in CSS pixels.
    available: function() {
      var root = VX.root();
      var style = getComputedStyle(root.parentElement || root);
      var px = function(v) { return parseFloat(v) || 0; };
      return [document.documentElement.clientWidth - px(style.paddingLeft) - px(style.paddingRight),
              document.documentElement.clientHeight - px(style.paddingTop) - px(style.paddingBottom)];
    },
    // Scales the client areas of the shown frames down until frame, menu bar and client fit the
    // viewport, never up. Only the canvas and the push buttons' places scale: the menu bar,
    // the menus, the dialogs and the boxes keep their sizes, so that they stay readable and
    // big enough for a finger.
    fit: function() {
      VX.coarse = matchMedia('(pointer: coarse)').matches;
      var room = VX.available();
      for (var h in VX.frames) {
        var f = VX.frames[h];
        if (!f.slot.parentNode) continue;
        var w = f.canvas.width;
        var ht = f.canvas.height;
        var chromeW = f.frame.offsetWidth - f.frame.clientWidth;
        var chromeH = f.frame.offsetHeight - f.client.offsetHeight;
        var scale = 1;
        if (w > 0 && ht > 0) scale = Math.min(1, (room[0] - chromeW) / w, (room[1] - chromeH) / ht);
        if (!(scale > 0)) scale = 1;
        f.scale = scale;
        f.frame.style.setProperty('--vx-scale', scale);
        f.frame.style.width = (w * scale) + 'px';
        f.client.style.width = f.canvas.style.width = (w * scale) + 'px';
        f.client.style.height = f.canvas.style.height = (ht * scale) + 'px';
        f.slot.style.width = f.frame.offsetWidth + 'px';
        f.slot.style.height = f.frame.offsetHeight + 'px';
        for (var b in VX.buttons) if (VX.buttons[b].owner === f) VX.placeButton(VX.buttons[b]);
        for (var d in VX.dialogs) if (VX.dialogs[d].owner === f) VX.placeDialog(VX.dialogs[d]);
      }
    },
    // How far a target of `size` at `start` in a box of `limit` reaches out on each side so
    // that a finger finds it at least TOUCH_TARGET wide, staying inside the box; with a pixel
    // to spare, since edges are rounded to device pixels.
    reach: function(start, size, limit) {
      var more = VX.coarse ? Math.max(0, VX.TOUCH_TARGET + 1 - size) : 0;
      var before = Math.min(more / 2, start);
      var after = Math.min(more - before, Math.max(0, limit - start - size));
      before = Math.min(more - after, start);
      return [before, after];
    },
    // A push button at its window rectangle scaled as its frame's client area is, its target
    // widened for a finger.
    placeButton: function(b) {
      var s = b.owner.scale || 1;
      var r = b.rect;
      var x = r[0] * s, y = r[1] * s, w = r[2] * s, h = r[3] * s;
      b.style.left = x + 'px';
      b.style.top = y + 'px';
      b.style.width = w + 'px';
      b.style.height = h + 'px';
      var across = VX.reach(x, w, b.owner.canvas.width * s);
      var down = VX.reach(y, h, b.owner.canvas.height * s);
      b.style.setProperty('--vx-reach', -down[0] + 'px ' + -across[1] + 'px ' + -down[1] + 'px ' + -across[0] + 'px');
    },
    // A dialog where its template puts it over the owner's client area, at the client area's
    // scale, moved as little as it takes to lie inside the viewport. Its texts keep their size:
    // a dialog larger than the viewport (a small phone's) scrolls its body instead.
    placeDialog: function(d) {
      var s = d.owner.scale || 1;
      var w = document.documentElement.clientWidth;
      var h = document.documentElement.clientHeight;
      d.body.style.maxWidth = d.body.style.maxHeight = '';
      d.body.classList.remove('vx-scrolled');
      var chromeW = d.frame.offsetWidth - d.body.offsetWidth;
      var chromeH = d.frame.offsetHeight - d.body.offsetHeight;
      if (d.frame.offsetWidth > w || d.frame.offsetHeight > h) {
        d.body.classList.add('vx-scrolled');
        d.body.style.maxWidth = (w - chromeW) + 'px';
        d.body.style.maxHeight = (h - chromeH) + 'px';
      }
      d.frame.style.left = (d.at[0] * s) + 'px';
      d.frame.style.top = (d.at[1] * s) + 'px';
      var r = d.frame.getBoundingClientRect();
      var dx = Math.max(-r.left, Math.min(0, w - r.right));
      var dy = Math.max(-r.top, Math.min(0, h - r.bottom));
      d.frame.style.left = (d.at[0] * s + dx) + 'px';
      d.frame.style.top = (d.at[1] * s + dy) + 'px';
    },
    // The viewport changed under a finger or a pen (a phone turned round): the point under it
    // is no longer the one it pressed, so whatever it held ends as when the page loses the
    // focus. A mouse keeps its drag through a resize, as on the desktop.
    onResize: function() {
      if (VX.pointer && VX.pointer.type !== 'mouse') VX.onBlur();
      VX.fit();
    },
    installPageHandlers: function() {
      if (VX.pageHandlers) return;
      VX.pageHandlers = true;
      window.addEventListener('blur', VX.onBlur);
      window.addEventListener('resize', VX.onResize);
      matchMedia('(pointer: coarse)').addEventListener('change', VX.fit);
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) VX.onBlur();
      });
      // A press anywhere but on the bar or the open popup closes the menu; a press on an item
      // must leave it open for the item's own handler.
      document.addEventListener('pointerdown', function(event) {
        var m = VX.menu;
        if (m && !m.bar.contains(event.target) && !m.popup.contains(event.target)) VX.closeMenus();
      }, true);
      document.addEventListener('keydown', VX.onKeyDown, true);
      document.addEventListener('keyup', VX.onKeyUp, true);
    },

    // Menus: the bar's items, each popup with its items; Alt with a mnemonic opens a popup.
    buildBar: function(frame, items) {
      var bar = frame.menubar;
      bar.textContent = '';
      frame.menuTitles = [];
      items.forEach(function(item) {
        var title = VX.el('span', 'vx-menu-title', bar);
        item.key = VX.mnemonicText(title, item.text);
        item.element = title;
        frame.menuTitles.push(item);
        title.setAttribute('role', 'menuitem');
        if (item.state & VX.MF_POPUP) {
          title.setAttribute('aria-haspopup', 'menu');
          title.setAttribute('aria-expanded', 'false');
        }
        if (item.state & (VX.MF_GRAYED | VX.MF_DISABLED)) {
          title.classList.add('vx-grey');
          title.setAttribute('aria-disabled', 'true');
        }
        title.addEventListener('pointerdown', function(event) {
          event.preventDefault();
          if (VX.menu && VX.menu.item === item) VX.closeMenus();
          else VX.openMenu(frame, item);
        });
        title.addEventListener('pointerenter', function() {
          if (VX.menu && VX.menu.frame === frame && VX.menu.item !== item) VX.openMenu(frame, item);
        });
      });
    },
    openMenu: function(frame, item) {
      VX.closeMenus();
      if (!frame.enabled || (item.state & (VX.MF_GRAYED | VX.MF_DISABLED))) return;
      if (!(item.state & VX.MF_POPUP)) {
        VX.push(VX.KIND.menu, frame.hwnd, item.id);
        return;
      }
      // A menu opening takes the mouse from the window, as on Win32.
      if (VX.pointer || VX.captureHwnd) {
        VX.release();
        VX.pointer = null;
        VX.push(VX.KIND.captureLost, 0);
      }
      var popup = VX.el('div', 'vx-popup', frame.frame);
      popup.style.left = (item.element.offsetLeft + frame.menubar.offsetLeft) + 'px';
      popup.style.top = (frame.menubar.offsetTop + frame.menubar.offsetHeight) + 'px';
      popup.setAttribute('role', 'menu');
      popup.setAttribute('aria-label', item.element.textContent);
      item.element.classList.add('vx-open');
      item.element.setAttribute('aria-expanded', 'true');
      // Win32 lets any item take a check mark; a popup in which one has shown it is told to
      // assistive technology as a popup of check boxes.
      item.hasChecks = item.hasChecks || item.children.some(function(c) { return c.state & VX.MF_CHECKED; });
      var entries = [];
      item.children.forEach(function(child) {
        if (child.state & VX.MF_SEPARATOR) {
          VX.el('div', 'vx-separator', popup).setAttribute('role', 'separator');
          return;
        }
        var row = VX.el('div', 'vx-item', popup);
        var checked = !!(child.state & VX.MF_CHECKED);
        row.setAttribute('role', item.hasChecks ? 'menuitemcheckbox' : 'menuitem');
        if (item.hasChecks) row.setAttribute('aria-checked', String(checked));
        var mark = VX.el('span', 'vx-check', row);
        mark.textContent = checked ? '\u2713' : '';
        mark.setAttribute('aria-hidden', 'true');
        var label = VX.el('span', 'vx-label', row);
        var entry = {child: child, row: row, key: VX.mnemonicText(label, child.text)};
        var enabled = !(child.state & (VX.MF_GRAYED | VX.MF_DISABLED));
        if (!enabled) {
          row.classList.add('vx-grey');
          row.setAttribute('aria-disabled', 'true');
        }
        row.addEventListener('pointerenter', function() { VX.highlight(entries.indexOf(entry)); });
        VX.onActivate(row, function() { VX.choose(entry); });
        entries.push(entry);
      });
      VX.menu = {frame: frame, item: item, popup: popup, entries: entries, bar: frame.menubar, current: -1};
    },
    highlight: function(index) {
      var m = VX.menu;
      if (!m) return;
      m.entries.forEach(function(e, i) { e.row.classList.toggle('vx-current', i === index); });
      m.current = index;
    },
    choose: function(entry) {
      var m = VX.menu;
      if (!m || (entry.child.state & (VX.MF_GRAYED | VX.MF_DISABLED))) return;
      VX.closeMenus();
      VX.push(VX.KIND.menu, m.frame.hwnd, entry.child.id);
    },
    closeMenus: function() {
      var m = VX.menu;
      if (!m) return;
      VX.menu = null;
      m.popup.remove();
      m.item.element.classList.remove('vx-open');
      m.item.element.setAttribute('aria-expanded', 'false');
    },
    // Keys for the menus (Alt with a mnemonic, then the item's letter, arrows, Enter, Esc) and
    // for the open dialog or message box (Enter, Esc); the rest goes to the program.
    onKeyDown: function(event) {
      var m = VX.menu;
      if (m) {
        event.preventDefault();
        event.stopPropagation();
        VX.menuKey(m, event);
        return;
      }
      var modal = VX.topModal();
      if (modal) {
        if (modal.key(event)) {
          event.preventDefault();
          event.stopPropagation();
        }
        return;
      }
      if (event.altKey && event.key.length === 1) {
        var key = event.key.toLowerCase();
        for (var h in VX.frames) {
          var f = VX.frames[h];
          if (!f.slot.parentNode || !f.enabled || !f.menuTitles) continue;
          var item = f.menuTitles.find(function(t) { return t.key === key; });
          if (item) {
            event.preventDefault();
            VX.openMenu(f, item);
            return;
          }
        }
      }
      VX.keyToProgram(event, true);
    },
    onKeyUp: function(event) {
      if (VX.menu || VX.topModal()) return;
      VX.keyToProgram(event, false);
    },
    // Backspace, Space and the arrows: keys the page would scroll or go back with.
    PAGE_KEYS: [8, 32, 37, 38, 39, 40],
    // Win32's virtual-key codes of the named keys, by DOM key name.
    VK: {Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Alt: 18, Escape: 27, ' ': 32,
         PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
         ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46},
    // The top row gives '0'..'9' on every layout and with Shift, as on Windows, where the key
    // names what it types (& é " on AZERTY, ! @ # with Shift); the code names the key itself.
    virtualKey: function(event) {
      var numpad = /^Numpad([0-9])$/.exec(event.code || '');
      if (numpad && event.key === numpad[1]) return 0x60 + Number(numpad[1]);
      var digit = /^Digit([0-9])$/.exec(event.code || '');
      if (digit) return 0x30 + Number(digit[1]);
      if (/^F([1-9]|1[0-2])$/.test(event.key)) return 0x6F + Number(event.key.slice(1));
      if (event.key.length === 1 && /[a-z0-9]/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
      return VX.VK[event.key] || 0;
    },
    // A key of the page for the program's focused window: WM_KEYDOWN or WM_KEYUP (the system
    // kinds with Alt), then WM_CHAR for a character it typed (Latin-1, no Alt or Ctrl).
    keyToProgram: function(event, down) {
      var frame = null;
      for (var h in VX.frames) {
        var f = VX.frames[h];
        if (f.slot.parentNode && !f.slot.hidden && f.enabled) frame = f;
      }
      if (!frame) return;
      var vk = VX.virtualKey(event);
      var system = event.altKey;
      if (vk) {
        var message = down ? (system ? 0x104 : 0x100) : (system ? 0x105 : 0x101);
        VX.push(VX.KIND.key, frame.hwnd, message, vk, down && event.repeat ? 1 : 0);
      }
      if (down && !system && !event.ctrlKey && !event.metaKey) {
        var text = event.key === 'Enter' ? '\r' : event.key === 'Backspace' ? '\b' :
                   event.key === 'Escape' ? '\x1b' : event.key === 'Tab' ? '\t' : event.key;
        var code = text.length === 1 ? text.charCodeAt(0) : 0;
        if ((code >= 1 && code < 0x80) || (code >= 0xA0 && code <= 0xFF))
          VX.push(VX.KIND.key, frame.hwnd, 0x102, code, event.repeat ? 1 : 0);
      }
      // Keys the game may take (arrows, space, Backspace) must not scroll or leave the page;
      // every other key keeps what the browser does with it (Tab, Enter on a link, F5).
      if (VX.PAGE_KEYS.indexOf(vk) >= 0 && !event.ctrlKey && !event.metaKey) event.preventDefault();
    },
    menuKey: function(m, event) {
      var titles = m.frame.menuTitles;
      var at = titles.indexOf(m.item);
      // With nothing highlighted yet, Down goes to the first item and Up to the last.
      var step = function(d) {
        var n = m.entries.length;
        var from = m.current < 0 && d < 0 ? 0 : m.current;
        for (var i = 1; i <= n; ++i) {
          var k = (from + d * i + n * 2) % n;
          if (!(m.entries[k].child.state & (VX.MF_GRAYED | VX.MF_DISABLED))) return VX.highlight(k);
        }
      };
      switch (event.key) {
        case 'Escape': VX.closeMenus(); return;
        case 'ArrowDown': step(1); return;
        case 'ArrowUp': step(-1); return;
        case 'ArrowRight': VX.openMenu(m.frame, titles[(at + 1) % titles.length]); return;
        case 'ArrowLeft': VX.openMenu(m.frame, titles[(at + titles.length - 1) % titles.length]); return;
        case 'Enter': if (m.current >= 0) VX.choose(m.entries[m.current]); return;
        case 'Alt': return;
      }
      if (event.key.length !== 1) return;
      var key = event.key.toLowerCase();
      if (event.altKey) {
        var title = titles.find(function(t) { return t.key === key; });
        if (title) VX.openMenu(m.frame, title);
        return;
      }
      var entry = m.entries.find(function(e) { return e.key === key; });
      if (entry) VX.choose(entry);
    },
    topModal: function() {
      var best = null;
      for (var d in VX.dialogs) if (!best || VX.dialogs[d].order > best.order) best = VX.dialogs[d];
      for (var b in VX.boxes) if (!best || VX.boxes[b].order > best.order) best = VX.boxes[b];
      return best;
    },
    modalOrder: 0,
    // A frame with a caption (title, optional close box) and a body, for dialogs and boxes.
    modalFrame: function(className, caption, closeBox, onClose) {
      var frame = VX.el('div', 'vx-modal ' + className);
      var bar = VX.el('div', 'vx-caption', frame);
      var title = VX.el('span', 'vx-title', bar);
      title.textContent = caption;
      title.id = 'vx-caption-' + (VX.modalOrder + 1);
      frame.setAttribute('role', 'dialog');
      frame.setAttribute('aria-modal', 'true');
      frame.setAttribute('aria-labelledby', title.id);
      if (closeBox) {
        var close = VX.el('button', 'vx-close', bar);
        close.textContent = '\u00d7';
        close.setAttribute('aria-label', 'Close');
        VX.onActivate(close, onClose);
      }
      var body = VX.el('div', 'vx-body', frame);
      return {frame: frame, body: body};
    },
    // Calls fn for a click on the element, and for a finger or pen lifted where it went down
    // on it: Chromium does not always turn a tap right after a drag on the canvas into a
    // click, so a tap counts at its release and the click that may follow is not counted
    // twice.
    onActivate: function(element, fn) {
      var downId = null;
      var tappedAt = -1e9;
      element.addEventListener('pointerdown', function(e) {
        downId = e.pointerType === 'mouse' ? null : e.pointerId;
      });
      element.addEventListener('pointerup', function(e) {
        if (downId === null || e.pointerId !== downId) return;
        downId = null;
        var r = element.getBoundingClientRect();
        if (e.clientX < r.left || e.clientX >= r.right || e.clientY < r.top || e.clientY >= r.bottom) return;
        if (element.disabled) return;
        tappedAt = performance.now();
        fn();
      });
      element.addEventListener('click', function() {
        if (performance.now() - tappedAt < 800) return;
        fn();
      });
    },
    // Enter presses the focused button, else the default one, else gives `fallback`.
    enterTarget: function(body) {
      var focused = document.activeElement;
      if (focused && body.contains(focused) && focused.tagName === 'BUTTON') return focused;
      return body.querySelector('button.vx-default');
    }
  },

  web_create_frame: function(hwnd, title, captioned) {
    VX.installPageHandlers();
    var slot = VX.el('div', 'vx-slot');
    var frame = VX.el('div', 'vx-frame' + (captioned ? ' vx-captioned' : ''), slot);
    var f = {hwnd: hwnd, slot: slot, frame: frame, enabled: true, menuTitles: null};
    if (captioned) {
      var caption = VX.el('div', 'vx-caption', frame);
      f.icon = VX.el('img', 'vx-icon', caption);
      f.icon.alt = '';
      f.title = VX.el('span', 'vx-title', caption);
      f.title.textContent = VX.str(title);
    }
    f.menubar = VX.el('div', 'vx-menubar', frame);
    f.menubar.setAttribute('role', 'menubar');
    f.menubar.hidden = true;
    f.client = VX.el('div', 'vx-client', frame);
    f.canvas = VX.el('canvas', 'vx-canvas', f.client);
    f.canvas.width = 0;
    f.canvas.height = 0;
    // Push buttons lie in a layer clipped to the client area, as Win32 clips child windows.
    f.controls = VX.el('div', 'vx-controls', f.client);
    f.ctx = f.canvas.getContext('2d', {alpha: false});
    var c = f.canvas;
    c.addEventListener('pointerdown', function(e) { VX.onPointerDown(f, e); });
    c.addEventListener('pointermove', function(e) { VX.onPointerMove(f, e); });
    c.addEventListener('pointerup', function(e) { VX.onPointerUp(f, e); });
    c.addEventListener('pointercancel', function(e) { VX.onPointerCancel(f, e); });
    c.addEventListener('lostpointercapture', function(e) { VX.onLostCapture(f, e); });
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    VX.frames[hwnd] = f;
  },
  web_destroy_frame: function(hwnd) {
    var f = VX.frames[hwnd];
    if (!f) return;
    if (VX.menu && VX.menu.frame === f) VX.closeMenus();
    if (VX.pointer && VX.pointer.frame === f) VX.pointer = null;
    f.slot.remove();
    delete VX.frames[hwnd];
  },
  web_show_frame: function(hwnd, shown) {
    var f = VX.frames[hwnd];
    if (!f) return;
    if (shown && !f.slot.parentNode) VX.root().appendChild(f.slot);
    f.slot.hidden = !shown;
    VX.fit();
  },
  web_enable_frame: function(hwnd, enabled) {
    var f = VX.frames[hwnd];
    if (!f) return;
    f.enabled = !!enabled;
    f.frame.classList.toggle('vx-disabled', !enabled);
    if (!enabled && VX.menu && VX.menu.frame === f) VX.closeMenus();
  },
  web_set_client_size: function(hwnd, width, height) {
    var f = VX.frames[hwnd];
    if (!f) return;
    f.canvas.width = width;
    f.canvas.height = height;
    f.client.style.width = width + 'px';
    f.client.style.height = height + 'px';
    VX.fit();
  },
  web_put_pixels: function(hwnd, rgba, x, y, width, height) {
    var f = VX.frames[hwnd];
    if (f) f.ctx.putImageData(VX.rgbaImage(rgba, width, height), x, y);
  },
  web_set_frame_icon: function(hwnd, rgba, width, height) {
    var f = VX.frames[hwnd];
    if (f && f.icon) f.icon.src = VX.imageUrl(rgba, width, height);
  },
  web_menu_bar_begin: function(hwnd) {
    VX.building = {hwnd: hwnd, items: [], stack: []};
  },
  web_menu_bar_item: function(hwnd, depth, text, id, state) {
    var b = VX.building;
    if (!b || b.hwnd !== hwnd) return;
    var item = {text: VX.str(text), id: id >>> 0, state: state >>> 0, children: []};
    b.stack.length = depth;
    (depth === 0 ? b.items : b.stack[depth - 1].children).push(item);
    b.stack[depth] = item;
  },
  web_menu_bar_end: function(hwnd) {
    var f = VX.frames[hwnd];
    var b = VX.building;
    VX.building = null;
    if (!f) return;
    if (VX.menu && VX.menu.frame === f) VX.closeMenus();
    if (b && b.hwnd === hwnd) {
      VX.buildBar(f, b.items);
      f.menubar.hidden = false;
    } else {
      f.menubar.textContent = '';
      f.menuTitles = null;
      f.menubar.hidden = true;
    }
  },
  web_menu_item_state: function(hwnd, id, state) {
    var f = VX.frames[hwnd];
    if (!f || !f.menuTitles) return;
    var visit = function(items) {
      items.forEach(function(item) {
        if (item.id === (id >>> 0) && !(item.state & VX.MF_POPUP)) item.state = state >>> 0;
        visit(item.children);
      });
    };
    visit(f.menuTitles);
    // An open popup shows the new state at once.
    if (VX.menu && VX.menu.frame === f) {
      var item = VX.menu.item;
      VX.openMenu(f, item);
    }
  },
  web_close_menus: function() {
    VX.closeMenus();
  },
  web_create_button: function(button, hwnd, text, x, y, width, height, isDefault) {
    var f = VX.frames[hwnd];
    if (!f) return;
    var b = VX.el('button', 'vx-button' + (isDefault ? ' vx-default' : ''), f.controls);
    b.owner = f;
    b.type = 'button';
    b.textContent = VX.str(text);
    b.hidden = true;
    b.tabIndex = -1;
    VX.onActivate(b, function() { VX.push(VX.KIND.button, button); });
    // A press on the button never reaches the canvas below it.
    b.addEventListener('pointerdown', function(e) { e.stopPropagation(); VX.closeMenus(); });
    VX.buttons[button] = b;
    _web_move_button(button, x, y, width, height);
  },
  web_create_button__deps: ['web_move_button'],
  web_show_button: function(button, shown) {
    var b = VX.buttons[button];
    if (b) b.hidden = !shown;
  },
  web_move_button: function(button, x, y, width, height) {
    var b = VX.buttons[button];
    if (!b) return;
    b.rect = [x, y, width, height];
    VX.placeButton(b);
  },
  web_destroy_button: function(button) {
    var b = VX.buttons[button];
    if (b) b.remove();
    delete VX.buttons[button];
  },
  // The face the stylesheet gives a button, drawn the same way: face colour, a one-pixel
  // border, the text centred in the page's dialog font.
  web_render_button_face: function(button, rgba, width, height) {
    var b = VX.buttons[button];
    var text = b ? b.textContent : '';
    // Every frame prints the face: render it once for each text and size.
    var key = text + '\n' + width + 'x' + height;
    if (!b || b.faceKey !== key) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var ctx = canvas.getContext('2d', {willReadFrequently: true});
      ctx.fillStyle = '#e1e1e1';
      ctx.fillRect(0, 0, width, height);
      ctx.strokeStyle = '#adadad';
      ctx.lineWidth = 1;
      ctx.strokeRect(0.5, 0.5, width - 1, height - 1);
      ctx.fillStyle = '#000000';
      ctx.font = '13px VexapegSans, sans-serif';
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.fillText(text, width / 2, height / 2);
      var face = ctx.getImageData(0, 0, width, height).data;
      if (!b) {
        HEAPU8.set(face, rgba);
        return;
      }
      b.face = face;
      b.faceKey = key;
    }
    HEAPU8.set(b.face, rgba);
  },
  web_capture_pointer: function(hwnd) {
    VX.captureHwnd = hwnd;
    if (hwnd) {
      var f = VX.frames[hwnd];
      if (f) VX.capture(f);
    } else {
      VX.release();
    }
  },
  web_dialog_begin: function(dialog, owner, caption, x, y, width, height, closeBox) {
    var d = VX.modalFrame('vx-dialog', VX.str(caption), closeBox, function() {
      VX.push(VX.KIND.close, dialog);
    });
    d.order = ++VX.modalOrder;
    d.body.style.width = width + 'px';
    d.body.style.height = height + 'px';
    // The template's position counts from the owner's client area.
    var f = VX.frames[owner];
    (f ? f.client : VX.root()).appendChild(d.frame);
    d.owner = f || {};
    d.at = [x, y];
    VX.placeDialog(d);
    d.key = function(event) {
      if (event.key === 'Enter') {
        var target = VX.enterTarget(d.body);
        if (!target) VX.push(VX.KIND.dialog, dialog, 1);
        else if (!target.disabled) target.click();
        return true;
      }
      if (event.key === 'Escape') {
        VX.push(VX.KIND.dialog, dialog, 2);
        return true;
      }
      return false;
    };
    VX.dialogs[dialog] = d;
  },
  web_dialog_button: function(dialog, id, text, x, y, width, height, isDefault, visible, enabled) {
    var d = VX.dialogs[dialog];
    if (!d) return;
    var b = VX.el('button', 'vx-control vx-push' + (isDefault ? ' vx-default' : ''), d.body);
    b.type = 'button';
    b.textContent = VX.str(text);
    b.dataset.id = id;
    b.hidden = !visible;
    b.disabled = !enabled;
    b.style.left = x + 'px';
    b.style.top = y + 'px';
    b.style.width = width + 'px';
    b.style.height = height + 'px';
    VX.onActivate(b, function() { VX.push(VX.KIND.dialog, dialog, id); });
  },
  web_dialog_static: function(dialog, text, align, x, y, width, height, visible) {
    var d = VX.dialogs[dialog];
    if (!d) return;
    var s = VX.el('div', 'vx-control vx-static', d.body);
    s.textContent = VX.str(text);
    s.hidden = !visible;
    s.style.textAlign = ['left', 'center', 'right'][align] || 'left';
    s.style.left = x + 'px';
    s.style.top = y + 'px';
    s.style.width = width + 'px';
    s.style.height = height + 'px';
  },
  web_dialog_icon: function(dialog, rgba, size, x, y, visible) {
    var d = VX.dialogs[dialog];
    if (!d) return;
    var img = VX.el('img', 'vx-control vx-dialog-icon', d.body);
    img.alt = '';
    img.src = VX.imageUrl(rgba, size, size);
    img.hidden = !visible;
    img.style.left = x + 'px';
    img.style.top = y + 'px';
  },
  web_dialog_end: function(dialog) {
    var d = VX.dialogs[dialog];
    if (!d) return;
    VX.placeDialog(d);
    var first = d.body.querySelector('button.vx-default') || d.body.querySelector('button');
    if (first) first.focus();
  },
  web_dialog_close: function(dialog) {
    var d = VX.dialogs[dialog];
    if (d) d.frame.remove();
    delete VX.dialogs[dialog];
  },
  web_message_box_open: function(owner, text, caption, ids, texts, count, defaultIndex, escapeId, icon) {
    var number = VX.nextBox++;
    var answer = function(id) { VX.push(VX.KIND.box, 0, number, id); };
    var box = VX.modalFrame('vx-box', VX.str(caption), escapeId !== 0, function() { answer(escapeId); });
    box.order = ++VX.modalOrder;
    var top = VX.el('div', 'vx-box-top', box.body);
    if (icon) {
      var sign = VX.el('span', 'vx-box-icon vx-box-icon-' + icon, top);
      sign.textContent = ['', '\u2716', '?', '!', 'i'][icon];
      sign.setAttribute('aria-hidden', 'true');
    }
    var message = VX.el('div', 'vx-box-text', top);
    message.textContent = VX.str(text);
    message.id = 'vx-box-text-' + number;
    box.frame.setAttribute('role', 'alertdialog');
    box.frame.setAttribute('aria-describedby', message.id);
    // A box without a caption is named by its text.
    if (!VX.str(caption)) box.frame.setAttribute('aria-labelledby', message.id);
    var row = VX.el('div', 'vx-box-buttons', box.body);
    var focus = null;
    for (var i = 0; i < count; ++i) {
      (function(id, label, isDefault) {
        var b = VX.el('button', 'vx-push' + (isDefault ? ' vx-default' : ''), row);
        b.type = 'button';
        b.dataset.id = id;
        VX.mnemonicText(b, label);
        VX.onActivate(b, function() { answer(id); });
        if (isDefault) focus = b;
      })(HEAP32[(ids >> 2) + i], VX.str(HEAP32[(texts >> 2) + i]), i === defaultIndex);
    }
    box.key = function(event) {
      if (event.key === 'Enter') {
        var target = VX.enterTarget(box.body);
        if (target) target.click();
        return true;
      }
      if (event.key === 'Escape') {
        if (escapeId) answer(escapeId);
        return true;
      }
      return false;
    };
    VX.root().appendChild(box.frame);
    if (focus) focus.focus();
    VX.boxes[number] = box;
    return number;
  },
  web_message_box_close: function(number) {
    var box = VX.boxes[number];
    if (box) box.frame.remove();
    delete VX.boxes[number];
  },
  web_take_event: function(fields) {
    var e = VX.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = e[i];
    return 1;
  },
#if ASYNCIFY
  web_wait_for_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      VX.wake = wakeUp;
    });
  },
  web_wait_for_event__deps: ['$Asyncify'],
#else
  // A build without ASYNCIFY (made only to measure what it costs) cannot wait.
  web_wait_for_event: function() {
    abort('vexapeg: built without ASYNCIFY, the program cannot wait for input');
  },
#endif
  web_program_ended: function(code) {
    if (Module['vexapegEnded']) Module['vexapegEnded'](code);
  },
  // Reported at once, and again with the time of the next animation frame, which a page in a
  // background tab may never get.
  web_first_frame_shown: function() {
    var shown = performance.now();
    var report = Module['vexapegFirstFrame'];
    if (!report) return;
    report(shown, null);
    requestAnimationFrame(function() { report(shown, performance.now()); });
  }
};

autoAddDeps(VexapegLibrary, '$VX');
mergeInto(LibraryManager.library, VexapegLibrary);
