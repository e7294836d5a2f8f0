// The page's own texts in German (texts.js fetches this file when the page shows
// German): every key of the English table and every data-text of the pages.
'use strict';
VexapegTexts.add('de', {
  'description': 'Vexapeg, ein Codeknacker-Spiel gegen den Computer',
  'loading': 'Das Spiel wird geladen\u2026',
  'ended': 'Das Spiel ist beendet. ',
  'playAgain': 'Noch einmal spielen',
  'openedAsFile': 'Das Spiel konnte nicht geladen werden: \u00d6ffne es \u00fcber einen Webserver, nicht als Datei.',
  'notLoaded': 'Das Spiel konnte nicht geladen werden.',
  'programMissing': 'Das Spiel konnte nicht geladen werden: Sein Programm (vexapeg.js) ist nicht angekommen. Lade die Seite neu, um es noch einmal zu versuchen.',
  'help.touch': '&middot; Tippe auf eine Farbe, um sie ins n\u00e4chste Loch zu setzen, tippe auf einen gesetzten Stift, um ihn zur\u00fcckzunehmen, oder ziehe Stifte mit dem Finger. Tippe auf Datei, Optionen oder Hilfe f\u00fcr die Men\u00fcs.',
  'help.keys': '&middot; Stifte mit der Maus ziehen oder \u00fcber die Tastatur eingeben: <kbd>1</kbd> bis <kbd>6</kbd> setzt eine Farbe ins n\u00e4chste Loch, <kbd>R\u00fccktaste</kbd> nimmt die letzte zur\u00fcck, <kbd>R</kbd> ist \u201eZufall\u201c, solange du deinen Code festlegst, <kbd>H</kbd> gibt einen Tipp. &middot; Men\u00fcs: <kbd>Alt</kbd>+<kbd>D</kbd> Datei, <kbd>Alt</kbd>+<kbd>O</kbd> Optionen, <kbd>Alt</kbd>+<kbd>H</kbd> Hilfe, dann der unterstrichene Buchstabe.',
  'help.link': 'So spielt man',
  'htp.title': 'So spielt man Vexapeg',
  'htp.rules': 'Ein Code besteht aus vier Stiften in vier L\u00f6chern, jeder in einer anderen der sechs Farben. Du und der Computer versucht gleichzeitig auf zwei Brettern, den geheimen Code des anderen zu knacken. Nach jeder vollen Reihe bekommst du einen schwarzen Stift f\u00fcr jeden Stift der richtigen Farbe im richtigen Loch und einen wei\u00dfen f\u00fcr jede richtige Farbe in einem falschen Loch. Wer zuerst vier schwarze hat, gewinnt; nach zehn Reihen endet das Spiel, und der Code des Computers wird gezeigt.',
  'htp.start': 'Vor der ersten Reihe legst du deinen eigenen geheimen Code in der Reihe oben rechts fest, indem du vier Stifte dorthin ziehst, oder du dr\u00fcckst \u201eZufall\u201c. Dann ziehst du Stifte aus der Palette links in die aktive Reihe des linken Bretts; sind ihre vier L\u00f6cher voll, wird sie bewertet, und der Computer r\u00e4t deinen Code auf dem rechten Brett.',
  'htp.options': 'Optionen: \u201eGegen den Computer spielen\u201c (aus: nur dein Brett), \u201eAutomatischer Zufallscode\u201c (dein Code wird bei jedem neuen Spiel gezogen), \u201eComputer als Experte\u201c (ab dem n\u00e4chsten neuen Spiel spielt der Computer das bestm\u00f6gliche Spiel, nie mehr als f\u00fcnf Versuche), \u201eFarbnummern anzeigen\u201c (jeder Stift zeigt die Nummer seiner Farbe, also die Taste, die ihn setzt). Hilfe &gt; Tipp sagt, wie viele Codes noch zu dem passen, was deine bewerteten Reihen gezeigt haben, und schl\u00e4gt einen Versuch vor; Hilfe &gt; Spielanleitung erkl\u00e4rt die Regeln auch im Spiel.',
  'htp.keys': 'Die Tastatur spielt die aktive Reihe (die Code-Reihe, solange du deinen Code festlegst, danach deine aktuelle Reihe) wie die Maus: <kbd>1</kbd> bis <kbd>6</kbd> (obere Reihe oder der Ziffernblock bei eingeschaltetem Num) setzen diese Farbe ins freie Loch ganz links (1 Rot, 2 Gelb, 3 Gr\u00fcn, 4 Cyan, 5 Blau, 6 Magenta), <kbd>R\u00fccktaste</kbd> nimmt den Stift aus dem belegten Loch ganz rechts zur\u00fcck, und <kbd>R</kbd> ist \u201eZufall\u201c, solange du deinen Code festlegst; <kbd>H</kbd> zeigt einen Tipp.',
  'htp.menus': 'Auf einem Touchscreen tippst du auf eine Farbe der Palette, um sie ins freie Loch ganz links der aktiven Reihe zu setzen, und auf einen Stift dieser Reihe, um ihn zur\u00fcckzunehmen; ein Finger oder ein Eingabestift zieht Stifte au\u00dferdem wie die Maus. Die Men\u00fcs \u00f6ffnen sich mit einem Tippen auf ihren Titel oder mit <kbd>Alt</kbd> und dem unterstrichenen Buchstaben (<kbd>Alt</kbd>+<kbd>D</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>H</kbd>), dann mit dem unterstrichenen Buchstaben des Eintrags.',
  'htp.privacy': 'Die Seite speichert nichts: keine Cookies, keine Spielst\u00e4nde. Einmal geladen, l\u00e4uft sie auch offline.',
  'htp.back': 'Zur\u00fcck zum Spiel',
});
