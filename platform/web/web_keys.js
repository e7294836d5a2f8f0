// The keyboard on the page: keys for an open menu or modal go to it, Alt with a mnemonic opens a
// menu, and the rest goes to the program's focused window as WM_KEYDOWN, WM_KEYUP and WM_CHAR
// (the program takes them in web_backend.cpp).

mergeInto(LibraryManager.library.$VX, {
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
  PAGE_KEYS: [{{{ VK_BACK }}}, {{{ VK_SPACE }}}, {{{ VK_LEFT }}}, {{{ VK_UP }}}, {{{ VK_RIGHT }}},
              {{{ VK_DOWN }}}],
  // Win32's virtual-key codes of the named keys, by DOM key name.
  VK: {Backspace: {{{ VK_BACK }}}, Tab: {{{ VK_TAB }}}, Enter: {{{ VK_RETURN }}},
       Shift: {{{ VK_SHIFT }}}, Control: {{{ VK_CONTROL }}}, Alt: {{{ VK_MENU }}},
       Escape: {{{ VK_ESCAPE }}}, ' ': {{{ VK_SPACE }}}, PageUp: {{{ VK_PRIOR }}},
       PageDown: {{{ VK_NEXT }}}, End: {{{ VK_END }}}, Home: {{{ VK_HOME }}},
       ArrowLeft: {{{ VK_LEFT }}}, ArrowUp: {{{ VK_UP }}}, ArrowRight: {{{ VK_RIGHT }}},
       ArrowDown: {{{ VK_DOWN }}}, Insert: {{{ VK_INSERT }}}, Delete: {{{ VK_DELETE }}} },
  // The top row gives '0'..'9' on every layout and with Shift, as on Windows, where the key
  // names what it types (& é " on AZERTY, ! @ # with Shift); the code names the key itself.
  virtualKey: function(event) {
    var numpad = /^Numpad([0-9])$/.exec(event.code || '');
    if (numpad && event.key === numpad[1]) return {{{ VK_NUMPAD0 }}} + Number(numpad[1]);
    var digit = /^Digit([0-9])$/.exec(event.code || '');
    if (digit) return 0x30 + Number(digit[1]);
    if (/^F([1-9]|1[0-2])$/.test(event.key)) return {{{ VK_F1 }}} - 1 + Number(event.key.slice(1));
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
      var message = down ? (system ? {{{ WM_SYSKEYDOWN }}} : {{{ WM_KEYDOWN }}})
                         : (system ? {{{ WM_SYSKEYUP }}} : {{{ WM_KEYUP }}});
      VX.push({{{ kKey }}}, frame.hwnd, message, vk, down && event.repeat ? 1 : 0);
    }
    if (down && !system && !event.ctrlKey && !event.metaKey) {
      var text = event.key === 'Enter' ? '\r' : event.key === 'Backspace' ? '\b' :
                 event.key === 'Escape' ? '\x1b' : event.key === 'Tab' ? '\t' : event.key;
      var code = text.length === 1 ? text.charCodeAt(0) : 0;
      if ((code >= 1 && code < 0x80) || (code >= 0xA0 && code <= 0xFF))
        VX.push({{{ kKey }}}, frame.hwnd, {{{ WM_CHAR }}}, code, event.repeat ? 1 : 0);
    }
    // Keys the game may take (arrows, space, Backspace) must not scroll or leave the page;
    // every other key keeps what the browser does with it (Tab, Enter on a link, F5).
    if (VX.PAGE_KEYS.indexOf(vk) >= 0 && !event.ctrlKey && !event.metaKey) event.preventDefault();
  }
});
