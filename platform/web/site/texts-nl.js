// The page's own texts in Dutch (texts.js fetches this file when the page shows
// Dutch): every key of the English table and every data-text of the pages.
'use strict';
VexapegTexts.add('nl', {
  'description': 'Vexapeg, een codekraakspel tegen de computer',
  'loading': 'Het spel wordt geladen\u2026',
  'ended': 'Het spel is afgelopen. ',
  'playAgain': 'Opnieuw spelen',
  'openedAsFile': 'Het spel kon niet laden: open het via een webserver, niet als bestand.',
  'notLoaded': 'Het spel kon niet laden.',
  'programMissing': 'Het spel kon niet laden: het programma (vexapeg.js) is niet aangekomen. Laad de pagina opnieuw om het nog eens te proberen.',
  'help.touch': '&middot; Tik op een kleur om die in het volgende gat te zetten, tik op een geplaatste pion om die terug te nemen, of sleep pionnen met je vinger. Tik op Bestand, Opties of Help voor de menu\u2019s.',
  'help.keys': '&middot; Sleep pionnen met de muis, of typ ze: <kbd>1</kbd> tot <kbd>6</kbd> zet een kleur in het volgende gat, <kbd>Backspace</kbd> haalt de laatste terug, <kbd>R</kbd> is \u2018Toeval\u2019 zolang je je code instelt, <kbd>H</kbd> geeft een tip. &middot; Menu\u2019s: <kbd>Alt</kbd>+<kbd>B</kbd> Bestand, <kbd>Alt</kbd>+<kbd>O</kbd> Opties, <kbd>Alt</kbd>+<kbd>H</kbd> Help, daarna de onderstreepte letter.',
  'help.link': 'Speluitleg',
  'htp.title': 'Zo speel je Vexapeg',
  'htp.rules': 'Een code bestaat uit vier pionnen in vier gaten, elk in een andere van zes kleuren. Jij en de computer proberen tegelijk op twee borden elkaars geheime code te kraken. Na elke volle rij krijg je een zwarte pion voor elke pion van de juiste kleur in het juiste gat en een witte voor elke juiste kleur in een verkeerd gat. Wie het eerst vier zwarte heeft, wint; na tien rijen is het spel afgelopen en wordt de code van de computer getoond.',
  'htp.start': 'Stel v\u00f3\u00f3r de eerste rij je eigen geheime code in, in de rij rechtsboven, door er vier pionnen heen te slepen, of klik op \u2018Toeval\u2019. Sleep daarna pionnen uit het palet links naar de actieve rij van het linkerbord; als de vier gaten vol zijn, wordt de rij beoordeeld en raadt de computer jouw code op het rechterbord.',
  'htp.options': 'Opties: \u2018Spelen tegen de computer\u2019 (uit: alleen jouw bord), \u2018Automatische willekeurige code\u2019 (je code wordt bij elk nieuw spel getrokken), \u2018Computer als expert\u2019 (vanaf het volgende nieuwe spel speelt de computer het best mogelijke spel, nooit meer dan vijf pogingen), \u2018Kleurnummers tonen\u2019 (elke pion toont het nummer van zijn kleur, de toets die hem plaatst). Help &gt; Tip vertelt hoeveel codes nog passen bij wat je beoordeelde rijen hebben laten zien en stelt een poging voor; Help &gt; Speluitleg legt de regels ook in het spel uit.',
  'htp.keys': 'Het toetsenbord speelt de actieve rij (de coderij zolang je je code instelt, daarna je huidige rij) zoals de muis: <kbd>1</kbd> tot <kbd>6</kbd> (bovenste rij, of het numerieke toetsenblok met Num Lock aan) zetten die kleur in het meest linkse lege gat (1 rood, 2 geel, 3 groen, 4 cyaan, 5 blauw, 6 magenta), <kbd>Backspace</kbd> haalt de pion uit het meest rechtse gevulde gat terug, en <kbd>R</kbd> is \u2018Toeval\u2019 zolang je je code instelt; <kbd>H</kbd> vraagt om een tip.',
  'htp.menus': 'Op een aanraakscherm tik je op een kleur in het palet om die in het meest linkse lege gat van de actieve rij te zetten, en op een pion in die rij om hem terug te nemen; een vinger of een pen sleept pionnen ook zoals de muis. De menu\u2019s openen met een tik op hun titel, of met <kbd>Alt</kbd> en de onderstreepte letter (<kbd>Alt</kbd>+<kbd>B</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>H</kbd>), daarna met de onderstreepte letter van het item.',
  'htp.privacy': 'De pagina bewaart niets: geen cookies, geen opgeslagen spellen. Eenmaal geladen werkt hij ook offline.',
  'htp.back': 'Terug naar het spel',
});
