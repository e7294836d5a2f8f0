// The choice of the page's language and its texts: ?lang=xx when it names one the game speaks,
// else the first of the browser's languages that does, else English. The page's English is
// written in its HTML and, for what page.js shows, in the table below. Another language's
// table is its own file, texts-xx.js, fetched only when that language is chosen: its texts
// replace the elements marked data-text="key" (and the description), which stay hidden until
// then (page.css), so that no English shows before them. The document's lang follows the
// choice, and so does the game, which page.js tells through the environment the program reads
// its language from. 'help.touch' and 'help.keys' are the help line's two parts, of which the
// page shows the ones that suit the device, after the link 'help.link'.
'use strict';
const VexapegTexts = (function() {
  const languages = ['en', 'de', 'fr', 'es', 'it', 'pt', 'nl'];
  const tables = {
    en: {
      'ended': 'The game has ended. ',
      'playAgain': 'Play again',
      'openedAsFile': 'The game could not load: open it from a web server, not as a file.',
      'notLoaded': 'The game could not load.',
      'programMissing': 'The game could not load: its program (vexapeg.js) did not arrive. Reload the page to try again.',
    },
  };

  // The language of a language tag ("de-AT", "pt", "fr_CA") if the game speaks it, else null.
  function known(tag) {
    const primary = String(tag || '').toLowerCase().split(/[-_]/)[0];
    return languages.indexOf(primary) >= 0 ? primary : null;
  }

  const asked = new URLSearchParams(window.location.search).get('lang');
  const browserLanguages = navigator.languages && navigator.languages.length
    ? navigator.languages : [navigator.language];
  const lang = (asked !== null && known(asked)) || browserLanguages.map(known).find(Boolean) || 'en';

  // A language chosen by ?lang goes with the links from page to page.
  function keepChoice(doc) {
    if (asked === null || !known(asked)) return;
    for (const link of doc.querySelectorAll('a[href]')) {
      const href = link.getAttribute('href');
      if (/^[a-z]+:/i.test(href) || href.startsWith('#')) continue;
      link.setAttribute('href', href.split('?')[0] + '?lang=' + lang);
    }
  }

  function fill(doc, table) {
    // The texts are the site's own constants, markup and all.
    for (const element of doc.querySelectorAll('[data-text]')) {
      element.innerHTML = table[element.dataset.text];
    }
    const description = doc.querySelector('meta[name="description"]');
    if (description) description.setAttribute('content', table.description);
  }

  // Settles once the page shows its language's texts, or English if its table did not come.
  let shown;
  const ready = new Promise(function(resolve) { shown = resolve; });

  function apply(doc) {
    doc.documentElement.lang = lang;
    keepChoice(doc);
    if (lang === 'en') {
      shown();
      return;
    }
    const root = doc.documentElement;
    root.classList.add('vx-texts-pending');
    const script = doc.createElement('script');
    script.src = 'texts-' + lang + '.js';
    script.onload = function() {
      if (tables[lang]) fill(doc, tables[lang]);
      root.classList.remove('vx-texts-pending');
      shown();
    };
    script.onerror = function() {
      root.classList.remove('vx-texts-pending');
      shown();
    };
    doc.head.appendChild(script);
  }

  return {
    lang: lang,
    tables: tables,
    ready: ready,
    add: function(language, table) { tables[language] = table; },
    text: function(key) {
      const table = tables[lang] || tables.en;
      return table[key] !== undefined ? table[key] : tables.en[key];
    },
    apply: apply,
  };
})();
VexapegTexts.apply(document);
