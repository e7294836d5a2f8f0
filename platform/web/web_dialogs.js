// Modal dialogs on the page (beside web_dialogs.cpp): a frame with the template's push buttons,
// static texts and icons, placed over the owner's client area; Enter and Esc answer.

mergeInto(LibraryManager.library.$VX, {
  dialogs: {},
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
  }
});

var VexapegDialogs = {
  web_dialog_begin: function(dialog, owner, caption, x, y, width, height, closeBox) {
    var d = VX.modalFrame('vx-dialog', VX.str(caption), closeBox, function() {
      VX.push({{{ kCloseRequest }}}, dialog);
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
        if (!target) VX.push({{{ kDialogCommand }}}, dialog, {{{ IDOK }}});
        else if (!target.disabled) target.click();
        return true;
      }
      if (event.key === 'Escape') {
        VX.push({{{ kDialogCommand }}}, dialog, {{{ IDCANCEL }}});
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
    VX.onActivate(b, function() { VX.push({{{ kDialogCommand }}}, dialog, id); });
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
  }
};

autoAddDeps(VexapegDialogs, '$VX');
mergeInto(LibraryManager.library, VexapegDialogs);
