// Push buttons on Qt: the "button" class as a real QPushButton on the client area of its
// top-level, reporting clicks, and rendering its face into a DC for WM_PRINT.
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/gdi_bridge.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"

namespace {

std::unordered_map<HWND, QPointer<QPushButton>>& buttons() {
    static std::unordered_map<HWND, QPointer<QPushButton>> map;
    return map;
}

QRect to_qrect(const RECT& rect) {
    return QRect(rect.left, rect.top, std::max(0, static_cast<int>(rect.right - rect.left)),
                 std::max(0, static_cast<int>(rect.bottom - rect.top)));
}

// Everything of a button that its face is drawn from: the same state gives the same face.
struct FaceState {
    QString text;
    QSize size;
    QString font;
    qint64 palette;
    bool down, checked, focus, enabled, isDefault, hover, active;

    bool operator==(const FaceState& o) const {
        return text == o.text && size == o.size && font == o.font && palette == o.palette &&
               down == o.down && checked == o.checked && focus == o.focus && enabled == o.enabled &&
               isDefault == o.isDefault && hover == o.hover && active == o.active;
    }
};

FaceState face_state(const QPushButton* push) {
    return FaceState{
        push->text(),      push->size(),       push->font().key(),    push->palette().cacheKey(),
        push->isDown(),    push->isChecked(),  push->hasFocus(),      push->isEnabled(),
        push->isDefault(), push->underMouse(), push->isActiveWindow()};
}

// The last face rendered of each button, with the state it was rendered in: the program
// prints the button into every frame it composes, and rendering it through the style and
// its text shaping costs more than the rest of a drag's frame.
struct CachedFace {
    FaceState state;
    QImage face;
};
std::unordered_map<HWND, CachedFace>& faces() {
    static std::unordered_map<HWND, CachedFace> map;
    return map;
}

// The face as the screen shows it now, in surface pixels (0x00RRGGBB).
const QImage& render_face(HWND button, QPushButton* push) {
    const FaceState state = face_state(push);
    auto it = faces().find(button);
    if (it != faces().end() && it->second.state == state)
        return it->second.face;
    QImage face(push->size(), QImage::Format_RGB32);
    face.fill(push->palette().color(QPalette::Window));
    push->render(&face, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    CachedFace& cached = faces()[button];
    cached = CachedFace{state, face};
    return cached.face;
}

// Copies the face into a memory DC's colour bitmap directly; any other DC (a window's, or a
// memory DC still holding its monochrome default) gets it through BitBlt, which applies that
// DC's origin, clipping and colour conversion.
void write_face(const QImage& face, HDC dc) {
    const int width = face.width();
    const int height = face.height();
    PixelView view{};
    if (!PlatformWindowOfDC(dc) && PlatformBitmapPixels(PlatformSelectedBitmap(dc), &view)) {
        const int columns = std::min(width, view.width);
        const int rows = std::min(height, view.height);
        for (int y = 0; y < rows; ++y) {
            const auto* source = reinterpret_cast<const std::uint32_t*>(face.constScanLine(y));
            std::uint32_t* target = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
            for (int x = 0; x < columns; ++x)
                target[x] = source[x] & 0x00FFFFFFu;
        }
        return;
    }
    // Format_RGB32 rows are exactly width pixels long, so the image is one block of pixels.
    PlatformDrawPixels(dc, width, height, reinterpret_cast<const std::uint32_t*>(face.constBits()));
}

}  // namespace

QPushButton* QtButtonWidget(HWND button) {
    auto it = buttons().find(button);
    return it == buttons().end() ? nullptr : it->second.data();
}

void QtCreateButton(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style) {
    TopLevelWindow* window = find_top_level_window(topLevel);
    if (!window)
        return;
    auto* push = new QPushButton(QtText(text), window->client());
    push->setObjectName(QStringLiteral("button"));
    push->setGeometry(to_qrect(rect));
    push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    // The widget never takes Qt's focus: a click leaves no focus frame behind, so the face
    // the program prints stays the same, and every key reaches the frame window, which hands
    // it to the window system's focus (the button holds that after a click, as in Win32).
    push->setFocusPolicy(Qt::NoFocus);
    // Hidden until ShowWindow says otherwise, also when its window is shown first: the
    // window system shows a WS_VISIBLE button right after WM_CREATE.
    push->hide();
    QObject::connect(push, &QPushButton::clicked, push,
                     [button] { PlatformButtonClicked(button); });
    buttons()[button] = push;
}

void QtShowButton(HWND button, BOOL show) {
    if (QPushButton* push = QtButtonWidget(button))
        push->setVisible(show != FALSE);
}

void QtMoveButton(HWND button, RECT rect) {
    if (QPushButton* push = QtButtonWidget(button))
        push->setGeometry(to_qrect(rect));
}

void QtDestroyButton(HWND button) {
    QPushButton* push = QtButtonWidget(button);
    buttons().erase(button);
    faces().erase(button);
    if (!push)
        return;
    // Possibly inside the button's own click handler: delete it once that has returned.
    push->hide();
    push->deleteLater();
}

void QtPrintButton(HWND button, HDC dc) {
    QPushButton* push = QtButtonWidget(button);
    if (!push || push->width() <= 0 || push->height() <= 0)
        return;
    write_face(render_face(button, push), dc);
}
