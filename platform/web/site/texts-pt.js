// The page's own texts in Portuguese (texts.js fetches this file when the page shows
// Portuguese): every key of the English table and every data-text of the pages.
'use strict';
VexapegTexts.add('pt', {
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
});
