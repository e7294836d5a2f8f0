// The page's own texts in Spanish (texts.js fetches this file when the page shows
// Spanish): every key of the English table and every data-text of the pages.
'use strict';
VexapegTexts.add('es', {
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
});
