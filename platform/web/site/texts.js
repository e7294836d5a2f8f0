// The page's own texts in every language the game speaks, one table per language, and the
// choice of language: ?lang=xx when it names one of them, else the first of the browser's
// languages that does, else English. The page's English is written in its HTML; a table's
// texts replace the elements marked data-text="key" (and the description) when another
// language is chosen. The document's lang follows the choice, and so does the game, which
// page.js tells through the environment the program reads its language from.
// 'help.touch' and 'help.keys' are the help line's two parts, of which the page shows the ones
// that suit the device, after the link 'help.link'.
'use strict';
const VexapegTexts = (function() {
  const tables = {
    en: {
      'ended': 'The game has ended. ',
      'playAgain': 'Play again',
      'openedAsFile': 'The game could not load: open it from a web server, not as a file.',
      'notLoaded': 'The game could not load.',
      'programMissing': 'The game could not load: its program (vexapeg.js) did not arrive. Reload the page to try again.',
    },
    de: {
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
    },
    fr: {
      'description': 'Vexapeg, un jeu de d\u00e9chiffrage de code contre l\u2019ordinateur',
      'loading': 'Chargement du jeu\u2026',
      'ended': 'La partie est termin\u00e9e. ',
      'playAgain': 'Rejouer',
      'openedAsFile': 'Le jeu n\u2019a pas pu se charger\u00a0: ouvrez-le depuis un serveur web, pas comme fichier.',
      'notLoaded': 'Le jeu n\u2019a pas pu se charger.',
      'programMissing': 'Le jeu n\u2019a pas pu se charger\u00a0: son programme (vexapeg.js) n\u2019est pas arriv\u00e9. Rechargez la page pour r\u00e9essayer.',
      'help.touch': '&middot; Touchez une couleur pour la placer dans le trou suivant, touchez un pion plac\u00e9 pour le reprendre, ou faites glisser les pions du doigt. Touchez Fichier, Options ou Aide pour les menus.',
      'help.keys': '&middot; Faites glisser les pions \u00e0 la souris, ou tapez-les\u00a0: <kbd>1</kbd> \u00e0 <kbd>6</kbd> place une couleur dans le trou suivant, <kbd>Retour arri\u00e8re</kbd> reprend la derni\u00e8re, <kbd>R</kbd> vaut \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb pendant que vous placez votre code, <kbd>H</kbd> donne un indice. &middot; Menus\u00a0: <kbd>Alt</kbd>+<kbd>F</kbd> Fichier, <kbd>Alt</kbd>+<kbd>O</kbd> Options, <kbd>Alt</kbd>+<kbd>A</kbd> Aide, puis la lettre soulign\u00e9e.',
      'help.link': 'Comment jouer',
      'htp.title': 'Comment jouer \u00e0 Vexapeg',
      'htp.rules': 'Un code, ce sont quatre pions dans quatre trous, chacun d\u2019une couleur diff\u00e9rente parmi six. L\u2019ordinateur et vous faites la course pour percer le code secret de l\u2019autre, sur deux plateaux \u00e0 la fois. Apr\u00e8s chaque rang\u00e9e compl\u00e8te, vous recevez un pion noir pour chaque pion de la bonne couleur dans le bon trou et un pion blanc pour chaque bonne couleur dans un mauvais trou. Le premier \u00e0 obtenir quatre noirs gagne\u00a0; apr\u00e8s dix rang\u00e9es, la partie se termine et le code de l\u2019ordinateur est r\u00e9v\u00e9l\u00e9.',
      'htp.start': 'Avant la premi\u00e8re rang\u00e9e, placez votre propre code secret dans la rang\u00e9e en haut \u00e0 droite en y faisant glisser quatre pions, ou appuyez sur \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb. Faites ensuite glisser des pions de la palette de gauche vers la rang\u00e9e active du plateau de gauche\u00a0; quand ses quatre trous sont remplis, elle est not\u00e9e, et l\u2019ordinateur tente de deviner votre code sur le plateau de droite.',
      'htp.options': 'Options\u00a0: \u00ab\u00a0Jouer contre l\u2019ordinateur\u00a0\u00bb (d\u00e9coch\u00e9e\u00a0: votre plateau seul), \u00ab\u00a0Code al\u00e9atoire automatique\u00a0\u00bb (votre code est tir\u00e9 \u00e0 chaque nouvelle partie), \u00ab\u00a0Ordinateur expert\u00a0\u00bb (d\u00e8s la prochaine partie, l\u2019ordinateur joue la meilleure partie possible, jamais plus de cinq essais), \u00ab\u00a0Afficher les num\u00e9ros des couleurs\u00a0\u00bb (chaque pion montre le num\u00e9ro de sa couleur, la touche qui le place). Aide &gt; Indice indique combien de codes correspondent encore \u00e0 ce que vos rang\u00e9es not\u00e9es ont montr\u00e9 et propose un essai\u00a0; Aide &gt; Comment jouer explique aussi les r\u00e8gles dans le jeu.',
      'htp.keys': 'Le clavier joue la rang\u00e9e active (celle du code pendant que vous le placez, puis votre rang\u00e9e en cours) comme la souris\u00a0: <kbd>1</kbd> \u00e0 <kbd>6</kbd> (rang\u00e9e du haut, ou pav\u00e9 num\u00e9rique avec Verr Num activ\u00e9) placent cette couleur dans le trou libre le plus \u00e0 gauche (1 rouge, 2 jaune, 3 vert, 4 cyan, 5 bleu, 6 magenta), <kbd>Retour arri\u00e8re</kbd> reprend le pion du trou rempli le plus \u00e0 droite, et <kbd>R</kbd> vaut \u00ab\u00a0Al\u00e9atoire\u00a0\u00bb pendant que vous placez votre code\u00a0; <kbd>H</kbd> demande un indice.',
      'htp.menus': 'Sur un \u00e9cran tactile, touchez une couleur de la palette pour la placer dans le trou libre le plus \u00e0 gauche de la rang\u00e9e active, et touchez un pion de cette rang\u00e9e pour le reprendre\u00a0; un doigt ou un stylet fait aussi glisser les pions comme la souris. Les menus s\u2019ouvrent en touchant leur titre, ou avec <kbd>Alt</kbd> et la lettre soulign\u00e9e (<kbd>Alt</kbd>+<kbd>F</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>A</kbd>), puis la lettre soulign\u00e9e de la commande.',
      'htp.privacy': 'La page ne garde rien\u00a0: ni cookies, ni parties enregistr\u00e9es. Une fois charg\u00e9e, elle fonctionne aussi hors ligne.',
      'htp.back': 'Retour au jeu',
    },
    es: {
      'description': 'Vexapeg, un juego de descifrar c\u00f3digos contra el ordenador',
      'loading': 'Cargando el juego\u2026',
      'ended': 'La partida ha terminado. ',
      'playAgain': 'Jugar otra vez',
      'openedAsFile': 'No se pudo cargar el juego: \u00e1brelo desde un servidor web, no como archivo.',
      'notLoaded': 'No se pudo cargar el juego.',
      'programMissing': 'No se pudo cargar el juego: su programa (vexapeg.js) no lleg\u00f3. Vuelve a cargar la p\u00e1gina para intentarlo de nuevo.',
      'help.touch': '&middot; Toca un color para ponerlo en el siguiente hueco, toca una ficha colocada para retirarla o arrastra las fichas con el dedo. Toca Archivo, Opciones o Ayuda para abrir los men\u00fas.',
      'help.keys': '&middot; Arrastra las fichas con el rat\u00f3n o escr\u00edbelas: <kbd>1</kbd> a <kbd>6</kbd> pone un color en el siguiente hueco, <kbd>Retroceso</kbd> retira la \u00faltima, <kbd>R</kbd> es \u00abAleatorio\u00bb mientras colocas tu c\u00f3digo, <kbd>H</kbd> da una pista. &middot; Men\u00fas: <kbd>Alt</kbd>+<kbd>A</kbd> Archivo, <kbd>Alt</kbd>+<kbd>O</kbd> Opciones, <kbd>Alt</kbd>+<kbd>U</kbd> Ayuda y luego la letra subrayada.',
      'help.link': 'C\u00f3mo jugar',
      'htp.title': 'C\u00f3mo jugar a Vexapeg',
      'htp.rules': 'Un c\u00f3digo son cuatro fichas en cuatro huecos, cada una de un color distinto de entre seis. T\u00fa y el ordenador compet\u00eds por descifrar el c\u00f3digo secreto del otro en dos tableros a la vez. Tras cada fila completa recibes una ficha negra por cada ficha del color correcto en el hueco correcto y una blanca por cada color correcto en un hueco equivocado. Gana quien consiga antes cuatro negras; tras diez filas la partida termina y se muestra el c\u00f3digo del ordenador.',
      'htp.start': 'Antes de la primera fila, coloca tu propio c\u00f3digo secreto en la fila de arriba a la derecha arrastrando all\u00ed cuatro fichas, o pulsa \u00abAleatorio\u00bb. Despu\u00e9s arrastra fichas de la paleta de la izquierda a la fila activa del tablero izquierdo; cuando sus cuatro huecos est\u00e1n llenos se punt\u00faa, y el ordenador intenta adivinar tu c\u00f3digo en el tablero derecho.',
      'htp.options': 'Opciones: \u00abJugar contra el ordenador\u00bb (desmarcada: solo tu tablero), \u00abC\u00f3digo aleatorio autom\u00e1tico\u00bb (tu c\u00f3digo se sortea en cada partida nueva), \u00abOrdenador experto\u00bb (desde la siguiente partida nueva el ordenador juega la mejor partida posible, nunca m\u00e1s de cinco intentos), \u00abMostrar n\u00fameros de colores\u00bb (cada ficha muestra el n\u00famero de su color, la tecla que la coloca). Ayuda &gt; Pista dice cu\u00e1ntos c\u00f3digos encajan todav\u00eda con lo que han mostrado tus filas puntuadas y propone un intento; Ayuda &gt; C\u00f3mo jugar explica tambi\u00e9n las reglas dentro del juego.',
      'htp.keys': 'El teclado juega la fila activa (la del c\u00f3digo mientras lo colocas, despu\u00e9s tu fila actual) igual que el rat\u00f3n: <kbd>1</kbd> a <kbd>6</kbd> (fila superior, o el teclado num\u00e9rico con Bloq Num activado) ponen ese color en el hueco libre m\u00e1s a la izquierda (1 rojo, 2 amarillo, 3 verde, 4 cian, 5 azul, 6 magenta), <kbd>Retroceso</kbd> retira la ficha del hueco ocupado m\u00e1s a la derecha, y <kbd>R</kbd> equivale a \u00abAleatorio\u00bb mientras colocas tu c\u00f3digo; <kbd>H</kbd> pide una pista.',
      'htp.menus': 'En una pantalla t\u00e1ctil, toca un color de la paleta para ponerlo en el hueco libre m\u00e1s a la izquierda de la fila activa, y toca una ficha de esa fila para retirarla; un dedo o un l\u00e1piz tambi\u00e9n arrastra las fichas igual que el rat\u00f3n. Los men\u00fas se abren tocando su t\u00edtulo, o con <kbd>Alt</kbd> y la letra subrayada (<kbd>Alt</kbd>+<kbd>A</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>U</kbd>), y luego con la letra subrayada de la opci\u00f3n.',
      'htp.privacy': 'La p\u00e1gina no guarda nada: ni cookies ni partidas. Una vez cargada, tambi\u00e9n funciona sin conexi\u00f3n.',
      'htp.back': 'Volver al juego',
    },
    it: {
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
    },
    pt: {
      'description': 'Vexapeg, um jogo de decifrar c\u00f3digos contra o computador',
      'loading': 'Carregando o jogo\u2026',
      'ended': 'O jogo terminou. ',
      'playAgain': 'Jogar de novo',
      'openedAsFile': 'N\u00e3o foi poss\u00edvel carregar o jogo: abra-o a partir de um servidor web, n\u00e3o como arquivo.',
      'notLoaded': 'N\u00e3o foi poss\u00edvel carregar o jogo.',
      'programMissing': 'N\u00e3o foi poss\u00edvel carregar o jogo: o programa dele (vexapeg.js) n\u00e3o chegou. Recarregue a p\u00e1gina para tentar de novo.',
      'help.touch': '&middot; Toque numa cor para coloc\u00e1-la no pr\u00f3ximo buraco, toque num pino colocado para tir\u00e1-lo, ou arraste os pinos com o dedo. Toque em Arquivo, Op\u00e7\u00f5es ou Ajuda para os menus.',
      'help.keys': '&middot; Arraste os pinos com o mouse, ou digite: <kbd>1</kbd> a <kbd>6</kbd> p\u00f5e uma cor no pr\u00f3ximo buraco, <kbd>Backspace</kbd> tira a \u00faltima, <kbd>R</kbd> \u00e9 \u201cAleat\u00f3rio\u201d enquanto voc\u00ea define o seu c\u00f3digo, <kbd>H</kbd> d\u00e1 uma dica. &middot; Menus: <kbd>Alt</kbd>+<kbd>A</kbd> Arquivo, <kbd>Alt</kbd>+<kbd>O</kbd> Op\u00e7\u00f5es, <kbd>Alt</kbd>+<kbd>U</kbd> Ajuda, depois a letra sublinhada.',
      'help.link': 'Como jogar',
      'htp.title': 'Como jogar Vexapeg',
      'htp.rules': 'Um c\u00f3digo s\u00e3o quatro pinos em quatro buracos, cada um de uma cor diferente entre seis. Voc\u00ea e o computador disputam quem decifra primeiro o c\u00f3digo secreto do outro, em dois tabuleiros ao mesmo tempo. Depois de cada linha completa, voc\u00ea recebe um pino preto para cada pino da cor certa no buraco certo e um branco para cada cor certa num buraco errado. Vence quem conseguir quatro pretos primeiro; depois de dez linhas o jogo termina e o c\u00f3digo do computador \u00e9 mostrado.',
      'htp.start': 'Antes da primeira linha, defina o seu c\u00f3digo secreto na linha do canto superior direito arrastando quatro pinos para l\u00e1, ou clique em \u201cAleat\u00f3rio\u201d. Depois arraste pinos da paleta \u00e0 esquerda para a linha ativa do tabuleiro esquerdo; quando os quatro buracos est\u00e3o cheios, ela \u00e9 avaliada, e o computador tenta adivinhar o seu c\u00f3digo no tabuleiro direito.',
      'htp.options': 'Op\u00e7\u00f5es: \u201cJogar contra o computador\u201d (desmarcada: s\u00f3 o seu tabuleiro), \u201cC\u00f3digo aleat\u00f3rio autom\u00e1tico\u201d (o seu c\u00f3digo \u00e9 sorteado a cada novo jogo), \u201cComputador especialista\u201d (a partir do pr\u00f3ximo jogo novo o computador joga a melhor partida poss\u00edvel, nunca mais de cinco tentativas), \u201cMostrar n\u00fameros das cores\u201d (cada pino mostra o n\u00famero da sua cor, a tecla que o coloca). Ajuda &gt; Dica diz quantos c\u00f3digos ainda combinam com o que as suas linhas avaliadas mostraram e sugere uma tentativa; Ajuda &gt; Como jogar tamb\u00e9m explica as regras no jogo.',
      'htp.keys': 'O teclado joga a linha ativa (a do c\u00f3digo enquanto voc\u00ea o define, depois a sua linha atual) como o mouse: <kbd>1</kbd> a <kbd>6</kbd> (fileira de cima, ou o teclado num\u00e9rico com Num Lock ligado) colocam essa cor no buraco livre mais \u00e0 esquerda (1 vermelho, 2 amarelo, 3 verde, 4 ciano, 5 azul, 6 magenta), <kbd>Backspace</kbd> tira o pino do buraco ocupado mais \u00e0 direita, e <kbd>R</kbd> equivale a \u201cAleat\u00f3rio\u201d enquanto voc\u00ea define o seu c\u00f3digo; <kbd>H</kbd> pede uma dica.',
      'htp.menus': 'Numa tela sens\u00edvel ao toque, toque numa cor da paleta para coloc\u00e1-la no buraco livre mais \u00e0 esquerda da linha ativa, e toque num pino dessa linha para tir\u00e1-lo; um dedo ou uma caneta tamb\u00e9m arrasta os pinos como o mouse. Os menus abrem com um toque no t\u00edtulo, ou com <kbd>Alt</kbd> e a letra sublinhada (<kbd>Alt</kbd>+<kbd>A</kbd>, <kbd>Alt</kbd>+<kbd>O</kbd>, <kbd>Alt</kbd>+<kbd>U</kbd>), depois com a letra sublinhada do item.',
      'htp.privacy': 'A p\u00e1gina n\u00e3o guarda nada: nem cookies, nem jogos salvos. Depois de carregada, tamb\u00e9m funciona offline.',
      'htp.back': 'Voltar ao jogo',
    },
    nl: {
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
