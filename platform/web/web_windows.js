// Top-level windows on the page (beside web_windows.cpp): the elements that stand for a frame
// (caption, menu bar, canvas), the pointer on its canvas and the capture, the frames' scale to
// fit the viewport, and the page-wide handlers (focus, resize, keys).

mergeInto(LibraryManager.library.$VX, {
  frames: {},
  // The one pointer (mouse, pen or finger) whose press the program has seen; others that
  // come while it is down are ignored, as a second mouse would be on Win32.
  pointer: null,
  captureHwnd: 0,
  coarse: false,
  // A point of the page as a client point of surface pixels, whatever the page's scale.
  clientPoint: function(frame, event) {
    var r = frame.canvas.getBoundingClientRect();
    var sx = r.width > 0 ? frame.canvas.width / r.width : 1;
    var sy = r.height > 0 ? frame.canvas.height / r.height : 1;
    return [Math.floor((event.clientX - r.left) * sx), Math.floor((event.clientY - r.top) * sy)];
  },
  mouse: function(frame, message, event) {
    var p = VX.clientPoint(frame, event);
    // What GetMessageExtraInfo gives for a finger and a pen, as a 32-bit signed number.
    var info = event.pointerType === 'touch' ? {{{ kTouchExtraInfo }}} | 0
             : event.pointerType === 'pen' ? {{{ kPenExtraInfo }}} | 0 : 0;
    VX.push({{{ kMouse }}}, frame.hwnd, message, p[0], p[1], info);
  },
  onPointerDown: function(frame, event) {
    if (event.button !== 0 || (VX.pointer && VX.pointer.id !== event.pointerId)) return;
    event.preventDefault();
    VX.closeMenus();
    VX.pointer = {id: event.pointerId, frame: frame, type: event.pointerType};
    if (VX.captureHwnd === frame.hwnd) VX.capture(frame);
    VX.mouse(frame, {{{ WM_LBUTTONDOWN }}}, event);
  },
  onPointerMove: function(frame, event) {
    if (VX.pointer && VX.pointer.id !== event.pointerId) return;
    if (!VX.pointer && event.pointerType !== 'mouse') return;
    VX.mouse(frame, {{{ WM_MOUSEMOVE }}}, event);
  },
  onPointerUp: function(frame, event) {
    if (event.button !== 0 || (VX.pointer && VX.pointer.id !== event.pointerId)) return;
    VX.pointer = null;
    VX.mouse(frame, {{{ WM_LBUTTONUP }}}, event);
  },
  // The browser took the pointer away (a scroll gesture, the page hidden): the program
  // loses its capture and the button counts as released there.
  onPointerCancel: function(frame, event) {
    if (!VX.pointer || VX.pointer.id !== event.pointerId) return;
    VX.pointer = null;
    VX.push({{{ kCaptureLost }}}, 0);
    VX.mouse(frame, {{{ WM_LBUTTONUP }}}, event);
  },
  onLostCapture: function(frame, event) {
    if (VX.pointer && VX.pointer.id === event.pointerId && VX.captureHwnd) VX.push({{{ kCaptureLost }}}, 0);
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
      VX.push({{{ kCaptureLost }}}, 0);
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
  }
});

var VexapegWindows = {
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
  web_capture_pointer: function(hwnd) {
    VX.captureHwnd = hwnd;
    if (hwnd) {
      var f = VX.frames[hwnd];
      if (f) VX.capture(f);
    } else {
      VX.release();
    }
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

autoAddDeps(VexapegWindows, '$VX');
mergeInto(LibraryManager.library, VexapegWindows);
