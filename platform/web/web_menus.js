// Menu bars on the page (beside web_menus.cpp): the bar built from the items the program
// sends, its popups opened by pointer or by Alt with a mnemonic, and their keys.

mergeInto(LibraryManager.library.$VX, {
  menu: null,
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
      if (item.state & {{{ MF_POPUP }}}) {
        title.setAttribute('aria-haspopup', 'menu');
        title.setAttribute('aria-expanded', 'false');
      }
      if (item.state & ({{{ MF_GRAYED }}} | {{{ MF_DISABLED }}})) {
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
    if (!frame.enabled || (item.state & ({{{ MF_GRAYED }}} | {{{ MF_DISABLED }}}))) return;
    if (!(item.state & {{{ MF_POPUP }}})) {
      VX.push({{{ kMenuCommand }}}, frame.hwnd, item.id);
      return;
    }
    // A menu opening takes the mouse from the window, as on Win32.
    if (VX.pointer || VX.captureHwnd) {
      VX.release();
      VX.pointer = null;
      VX.push({{{ kCaptureLost }}}, 0);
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
    item.hasChecks = item.hasChecks || item.children.some(function(c) { return c.state & {{{ MF_CHECKED }}}; });
    var entries = [];
    item.children.forEach(function(child) {
      if (child.state & {{{ MF_SEPARATOR }}}) {
        VX.el('div', 'vx-separator', popup).setAttribute('role', 'separator');
        return;
      }
      var row = VX.el('div', 'vx-item', popup);
      var checked = !!(child.state & {{{ MF_CHECKED }}});
      row.setAttribute('role', item.hasChecks ? 'menuitemcheckbox' : 'menuitem');
      if (item.hasChecks) row.setAttribute('aria-checked', String(checked));
      var mark = VX.el('span', 'vx-check', row);
      mark.textContent = checked ? '\u2713' : '';
      mark.setAttribute('aria-hidden', 'true');
      var label = VX.el('span', 'vx-label', row);
      var entry = {child: child, row: row, key: VX.mnemonicText(label, child.text)};
      var enabled = !(child.state & ({{{ MF_GRAYED }}} | {{{ MF_DISABLED }}}));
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
    if (!m || (entry.child.state & ({{{ MF_GRAYED }}} | {{{ MF_DISABLED }}}))) return;
    VX.closeMenus();
    VX.push({{{ kMenuCommand }}}, m.frame.hwnd, entry.child.id);
  },
  closeMenus: function() {
    var m = VX.menu;
    if (!m) return;
    VX.menu = null;
    m.popup.remove();
    m.item.element.classList.remove('vx-open');
    m.item.element.setAttribute('aria-expanded', 'false');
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
        if (!(m.entries[k].child.state & ({{{ MF_GRAYED }}} | {{{ MF_DISABLED }}}))) return VX.highlight(k);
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
  }
});

var VexapegMenus = {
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
        if (item.id === (id >>> 0) && !(item.state & {{{ MF_POPUP }}})) item.state = state >>> 0;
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
  }
};

autoAddDeps(VexapegMenus, '$VX');
mergeInto(LibraryManager.library, VexapegMenus);
