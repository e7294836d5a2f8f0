// Message boxes on the page (beside web_message_box.cpp): the text, the icon's sign and the
// buttons, answering with the id of the button pressed.

mergeInto(LibraryManager.library.$VX, {
  boxes: {},
  nextBox: 1
});

var VexapegMessageBox = {
  web_message_box_open: function(owner, text, caption, ids, texts, count, defaultIndex, escapeId, icon) {
    var number = VX.nextBox++;
    var answer = function(id) { VX.push({{{ kBoxAnswer }}}, 0, number, id); };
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
  }
};

autoAddDeps(VexapegMessageBox, '$VX');
mergeInto(LibraryManager.library, VexapegMessageBox);
