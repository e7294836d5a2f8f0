// The page's side of the browser backend, in one file per family as its C++ is split: this one
// (beside web_backend.cpp and web_main.cpp) holds the namespace VX that the others add to, the
// queue of what the user did, the program's wait and end, and the helpers several families
// use. Handlers only queue events and wake the program; the program takes them on its own
// stack (web_take_event), so nothing here calls into it while it runs. The build links
// web_backend.js first.

var VexapegBackend = {
  $VX: {
    events: [],
    wake: null,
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
  }
};

autoAddDeps(VexapegBackend, '$VX');
mergeInto(LibraryManager.library, VexapegBackend);
