// The page's own texts in every language the game speaks, one table per language, and the
// choice of language: ?lang=xx when it names one of them, else the first of the browser's
// languages that does, else English. The page's English is written in its HTML; a table's
// texts replace the elements marked data-text="key" (and the description) when another
// language is chosen. The document's lang follows the choice, and so does the game, which
// page.js tells through the environment the program reads its language from.
'use strict';
const VexapegTexts = (function() {
  const tables = {
    en: {
      'status.ended': 'The game has ended. ',
      'status.again': 'Play again',
      'status.file': 'The game could not load: open it from a web server, not as a file.',
      'status.failed': 'The game could not load.',
    },
    de: {
      'description': 'Vexapeg, ein Codeknacker-Spiel gegen den Computer',
      'status.loading': 'Das Spiel wird geladen\u2026',
      'status.ended': 'Das Spiel ist beendet. ',
      'status.again': 'Noch einmal spielen',
      'status.file': 'Das Spiel konnte nicht geladen werden: \u00d6ffne es \u00fcber einen Webserver, nicht als Datei.',
      'status.failed': 'Das Spiel konnte nicht geladen werden.',
      'help': '<a href="how-to-play.html">So spielt man</a>\n&middot; Stifte mit der Maus oder einem Finger ziehen oder tippen:\n<kbd>1</kbd> bis <kbd>6</kbd> setzt eine Farbe ins n\u00e4chste Loch, <kbd>R\u00fccktaste</kbd> nimmt die letzte zur\u00fcck,\n<kbd>R</kbd> ist \u201eZufall\u201c, solange du deinen Code festlegst.\n&middot; Men\u00fcs: <kbd>Alt</kbd>+<kbd>D</kbd> Datei, <kbd>Alt</kbd>+<kbd>O</kbd> Optionen, <kbd>Alt</kbd>+<kbd>H</kbd> Hilfe, dann der unterstrichene Buchstabe.',
      'htp.title': 'So spielt man Vexapeg',
      'htp.rules': 'Ein Code besteht aus vier Stiften in vier L\u00f6chern, jeder in einer anderen der sechs Farben. Du und der Computer versucht gleichzeitig auf zwei Brettern, den geheimen Code des anderen zu knacken. Nach jeder vollen Reihe bekommst du einen schwarzen Stift f\u00fcr jeden Stift der richtigen Farbe im richtigen Loch und einen wei\u00dfen f\u00fcr jede richtige Farbe in einem falschen Loch. Wer zuerst vier schwarze hat, gewinnt; nach zehn Reihen endet das Spiel, und der Code des Computers wird gezeigt.',
      'htp.start': 'Vor der ersten Reihe legst du deinen eigenen geheimen Code in der Reihe oben rechts fest, indem du vier Stifte dorthin ziehst, oder du dr\u00fcckst \u201eZufall\u201c. Dann ziehst du Stifte aus der Palette links in die aktive Reihe des linken Bretts; sind ihre vier L\u00f6cher voll, wird sie bewertet, und der Computer r\u00e4t deinen Code auf dem rechten Brett.',
      'htp.options': 'Optionen: \u201eGegen den Computer spielen\u201c (aus: nur dein Brett), \u201eAutomatischer Zufallscode\u201c (dein Code wird bei jedem neuen Spiel gezogen). Hilfe &gt; Spielanleitung erkl\u00e4rt die Regeln auch im Spiel.',
      'htp.keys': 'Die Tastatur spielt die aktive Reihe (die Code-Reihe, solange du deinen Code festlegst, danach deine aktuelle Reihe) wie die Maus: <kbd>1</kbd> bis <kbd>6</kbd> (obere Reihe oder der Ziffernblock bei eingeschaltetem Num) setzen diese Farbe ins freie Loch ganz links (1 Rot, 2 Gelb, 3 Gr\u00fcn, 4 Cyan, 5 Blau, 6 Magenta), <kbd>R\u00fccktaste</kbd> nimmt den Stift aus dem belegten Loch ganz rechts zur\u00fcck, und <kbd>R</kbd> ist \u201eZufall\u201c, solange du deinen Code festlegst.',
      'htp.menus': 'Ein Finger zieht einen Stift wie die Maus. Die Men\u00fcs \u00f6ffnen sich mit <kbd>Alt</kbd> und dem unterstrichenen Buchstaben (<kbd>Alt</kbd>+<kbd>D</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>H</kbd>), dann mit dem unterstrichenen Buchstaben des Eintrags.',
      'htp.privacy': 'Die Seite speichert nichts: keine Cookies, keine Spielst\u00e4nde. Einmal geladen, l\u00e4uft sie auch offline.',
      'htp.back': 'Zur\u00fcck zum Spiel',
    },
    fr: {
      'description': 'Vexapeg, un jeu de d\u00e9chiffrage de code contre l\u2019ordinateur',
      'status.loading': 'Chargement du jeu\u2026',
      'status.ended': 'La partie est termin\u00e9e. ',
      'status.again': 'Rejouer',
      'status.file': 'Le jeu n\u2019a pas pu se charger\u00a0: ouvrez-le depuis un serveur web, pas comme fichier.',
      'status.failed': 'Le jeu n\u2019a pas pu se charger.',
      'help': '<a href="how-to-play.html">Comment jouer</a>\n&middot; Faites glisser les pions \u00e0 la souris ou au doigt, ou tapez-les\u00a0:\n<kbd>1</kbd> \u00e0 <kbd>6</kbd> place une couleur dans le trou suivant, <kbd>Retour arri\u00e8re</kbd> reprend la derni\u00e8re,\n<kbd>R</kbd> vaut \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb pendant que vous placez votre code.\n&middot; Menus\u00a0: <kbd>Alt</kbd>+<kbd>F</kbd> Fichier, <kbd>Alt</kbd>+<kbd>O</kbd> Options, <kbd>Alt</kbd>+<kbd>A</kbd> Aide, puis la lettre soulign\u00e9e.',
      'htp.title': 'Comment jouer \u00e0 Vexapeg',
      'htp.rules': 'Un code, ce sont quatre pions dans quatre trous, chacun d\u2019une couleur diff\u00e9rente parmi six. L\u2019ordinateur et vous faites la course pour percer le code secret de l\u2019autre, sur deux plateaux \u00e0 la fois. Apr\u00e8s chaque rang\u00e9e compl\u00e8te, vous recevez un pion noir pour chaque pion de la bonne couleur dans le bon trou et un pion blanc pour chaque bonne couleur dans un mauvais trou. Le premier \u00e0 obtenir quatre noirs gagne\u00a0; apr\u00e8s dix rang\u00e9es, la partie se termine et le code de l\u2019ordinateur est r\u00e9v\u00e9l\u00e9.',
      'htp.start': 'Avant la premi\u00e8re rang\u00e9e, placez votre propre code secret dans la rang\u00e9e en haut \u00e0 droite en y faisant glisser quatre pions, ou appuyez sur \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb. Faites ensuite glisser des pions de la palette de gauche vers la rang\u00e9e active du plateau de gauche\u00a0; quand ses quatre trous sont remplis, elle est not\u00e9e, et l\u2019ordinateur tente de deviner votre code sur le plateau de droite.',
      'htp.options': 'Options\u00a0: \u00ab\u00a0Jouer contre l\u2019ordinateur\u00a0\u00bb (d\u00e9coch\u00e9e\u00a0: votre plateau seul), \u00ab\u00a0Code al\u00e9atoire automatique\u00a0\u00bb (votre code est tir\u00e9 \u00e0 chaque nouvelle partie). Aide &gt; Comment jouer explique aussi les r\u00e8gles dans le jeu.',
      'htp.keys': 'Le clavier joue la rang\u00e9e active (celle du code pendant que vous le placez, puis votre rang\u00e9e en cours) comme la souris\u00a0: <kbd>1</kbd> \u00e0 <kbd>6</kbd> (rang\u00e9e du haut, ou pav\u00e9 num\u00e9rique avec Verr Num activ\u00e9) placent cette couleur dans le trou libre le plus \u00e0 gauche (1 rouge, 2 jaune, 3 vert, 4 cyan, 5 bleu, 6 magenta), <kbd>Retour arri\u00e8re</kbd> reprend le pion du trou rempli le plus \u00e0 droite, et <kbd>R</kbd> vaut \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb pendant que vous placez votre code.',
      'htp.menus': 'Un doigt fait glisser un pion comme la souris. Les menus s\u2019ouvrent avec <kbd>Alt</kbd> et la lettre soulign\u00e9e (<kbd>Alt</kbd>+<kbd>F</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>A</kbd>), puis la lettre soulign\u00e9e de la commande.',
      'htp.privacy': 'La page ne garde rien\u00a0: ni cookies, ni parties enregistr\u00e9es. Une fois charg\u00e9e, elle fonctionne aussi hors ligne.',
      'htp.back': 'Retour au jeu',
    },
    es: {
      'description': 'Vexapeg, un juego de descifrar c\u00f3digos contra el ordenador',
      'status.loading': 'Cargando el juego\u2026',
      'status.ended': 'La partida ha terminado. ',
      'status.again': 'Jugar otra vez',
      'status.file': 'No se pudo cargar el juego: \u00e1brelo desde un servidor web, no como archivo.',
      'status.failed': 'No se pudo cargar el juego.',
      'help': '<a href="how-to-play.html">C\u00f3mo jugar</a>\n&middot; Arrastra las fichas con el rat\u00f3n o con el dedo, o escr\u00edbelas:\n<kbd>1</kbd> a <kbd>6</kbd> pone un color en el siguiente hueco, <kbd>Retroceso</kbd> retira la \u00faltima,\n<kbd>R</kbd> es \u00abAleatorio\u00bb mientras colocas tu c\u00f3digo.\n&middot; Men\u00fas: <kbd>Alt</kbd>+<kbd>A</kbd> Archivo, <kbd>Alt</kbd>+<kbd>O</kbd> Opciones, <kbd>Alt</kbd>+<kbd>U</kbd> Ayuda y luego la letra subrayada.',
      'htp.title': 'C\u00f3mo jugar a Vexapeg',
      'htp.rules': 'Un c\u00f3digo son cuatro fichas en cuatro huecos, cada una de un color distinto de entre seis. T\u00fa y el ordenador compet\u00eds por descifrar el c\u00f3digo secreto del otro en dos tableros a la vez. Tras cada fila completa recibes una ficha negra por cada ficha del color correcto en el hueco correcto y una blanca por cada color correcto en un hueco equivocado. Gana quien consiga antes cuatro negras; tras diez filas la partida termina y se muestra el c\u00f3digo del ordenador.',
      'htp.start': 'Antes de la primera fila, coloca tu propio c\u00f3digo secreto en la fila de arriba a la derecha arrastrando all\u00ed cuatro fichas, o pulsa \u00abAleatorio\u00bb. Despu\u00e9s arrastra fichas de la paleta de la izquierda a la fila activa del tablero izquierdo; cuando sus cuatro huecos est\u00e1n llenos se punt\u00faa, y el ordenador intenta adivinar tu c\u00f3digo en el tablero derecho.',
      'htp.options': 'Opciones: \u00abJugar contra el ordenador\u00bb (desmarcada: solo tu tablero), \u00abC\u00f3digo aleatorio autom\u00e1tico\u00bb (tu c\u00f3digo se sortea en cada partida nueva). Ayuda &gt; C\u00f3mo jugar explica tambi\u00e9n las reglas dentro del juego.',
      'htp.keys': 'El teclado juega la fila activa (la del c\u00f3digo mientras lo colocas, despu\u00e9s tu fila actual) igual que el rat\u00f3n: <kbd>1</kbd> a <kbd>6</kbd> (fila superior, o el teclado num\u00e9rico con Bloq Num activado) ponen ese color en el hueco libre m\u00e1s a la izquierda (1 rojo, 2 amarillo, 3 verde, 4 cian, 5 azul, 6 magenta), <kbd>Retroceso</kbd> retira la ficha del hueco ocupado m\u00e1s a la derecha, y <kbd>R</kbd> equivale a \u00abAleatorio\u00bb mientras colocas tu c\u00f3digo.',
      'htp.menus': 'Un dedo arrastra una ficha igual que el rat\u00f3n. Los men\u00fas se abren con <kbd>Alt</kbd> y la letra subrayada (<kbd>Alt</kbd>+<kbd>A</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>U</kbd>) y luego con la letra subrayada de la opci\u00f3n.',
      'htp.privacy': 'La p\u00e1gina no guarda nada: ni cookies ni partidas. Una vez cargada, tambi\u00e9n funciona sin conexi\u00f3n.',
      'htp.back': 'Volver al juego',
    },
    it: {
      'description': 'Vexapeg, un gioco di decifrazione di codici contro il computer',
      'status.loading': 'Caricamento del gioco\u2026',
      'status.ended': 'La partita \u00e8 finita. ',
      'status.again': 'Gioca ancora',
      'status.file': 'Impossibile caricare il gioco: aprilo da un server web, non come file.',
      'status.failed': 'Impossibile caricare il gioco.',
      'help': '<a href="how-to-play.html">Come si gioca</a>\n&middot; Trascina i pioli con il mouse o con un dito, oppure digitali:\nda <kbd>1</kbd> a <kbd>6</kbd> un colore nel foro successivo, <kbd>Backspace</kbd> toglie l\u2019ultimo,\n<kbd>R</kbd> \u00e8 \u00abCasuale\u00bb mentre imposti il tuo codice.\n&middot; Menu: <kbd>Alt</kbd>+<kbd>F</kbd> File, <kbd>Alt</kbd>+<kbd>O</kbd> Opzioni, <kbd>Alt</kbd>+<kbd>A</kbd> Aiuto, poi la lettera sottolineata.',
      'htp.title': 'Come si gioca a Vexapeg',
      'htp.rules': 'Un codice \u00e8 formato da quattro pioli in quattro fori, ognuno di un colore diverso fra sei. Tu e il computer fate a gara a decifrare il codice segreto dell\u2019altro, su due tavolieri contemporaneamente. Dopo ogni riga completa ricevi un piolo nero per ogni piolo del colore giusto nel foro giusto e uno bianco per ogni colore giusto in un foro sbagliato. Vince chi ottiene per primo quattro neri; dopo dieci righe la partita finisce e viene mostrato il codice del computer.',
      'htp.start': 'Prima della prima riga, imposta il tuo codice segreto nella riga in alto a destra trascinandovi quattro pioli, oppure premi \u00abCasuale\u00bb. Poi trascina i pioli dalla tavolozza a sinistra nella riga attiva del tavoliere di sinistra; quando i suoi quattro fori sono pieni viene valutata, e il computer prova a indovinare il tuo codice sul tavoliere di destra.',
      'htp.options': 'Opzioni: \u00abGioca contro il computer\u00bb (disattivata: solo il tuo tavoliere), \u00abCodice casuale automatico\u00bb (il tuo codice viene estratto a ogni nuova partita). Aiuto &gt; Come si gioca spiega le regole anche nel gioco.',
      'htp.keys': 'La tastiera gioca la riga attiva (quella del codice mentre lo imposti, poi la tua riga corrente) come il mouse: i tasti da <kbd>1</kbd> a <kbd>6</kbd> (riga superiore, o tastierino numerico con Bloc Num attivo) mettono quel colore nel foro libero pi\u00f9 a sinistra (1 rosso, 2 giallo, 3 verde, 4 ciano, 5 blu, 6 magenta), <kbd>Backspace</kbd> toglie il piolo dal foro occupato pi\u00f9 a destra, e <kbd>R</kbd> equivale a \u00abCasuale\u00bb mentre imposti il tuo codice.',
      'htp.menus': 'Un dito trascina un piolo come il mouse. I menu si aprono con <kbd>Alt</kbd> e la lettera sottolineata (<kbd>Alt</kbd>+<kbd>F</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>A</kbd>), poi con la lettera sottolineata della voce.',
      'htp.privacy': 'La pagina non conserva nulla: niente cookie, nessuna partita salvata. Una volta caricata, funziona anche offline.',
      'htp.back': 'Torna al gioco',
    },
    pt: {
      'description': 'Vexapeg, um jogo de decifrar c\u00f3digos contra o computador',
      'status.loading': 'Carregando o jogo\u2026',
      'status.ended': 'O jogo terminou. ',
      'status.again': 'Jogar de novo',
      'status.file': 'N\u00e3o foi poss\u00edvel carregar o jogo: abra-o a partir de um servidor web, n\u00e3o como arquivo.',
      'status.failed': 'N\u00e3o foi poss\u00edvel carregar o jogo.',
      'help': '<a href="how-to-play.html">Como jogar</a>\n&middot; Arraste os pinos com o mouse ou com o dedo, ou digite:\n<kbd>1</kbd> a <kbd>6</kbd> p\u00f5e uma cor no pr\u00f3ximo buraco, <kbd>Backspace</kbd> tira a \u00faltima,\n<kbd>R</kbd> \u00e9 \u201cAleat\u00f3rio\u201d enquanto voc\u00ea define o seu c\u00f3digo.\n&middot; Menus: <kbd>Alt</kbd>+<kbd>A</kbd> Arquivo, <kbd>Alt</kbd>+<kbd>O</kbd> Op\u00e7\u00f5es, <kbd>Alt</kbd>+<kbd>U</kbd> Ajuda, depois a letra sublinhada.',
      'htp.title': 'Como jogar Vexapeg',
      'htp.rules': 'Um c\u00f3digo s\u00e3o quatro pinos em quatro buracos, cada um de uma cor diferente entre seis. Voc\u00ea e o computador disputam quem decifra primeiro o c\u00f3digo secreto do outro, em dois tabuleiros ao mesmo tempo. Depois de cada linha completa, voc\u00ea recebe um pino preto para cada pino da cor certa no buraco certo e um branco para cada cor certa num buraco errado. Vence quem conseguir quatro pretos primeiro; depois de dez linhas o jogo termina e o c\u00f3digo do computador \u00e9 mostrado.',
      'htp.start': 'Antes da primeira linha, defina o seu c\u00f3digo secreto na linha do canto superior direito arrastando quatro pinos para l\u00e1, ou clique em \u201cAleat\u00f3rio\u201d. Depois arraste pinos da paleta \u00e0 esquerda para a linha ativa do tabuleiro esquerdo; quando os quatro buracos est\u00e3o cheios, ela \u00e9 avaliada, e o computador tenta adivinhar o seu c\u00f3digo no tabuleiro direito.',
      'htp.options': 'Op\u00e7\u00f5es: \u201cJogar contra o computador\u201d (desmarcada: s\u00f3 o seu tabuleiro), \u201cC\u00f3digo aleat\u00f3rio autom\u00e1tico\u201d (o seu c\u00f3digo \u00e9 sorteado a cada novo jogo). Ajuda &gt; Como jogar tamb\u00e9m explica as regras no jogo.',
      'htp.keys': 'O teclado joga a linha ativa (a do c\u00f3digo enquanto voc\u00ea o define, depois a sua linha atual) como o mouse: <kbd>1</kbd> a <kbd>6</kbd> (fileira de cima, ou o teclado num\u00e9rico com Num Lock ligado) colocam essa cor no buraco livre mais \u00e0 esquerda (1 vermelho, 2 amarelo, 3 verde, 4 ciano, 5 azul, 6 magenta), <kbd>Backspace</kbd> tira o pino do buraco ocupado mais \u00e0 direita, e <kbd>R</kbd> equivale a \u201cAleat\u00f3rio\u201d enquanto voc\u00ea define o seu c\u00f3digo.',
      'htp.menus': 'Um dedo arrasta um pino como o mouse. Os menus abrem com <kbd>Alt</kbd> e a letra sublinhada (<kbd>Alt</kbd>+<kbd>A</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>U</kbd>), depois com a letra sublinhada do item.',
      'htp.privacy': 'A p\u00e1gina n\u00e3o guarda nada: nem cookies, nem jogos salvos. Depois de carregada, tamb\u00e9m funciona offline.',
      'htp.back': 'Voltar ao jogo',
    },
    nl: {
      'description': 'Vexapeg, een codekraakspel tegen de computer',
      'status.loading': 'Het spel wordt geladen\u2026',
      'status.ended': 'Het spel is afgelopen. ',
      'status.again': 'Opnieuw spelen',
      'status.file': 'Het spel kon niet laden: open het via een webserver, niet als bestand.',
      'status.failed': 'Het spel kon niet laden.',
      'help': '<a href="how-to-play.html">Speluitleg</a>\n&middot; Sleep pionnen met de muis of een vinger, of typ ze:\n<kbd>1</kbd> tot <kbd>6</kbd> zet een kleur in het volgende gat, <kbd>Backspace</kbd> haalt de laatste terug,\n<kbd>R</kbd> is \u2018Toeval\u2019 zolang je je code instelt.\n&middot; Menu\u2019s: <kbd>Alt</kbd>+<kbd>B</kbd> Bestand, <kbd>Alt</kbd>+<kbd>O</kbd> Opties, <kbd>Alt</kbd>+<kbd>H</kbd> Help, daarna de onderstreepte letter.',
      'htp.title': 'Zo speel je Vexapeg',
      'htp.rules': 'Een code bestaat uit vier pionnen in vier gaten, elk in een andere van zes kleuren. Jij en de computer proberen tegelijk op twee borden elkaars geheime code te kraken. Na elke volle rij krijg je een zwarte pion voor elke pion van de juiste kleur in het juiste gat en een witte voor elke juiste kleur in een verkeerd gat. Wie het eerst vier zwarte heeft, wint; na tien rijen is het spel afgelopen en wordt de code van de computer getoond.',
      'htp.start': 'Stel v\u00f3\u00f3r de eerste rij je eigen geheime code in, in de rij rechtsboven, door er vier pionnen heen te slepen, of klik op \u2018Toeval\u2019. Sleep daarna pionnen uit het palet links naar de actieve rij van het linkerbord; als de vier gaten vol zijn, wordt de rij beoordeeld en raadt de computer jouw code op het rechterbord.',
      'htp.options': 'Opties: \u2018Spelen tegen de computer\u2019 (uit: alleen jouw bord), \u2018Automatische willekeurige code\u2019 (je code wordt bij elk nieuw spel getrokken). Help &gt; Speluitleg legt de regels ook in het spel uit.',
      'htp.keys': 'Het toetsenbord speelt de actieve rij (de coderij zolang je je code instelt, daarna je huidige rij) zoals de muis: <kbd>1</kbd> tot <kbd>6</kbd> (bovenste rij, of het numerieke toetsenblok met Num Lock aan) zetten die kleur in het meest linkse lege gat (1 rood, 2 geel, 3 groen, 4 cyaan, 5 blauw, 6 magenta), <kbd>Backspace</kbd> haalt de pion uit het meest rechtse gevulde gat terug, en <kbd>R</kbd> is \u2018Toeval\u2019 zolang je je code instelt.',
      'htp.menus': 'Een vinger sleept een pion zoals de muis. De menu\u2019s openen met <kbd>Alt</kbd> en de onderstreepte letter (<kbd>Alt</kbd>+<kbd>B</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>H</kbd>), daarna met de onderstreepte letter van het item.',
      'htp.privacy': 'De pagina bewaart niets: geen cookies, geen opgeslagen spellen. Eenmaal geladen werkt hij ook offline.',
      'htp.back': 'Terug naar het spel',
    },
  };

  // The table's language of a language tag ("de-AT", "pt", "fr_CA"); null when none has one.
  function known(tag) {
    const primary = String(tag || '').toLowerCase().split(/[-_]/)[0];
    return Object.prototype.hasOwnProperty.call(tables, primary) ? primary : null;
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

  function apply(doc) {
    doc.documentElement.lang = lang;
    if (lang !== 'en') {
      const table = tables[lang];
      // The texts are this file's own constants, markup and all.
      for (const element of doc.querySelectorAll('[data-text]')) {
        element.innerHTML = table[element.dataset.text];
      }
      const description = doc.querySelector('meta[name="description"]');
      if (description) description.setAttribute('content', table.description);
    }
    keepChoice(doc);
  }

  return {
    lang: lang,
    tables: tables,
    text: function(key) { return tables[lang][key] !== undefined ? tables[lang][key] : tables.en[key]; },
    apply: apply,
  };
})();
VexapegTexts.apply(document);
