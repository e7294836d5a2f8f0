// Starts the game on the page: the tick count fixed by ?tick=N (for repeatable runs, as
// VEXAPEG_TICK_COUNT on the desktop), the page's language (texts.js) for the game too, the
// first frame's time kept for measurements, the page's own status line (which says so when
// the game cannot load), and the service worker that keeps the site for offline play.
'use strict';
(function() {
  // The texts this script shows, in the page's language once its table has come (texts.js).
  const say = function(write) {
    VexapegTexts.ready.then(function() { write(VexapegTexts.text); });
  };
  const status = document.getElementById('vx-status');
  const params = new URLSearchParams(window.location.search);
  const tick = params.get('tick');
  window.vexapegPage = {firstFrame: null, ended: null};

  // vexapeg.js, which defines Vexapeg, runs before this script; a failed load leaves nothing.
  if (typeof Vexapeg !== 'function') {
    say(function(text) {
      status.hidden = false;
      status.textContent = text('programMissing');
    });
    return;
  }

  // The game starts once the page has shown its own text, so that the program's download never
  // holds up the page's first paint; a page that paints nothing yet (a tab opened in the
  // background) starts it a little later all the same.
  let started = false;
  const start = function() {
    if (started) return;
    started = true;
    startGame();
  };
  if ('PerformanceObserver' in window &&
      (PerformanceObserver.supportedEntryTypes || []).indexOf('paint') >= 0) {
    new PerformanceObserver(function(list, observer) {
      observer.disconnect();
      start();
    }).observe({type: 'paint', buffered: true});
  }
  setTimeout(start, 250);

  function startGame() {
    Vexapeg({
      vexapegRoot: document.getElementById('vexapeg'),
      // A page in English loads the program with the English resources alone, any other page
      // the one with every language (cmake/platform_web.cmake).
      locateFile: function(path, folder) {
        const everyLanguage = path === 'vexapeg.wasm' && VexapegTexts.lang !== 'en';
        return folder + (everyLanguage ? 'vexapeg-languages.wasm' : path);
      },
      preRun: [function(module) {
        if (tick !== null) module.ENV.VEXAPEG_TICK_COUNT = tick;
        // The program takes its language from the locale variables, LC_ALL first.
        module.ENV.LC_ALL = VexapegTexts.lang;
      }],
      print: function(text) { console.log(text); },
      printErr: function(text) { console.warn(text); },
      vexapegFirstFrame: function(presented, painted) {
        window.vexapegPage.firstFrame = {presented: presented, painted: painted};
        if (painted !== null) return;
        status.textContent = '';
        status.hidden = true;
      },
      vexapegEnded: function(code) {
        window.vexapegPage.ended = code;
        say(function(text) {
          status.hidden = false;
          status.textContent = text('ended');
          const again = document.createElement('a');
          again.href = window.location.href;
          again.textContent = text('playAgain');
          status.appendChild(again);
        });
      }
    }).catch(function(error) {
      // A page opened as a file cannot fetch its own WebAssembly in Chromium.
      say(function(text) {
        status.hidden = false;
        status.textContent = text(window.location.protocol === 'file:' ? 'openedAsFile' : 'notLoaded');
      });
      console.error(error);
    });
  }

  if ('serviceWorker' in navigator && params.get('offline') !== 'no') {
    navigator.serviceWorker.register('sw.js').catch(function() {
      // A browser that refuses: the game plays, only not offline.
    });
  }
})();
