// The main window's two records, program-wide because the window procedure and its handlers
// in other files share them, and the window's placement for each mode. The window procedure
// (ui/main_window.cpp) fills and frees them; this file only holds them.
#include "ui/main_state.h"

#include "ui/layout.h"

namespace {

GameState game;
MainWindowState mainWindow;

}  // namespace

GameState* MainGame() {
    return &game;
}

MainWindowState* MainWindow() {
    return &mainWindow;
}

void PlaceMainWindow(HWND window, bool playVsComputer) {
    MoveWindow(window, 0, 0, playVsComputer ? kOuterWidthWithComputer : kOuterWidthAlone,
               kOuterHeight, TRUE);
}
