// Push buttons on the page (beside web_buttons.cpp): button elements over their frame's canvas,
// placed at its scale and widened for a finger, and their face rendered for the program.

mergeInto(LibraryManager.library.$VX, {
  buttons: {},
  // The smallest side a target for a finger may have, in CSS pixels.
  TOUCH_TARGET: 44,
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
  }
});

var VexapegButtons = {
  web_create_button: function(button, hwnd, text, x, y, width, height, isDefault) {
    var f = VX.frames[hwnd];
    if (!f) return;
    var b = VX.el('button', 'vx-button' + (isDefault ? ' vx-default' : ''), f.controls);
    b.owner = f;
    b.type = 'button';
    b.textContent = VX.str(text);
    b.hidden = true;
    b.tabIndex = -1;
    VX.onActivate(b, function() { VX.push({{{ kButtonClick }}}, button); });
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
  }
};

autoAddDeps(VexapegButtons, '$VX');
mergeInto(LibraryManager.library, VexapegButtons);
