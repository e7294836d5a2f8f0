// The page's own texts in Italian (texts.js fetches this file when the page shows
// Italian): every key of the English table and every data-text of the pages.
'use strict';
VexapegTexts.add('it', {
  'description': 'Vexapeg, un gioco di decifrazione di codici contro il computer',
  'loading': 'Caricamento del gioco\u2026',
  'ended': 'La partita \u00e8 finita. ',
  'playAgain': 'Gioca ancora',
  'openedAsFile': 'Impossibile caricare il gioco: aprilo da un server web, non come file.',
  'notLoaded': 'Impossibile caricare il gioco.',
  'programMissing': 'Impossibile caricare il gioco: il suo programma (vexapeg.js) non \u00e8 arrivato. Ricarica la pagina per riprovare.',
  'help.touch': '&middot; Tocca un colore per metterlo nel foro successivo, tocca un piolo inserito per toglierlo, oppure trascina i pioli con il dito. Tocca File, Opzioni o Aiuto per i menu.',
  'help.keys': '&middot; Trascina i pioli con il mouse, oppure digitali: da <kbd>1</kbd> a <kbd>6</kbd> un colore nel foro successivo, <kbd>Backspace</kbd> toglie l\u2019ultimo, <kbd>R</kbd> \u00e8 \u00abCasuale\u00bb mentre imposti il tuo codice, <kbd>H</kbd> d\u00e0 un suggerimento. &middot; Menu: <kbd>Alt</kbd>+<kbd>F</kbd> File, <kbd>Alt</kbd>+<kbd>O</kbd> Opzioni, <kbd>Alt</kbd>+<kbd>A</kbd> Aiuto, poi la lettera sottolineata.',
  'help.link': 'Come si gioca',
  'htp.title': 'Come si gioca a Vexapeg',
  'htp.rules': 'Un codice \u00e8 formato da quattro pioli in quattro fori, ognuno di un colore diverso fra sei. Tu e il computer fate a gara a decifrare il codice segreto dell\u2019altro, su due tavolieri contemporaneamente. Dopo ogni riga completa ricevi un piolo nero per ogni piolo del colore giusto nel foro giusto e uno bianco per ogni colore giusto in un foro sbagliato. Vince chi ottiene per primo quattro neri; dopo dieci righe la partita finisce e viene mostrato il codice del computer.',
  'htp.start': 'Prima della prima riga, imposta il tuo codice segreto nella riga in alto a destra trascinandovi quattro pioli, oppure premi \u00abCasuale\u00bb. Poi trascina i pioli dalla tavolozza a sinistra nella riga attiva del tavoliere di sinistra; quando i suoi quattro fori sono pieni viene valutata, e il computer prova a indovinare il tuo codice sul tavoliere di destra.',
  'htp.options': 'Opzioni: \u00abGioca contro il computer\u00bb (disattivata: solo il tuo tavoliere), \u00abCodice casuale automatico\u00bb (il tuo codice viene estratto a ogni nuova partita), \u00abComputer esperto\u00bb (dalla prossima partita il computer gioca la miglior partita possibile, mai pi\u00f9 di cinque tentativi), \u00abMostra i numeri dei colori\u00bb (ogni piolo mostra il numero del suo colore, il tasto che lo inserisce). Aiuto &gt; Suggerimento dice quanti codici sono ancora compatibili con ci\u00f2 che hanno mostrato le tue righe valutate e propone un tentativo; Aiuto &gt; Come si gioca spiega le regole anche nel gioco.',
  'htp.keys': 'La tastiera gioca la riga attiva (quella del codice mentre lo imposti, poi la tua riga corrente) come il mouse: i tasti da <kbd>1</kbd> a <kbd>6</kbd> (riga superiore, o tastierino numerico con Bloc Num attivo) mettono quel colore nel foro libero pi\u00f9 a sinistra (1 rosso, 2 giallo, 3 verde, 4 ciano, 5 blu, 6 magenta), <kbd>Backspace</kbd> toglie il piolo dal foro occupato pi\u00f9 a destra, e <kbd>R</kbd> equivale a \u00abCasuale\u00bb mentre imposti il tuo codice; <kbd>H</kbd> chiede un suggerimento.',
  'htp.menus': 'Su uno schermo tattile, tocca un colore della tavolozza per metterlo nel foro libero pi\u00f9 a sinistra della riga attiva, e tocca un piolo di quella riga per toglierlo; anche un dito o una penna trascinano i pioli come il mouse. I menu si aprono toccandone il titolo, oppure con <kbd>Alt</kbd> e la lettera sottolineata (<kbd>Alt</kbd>+<kbd>F</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>A</kbd>), poi con la lettera sottolineata della voce.',
  'htp.privacy': 'La pagina non conserva nulla: niente cookie, nessuna partita salvata. Una volta caricata, funziona anche offline.',
  'htp.back': 'Torna al gioco',
});
