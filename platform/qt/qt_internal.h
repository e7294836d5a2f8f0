// Shared by the Qt backend's files: the widgets that stand for a top-level window (the frame
// window and its client area), the lookups from handles to widgets, and the backend entry
// points each file implements. Only platform/qt/ includes this.
#pragma once

#include <windows.h>

#include <QIcon>
#include <QRect>
#include <QWidget>
#include <vector>

#include "platform/backend.h"

class QAction;
class QKeyEvent;
class QMenuBar;
class QPushButton;

// The client area: shows the window's surface pixel for pixel and turns left-button input
// into the window system's mouse input, in client coordinates of surface pixels.
class ClientArea : public QWidget {
public:
    ClientArea(HWND hwnd, QWidget* parent);
    // The window system showed the surface (or changed its size and must show it again).
    void surfacePresented(const RECT& dirty);
    void surfaceResized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void forwardMouse(UINT message, const QMouseEvent* event);

    HWND hwnd_;
    bool presented_ = false;
};

// A command item of a menu bar and the id it posts.
struct MenuAction {
    QAction* action;
    UINT id;
};

// The frame window of a top-level: fixed size, the menu bar at the top, the client area
// below it. The window system owns the requested outer geometry; this widget fits its frame,
// menu bar and client area into it and reports the client size.
class TopLevelWindow : public QWidget {
public:
    TopLevelWindow(HWND hwnd, DWORD style);

    HWND hwnd() const { return hwnd_; }
    ClientArea* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    HMENU menu() const { return menu_; }
    std::vector<MenuAction>& menuActions() { return menuActions_; }
    // A disabled window takes no mouse or keyboard input at all, as in Win32; unlike
    // QWidget::setEnabled this greys nothing (the button's printed face stays the same).
    void setInputEnabled(bool enabled);

    // Replaces the menu bar (null removes it); the client area changes height.
    void setMenuBar(QMenuBar* bar, HMENU menu);
    // The outer frame the window system asks for; applied now and again whenever the window
    // manager's frame turns out to differ from the one assumed.
    void requestOuterGeometry(const QRect& outer);
    // Once shown: where the platform plugin decorated the window itself, the layer's own title
    // bar replaces its one.
    void adoptLayerCaption();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyGeometry();
    QMargins currentFrame() const;

    HWND hwnd_;
    DWORD style_;
    ClientArea* client_;
    QWidget* caption_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    HMENU menu_ = nullptr;
    std::vector<MenuAction> menuActions_;
    bool inputEnabled_ = true;
    bool filtering_ = false;
    bool outerRequested_ = false;
    QRect outer_;
    QMargins appliedFrame_;
    QSize reportedClient_{-1, -1};
};

// Whether the program runs on Qt's wayland plugin, where the compositor places the windows
// and a program cannot grab the pointer.
bool on_wayland();
// Whether Win32 gives a top-level of this style a title bar: always an overlapped window, a
// popup only with both WS_CAPTION bits.
bool style_has_caption(DWORD style);
// The Qt window flags of a window of this style, drawn as Win32 draws it: a caption with the
// system menu and the close box, the minimise box only with WS_MINIMIZEBOX, the maximise box
// only with WS_MAXIMIZEBOX (window managers may still show what they always show).
Qt::WindowFlags window_flags_for_style(DWORD style, Qt::WindowType type);
// For a window's event handler: a window without WS_MINIMIZEBOX that the window manager
// minimised anyway (its title bar may offer it regardless) comes back at once, and one without
// WS_MAXIMIZEBOX leaves a maximised or full-screen state as soon as it enters it.
void keep_style_states(QWidget* window, DWORD style, const QEvent* event);

// Releases the capture if a window of this top-level holds it: a menu opens, the window loses
// the activation or the pointer, and Win32's capture ends there with WM_CAPTURECHANGED.
void end_capture_in(HWND topLevel);

// qt_caption.cpp: whether the platform plugin decorates this shown window itself (Qt's
// wayland plugin without a compositor that decorates); once one did, every later window of
// the program gets the layer's title bar from the start.
bool plugin_decorates(QWidget* window);
bool layer_draws_captions();
// Makes the window frameless and adds the layer's frame and title bar, which follow the
// window's size; returns the bar. The caller places the window's content inside
// layer_frame_margins(), the frame Win32 draws around a window with a caption (the title bar
// in its top margin).
QWidget* add_caption_bar(QWidget* window, DWORD style);
QMargins layer_frame_margins();

// A text of the Win32 interface (code page 1252) as Qt shows it.
QString QtText(const char* text);

// The live top-level widget of a window handle; null for unknown or destroyed windows.
TopLevelWindow* find_top_level_window(HWND hwnd);
std::vector<TopLevelWindow*> all_top_level_windows();

// An HICON as a QIcon with every size the resources hold, and as one pixmap of a size.
QIcon icon_from_handle(HICON icon);
QPixmap icon_pixmap(HICON icon, int size);

// Waits for Qt's next events and delivers them; never blocks once the window system's queue
// holds a message, also one that a handler run just before the block posted.
void wait_for_qt_events();
// Runs Qt's event loop until the predicate holds, dispatching the window system's queue
// between events, never spinning while both are idle.
void run_modal_loop(bool (*done)(void* context), void* context);

// qt_windows.cpp
void QtCreateTopLevel(HWND hwnd, const char* title, HICON icon, DWORD style);
void QtDestroyTopLevel(HWND hwnd);
void QtSetOuterGeometry(HWND hwnd, int x, int y, int width, int height);
void QtShowTopLevel(HWND hwnd, int cmdShow);
void QtEnableTopLevel(HWND hwnd, BOOL enable);
void QtPresentSurface(HWND hwnd, RECT dirty);
void QtCaptureChanged(HWND hwnd);
void QtWaitForInput();

// qt_keys.cpp: a key event of hwnd's frame window as the window system's key input.
void forward_key(HWND hwnd, const QKeyEvent* event, bool press);

// qt_menus.cpp
void QtSetMenu(HWND hwnd, HMENU menu);
void QtMenuItemChanged(HMENU menu, UINT id);

// qt_buttons.cpp
void QtCreateButton(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style);
void QtShowButton(HWND button, BOOL show);
void QtMoveButton(HWND button, RECT rect);
void QtDestroyButton(HWND button);
void QtPrintButton(HWND button, HDC dc);

// qt_dialogs.cpp and qt_message_box.cpp
void QtRunModalDialog(HWND dialog, const DialogResource* dialogTemplate, HWND owner);
int QtMessageBox(HWND owner, const char* text, const char* caption, UINT type);
