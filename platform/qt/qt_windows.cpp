// Top-level windows on Qt: the frame window with its fixed size and caption boxes and the
// keys typed in it, the client area that shows the window's surface and reports left-button
// input, mouse capture, and the wait for input that GetMessageA blocks in.
#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "platform/ansi_code_page.h"
#include "platform/gdi_bridge.h"
#include "platform/qt/first_frame_probe.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"
#include "platform/resources.h"

namespace {

std::unordered_map<HWND, TopLevelWindow*>& top_levels() {
    static std::unordered_map<HWND, TopLevelWindow*> windows;
    return windows;
}

// The top-level window whose window holds the capture, as the window system last said.
HWND capture_top_level = nullptr;
// The client area that holds Qt's mouse grab for the capture, if any.
ClientArea* grabbing_client = nullptr;

// Qt's wayland plugin grabs the pointer only for popups (and warns at every other try). There
// the compositor's implicit grab, while the button is held, brings a drag's moves and its
// release outside the window.
bool platform_grabs_pointer() {
    return !on_wayland();
}

// The surface's pixels in `rect` as an image Qt takes as opaque. A surface pixel is 0x00RRGGBB
// as in a DIB, while Qt's RGB32 wants 0xFFRRGGBB: drawn as they are onto a backing store with
// an alpha channel (the wayland plugin's), they would be transparent.
QImage opaque_pixels(const PixelView& view, const QRect& rect) {
    QImage image(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const std::uint32_t* from = view.pixels + (rect.top() + y) * view.stride + rect.left();
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return image;
}

}  // namespace

QString QtText(const char* text) {
    return QString::fromStdString(PlatformAnsiToUtf8(text));
}

bool on_wayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool style_has_caption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_POPUP) == 0;
}

Qt::WindowFlags window_flags_for_style(DWORD style, Qt::WindowType type) {
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint;
    const bool caption = style_has_caption(style);
    if (caption) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    // As in Win32, the minimise and maximise boxes come only with the system menu.
    if (caption && (style & WS_SYSMENU)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

void keep_style_states(QWidget* window, DWORD style, const QEvent* event) {
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates state = window->windowState();
    if (!(style & WS_MAXIMIZEBOX) && (state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // A fixed-size window the compositor maximised or made full screen anyway asks back
        // for its own size at once, before it draws again: a frame drawn at the fixed size in
        // the maximised state breaks the Wayland protocol and ends the connection.
        window->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    if ((style & WS_MINIMIZEBOX) || !window->isMinimized())
        return;
    // Restored once the window manager has finished minimising; a window manager that
    // minimises a dialog with its owner restores the owner with it.
    QPointer<QWidget> target(window);
    QTimer::singleShot(0, window, [target] {
        if (target && target->isMinimized())
            target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    });
}

ClientArea::ClientArea(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setObjectName(QStringLiteral("client"));
    setMouseTracking(true);  // Win32 reports moves with no button held too
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::surfacePresented(const RECT& dirty) {
    presented_ = true;
    if (dirty.left >= dirty.right || dirty.top >= dirty.bottom)
        return;
    QRect rect(QPoint(dirty.left, dirty.top), QPoint(dirty.right - 1, dirty.bottom - 1));
    update(rect.intersected(this->rect()));
}

void ClientArea::surfaceResized() {
    presented_ = false;
    update();
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    PixelView view{};
    HBITMAP surface = PlatformWindowSurface(hwnd_);
    QRect shown;
    if (surface && PlatformReadBitmapPixels(surface, &view)) {
        // A high-density screen scales the pixels by its whole device pixel ratio, and with
        // no smoothing hint each becomes a block of pixels.
        shown = area.intersected(QRect(0, 0, view.width, view.height));
        if (!shown.isEmpty())
            painter.drawImage(shown, opaque_pixels(view, shown));
    }
    QRegion rest = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::white);
    if (!presented_) {
        // Nothing of this window has been shown yet: have the program compose it.
        PlatformExpose(hwnd_);
    } else {
        report_first_frame();
    }
}

// The mouse events that Qt makes of a finger's or a pen's input come from that device; the
// window system marks them as Win32 marks such messages.
static LPARAM pointer_extra_info(const QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    switch (device ? device->type() : QInputDevice::DeviceType::Mouse) {
        case QInputDevice::DeviceType::TouchScreen:
            return kTouchExtraInfo;
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
            return kPenExtraInfo;
        default:
            return 0;
    }
}

void ClientArea::leaveEvent(QEvent*) {
    // Without a grab of ours the pointer leaves during a drag only when the compositor takes
    // it away, and a drag then ends as Win32 ends it when another window takes the capture.
    if (!platform_grabs_pointer() && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        end_capture_in(hwnd_);
}

void ClientArea::forwardMouse(UINT message, const QMouseEvent* event) {
    // Input to a disabled window is the window system's to drop.
    const QPointF p = event->position();
    PlatformMouseInput(hwnd_, message, static_cast<int>(std::floor(p.x())),
                       static_cast<int>(std::floor(p.y())), pointer_extra_info(event));
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        forwardMouse(WM_LBUTTONDOWN, event);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(WM_MOUSEMOVE, event);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        forwardMouse(WM_LBUTTONUP, event);
}

TopLevelWindow::TopLevelWindow(HWND hwnd, DWORD style)
    : QWidget(nullptr, window_flags_for_style(style, Qt::Window)),
      hwnd_(hwnd),
      style_(style),
      client_(new ClientArea(hwnd, this)) {
    setObjectName(QStringLiteral("topLevel"));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TopLevelWindow::setMenuBar(QMenuBar* bar, HMENU menu) {
    if (menuBar_) {
        menuBar_->hide();
        menuBar_->deleteLater();
    }
    menuBar_ = bar;
    menu_ = menu;
    if (bar)
        bar->show();
    applyGeometry();
}

void TopLevelWindow::adoptLayerCaption() {
    if (caption_ || !style_has_caption(style_) || !plugin_decorates(this))
        return;
    // Before the window's first frame reaches the compositor: it never shows the plugin's bar.
    caption_ = add_caption_bar(this, style_);
    applyGeometry();
    show();
}

void TopLevelWindow::requestOuterGeometry(const QRect& outer) {
    outer_ = outer;
    outerRequested_ = true;
    applyGeometry();
}

QMargins TopLevelWindow::currentFrame() const {
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

void TopLevelWindow::applyGeometry() {
    const QMargins frame = currentFrame();
    appliedFrame_ = frame;
    // The layer's own frame, where it draws one, lies inside the outer size as a window
    // manager's does: the client area keeps the size Win32 gives it.
    const QMargins drawn = caption_ ? layer_frame_margins() : QMargins();
    const QSize outer = outerRequested_ ? outer_.size() : frameGeometry().size();
    const int width =
        std::max(0, outer.width() - frame.left() - frame.right() - drawn.left() - drawn.right());
    int menuHeight = 0;
    if (menuBar_) {
        menuHeight = menuBar_->heightForWidth(width);
        if (menuHeight < 0)
            menuHeight = menuBar_->sizeHint().height();
    }
    const int clientHeight = std::max(0, outer.height() - frame.top() - frame.bottom() -
                                             drawn.top() - drawn.bottom() - menuHeight);
    if (menuBar_)
        menuBar_->setGeometry(drawn.left(), drawn.top(), width, menuHeight);
    client_->setGeometry(drawn.left(), drawn.top() + menuHeight, width, clientHeight);
    // Qt cannot show a window of no size; the client size reported stays the true one.
    setFixedSize(std::max(1, drawn.left() + width + drawn.right()),
                 std::max(1, drawn.top() + menuHeight + clientHeight + drawn.bottom()));
    if (outerRequested_)
        move(outer_.topLeft());
    const QSize clientSize(width, clientHeight);
    if (clientSize != reportedClient_) {
        reportedClient_ = clientSize;
        PlatformSetClientSize(hwnd_, width, clientHeight);
        client_->surfaceResized();
    }
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
    // The window system decides: the close box sends WM_CLOSE, whose default handling
    // destroys the window (a disabled window's close box does nothing there).
    event->ignore();
    PlatformCloseRequested(hwnd_);
}

// Keys that no child widget took (none of ours takes any) reach the frame window.
void TopLevelWindow::keyPressEvent(QKeyEvent* event) {
    forward_key(hwnd_, event, true);
}

void TopLevelWindow::keyReleaseEvent(QKeyEvent* event) {
    forward_key(hwnd_, event, false);
}

void TopLevelWindow::setInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    if (!filtering_) {
        // All input for the window's widgets passes its native window first.
        if (!windowHandle())
            create();
        windowHandle()->installEventFilter(this);
        filtering_ = true;
    }
}

bool TopLevelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (inputEnabled_ || watched != windowHandle())
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

bool TopLevelWindow::event(QEvent* event) {
    // Before the base class, which may delete the window (a deferred delete).
    keep_style_states(this, style_, event);
    const bool handled = QWidget::event(event);
    // Another window activated ends a drag, as the capture ends on Win32.
    if (event->type() == QEvent::WindowDeactivate)
        end_capture_in(hwnd_);
    if (event->type() == QEvent::Move || event->type() == QEvent::Show) {
        if (currentFrame() != appliedFrame_) {
            // The window manager's frame is known now (or changed): fit the requested outer
            // size again.
            applyGeometry();
        } else if (outerRequested_ && event->type() == QEvent::Move) {
            outer_.moveTopLeft(frameGeometry().topLeft());
        }
        // Where the window manager placed the frame; the wayland plugin knows no positions.
        if (event->type() == QEvent::Move && !on_wayland())
            PlatformSetWindowPosition(hwnd_, frameGeometry().x(), frameGeometry().y());
    }
    return handled;
}

TopLevelWindow* find_top_level_window(HWND hwnd) {
    auto it = top_levels().find(hwnd);
    return it == top_levels().end() ? nullptr : it->second;
}

std::vector<TopLevelWindow*> all_top_level_windows() {
    std::vector<TopLevelWindow*> windows;
    for (const auto& entry : top_levels())
        windows.push_back(entry.second);
    return windows;
}

QWidget* QtTopLevelWidget(HWND topLevel) {
    return find_top_level_window(topLevel);
}

QWidget* QtClientWidget(HWND topLevel) {
    TopLevelWindow* window = find_top_level_window(topLevel);
    return window ? window->client() : nullptr;
}

QMenuBar* QtMenuBar(HWND topLevel) {
    TopLevelWindow* window = find_top_level_window(topLevel);
    return window ? window->menuBar() : nullptr;
}

QPixmap icon_pixmap(HICON icon, int size) {
    IconImageResource image{};
    if (!icon || !PlatformIconImage(icon, size, &image) || !image.pixels)
        return QPixmap();
    QImage argb(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                image.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(argb.copy());
}

QIcon icon_from_handle(HICON icon) {
    QIcon result;
    QList<int> seen;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QPixmap pixmap = icon_pixmap(icon, size);
        if (pixmap.isNull() || seen.contains(pixmap.width()))
            continue;
        seen.append(pixmap.width());
        result.addPixmap(pixmap);
    }
    return result;
}

void QtCreateTopLevel(HWND hwnd, const char* title, HICON icon, DWORD style) {
    auto* window = new TopLevelWindow(hwnd, style);
    window->setWindowTitle(QtText(title));
    if (icon)
        window->setWindowIcon(icon_from_handle(icon));
    top_levels()[hwnd] = window;
}

void QtDestroyTopLevel(HWND hwnd) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (!window)
        return;
    top_levels().erase(hwnd);
    if (grabbing_client == window->client()) {
        grabbing_client->releaseMouse();
        grabbing_client = nullptr;
    }
    // This may run inside one of the window's own event handlers (the close box): hide it
    // now, delete it once that handler has returned.
    window->hide();
    window->deleteLater();
}

void QtSetOuterGeometry(HWND hwnd, int x, int y, int width, int height) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (window)
        window->requestOuterGeometry(QRect(x, y, width, height));
}

void QtShowTopLevel(HWND hwnd, int cmdShow) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (!window)
        return;
    switch (cmdShow) {
        case SW_HIDE:
            window->hide();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            window->showMinimized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            window->showNormal();
            break;
        default:
            window->show();
            break;
    }
    if (cmdShow != SW_HIDE)
        window->adoptLayerCaption();
}

void QtEnableTopLevel(HWND hwnd, BOOL enable) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (window)
        window->setInputEnabled(enable != FALSE);
}

void QtPresentSurface(HWND hwnd, RECT dirty) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (!window)
        return;
    // A frame drawn whole often changes a few pixels of it: Qt repaints and sends the X
    // server only those.
    const RECT changed = PlatformTakeSurfaceChanges(PlatformWindowSurface(hwnd), dirty);
    window->client()->surfacePresented(changed);
}

void end_capture_in(HWND topLevel) {
    if (topLevel && topLevel == capture_top_level && GetCapture())
        ReleaseCapture();
}

void QtCaptureChanged(HWND hwnd) {
    capture_top_level = hwnd;
    TopLevelWindow* window = find_top_level_window(hwnd);
    ClientArea* target = window ? window->client() : nullptr;
    if (target == grabbing_client)
        return;
    if (grabbing_client)
        grabbing_client->releaseMouse();
    grabbing_client = nullptr;
    // While the capture is held every move reaches the client area, outside the window too.
    if (target && target->isVisible() && platform_grabs_pointer()) {
        target->grabMouse();
        grabbing_client = target;
    }
}

void wait_for_qt_events() {
    // Some platform plugins read the display's events only when the event loop is about to
    // block (Qt's wayland plugin does), and deliver what they read there: an expose painted
    // then may post a message or invalidate a window after this loop looked at the queue.
    // Connected last, this handler sees what every other one posted and cancels the block.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection guard =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [dispatcher] {
            if (PlatformHasPendingMessages())
                dispatcher->wakeUp();
        });
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QObject::disconnect(guard);
}

void QtWaitForInput() {
    // Windows destroyed since the last wait are deleted here, outside every handler of theirs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (!PlatformHasPendingMessages())
        wait_for_qt_events();
}
