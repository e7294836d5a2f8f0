// The title bar the layer draws itself where the platform plugin would draw its own: Qt's
// wayland plugin on a compositor that leaves decorations to the client offers minimise,
// maximise and close on every window whatever its style, and a fixed-size window it
// maximises breaks the protocol. This one shows the caption and only the boxes the Win32
// style asks for (a maximise box only greyed: the layer's windows keep their size), and a
// drag of it moves the window through the compositor. With it comes the frame around the
// window, of Win32's measures, so that a window keeps Win32's client size for its outer size.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "platform/qt/qt_internal.h"

namespace {

bool captions_drawn_here = false;

// Win32's fixed frame and caption, as the browser's frame draws them too: a 3-pixel border
// on every side and a 19-pixel title bar (its boxes 16 x 14) inside the top one.
constexpr int kFrameBorder = 3;
constexpr int kCaptionHeight = 19;
constexpr QSize kBoxSize(16, 14);

// The border, painted behind the window's other children, and the title bar inside its top,
// both following the window's size.
class FrameBorder : public QWidget {
public:
    FrameBorder(QWidget* window, QWidget* bar) : QWidget(window), bar_(bar) {
        setObjectName(QStringLiteral("frame"));
        fit();
        lower();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            fit();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect all = rect();
        const QRect inside =
            all.marginsRemoved(QMargins(kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder));
        painter.setClipRegion(QRegion(all).subtracted(QRegion(inside)));
        painter.fillRect(all, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    }

private:
    void fit() {
        const QRect all = parentWidget()->rect();
        setGeometry(all);
        bar_->setGeometry(kFrameBorder, kFrameBorder, all.width() - 2 * kFrameBorder,
                          kCaptionHeight);
    }

    QWidget* bar_;
};

class CaptionBar : public QWidget {
public:
    CaptionBar(QWidget* window, DWORD style) : QWidget(window) {
        setObjectName(QStringLiteral("caption"));
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 2, 0);
        row->setSpacing(2);
        auto* title = new QLabel(window->windowTitle(), this);
        title->setObjectName(QStringLiteral("title"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        row->addWidget(title, 1);
        if (style & WS_SYSMENU) {
            // As Win32 draws them: with either box both, the one the style lacks greyed; the
            // maximise box always, since the layer's windows keep their size.
            if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
                QToolButton* minimize =
                    box(QStringLiteral("minimize"), QStyle::SP_TitleBarMinButton,
                        [window] { window->showMinimized(); });
                minimize->setEnabled((style & WS_MINIMIZEBOX) != 0);
                row->addWidget(minimize);
                QToolButton* maximize =
                    box(QStringLiteral("maximize"), QStyle::SP_TitleBarMaxButton, [] {});
                maximize->setEnabled(false);
                row->addWidget(maximize);
            }
            row->addWidget(box(QStringLiteral("close"), QStyle::SP_TitleBarCloseButton,
                               [window] { window->close(); }));
        }
        setFixedHeight(kCaptionHeight);
    }

protected:
    // A drag of the bar moves the window; a click only activates it, and a click on a greyed
    // box (whose press reaches the bar) does nothing.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
        pressedAt_ = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_ || !(event->buttons() & Qt::LeftButton) || !window()->windowHandle() ||
            (event->position().toPoint() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        pressed_ = false;
        window()->windowHandle()->startSystemMove();
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }

private:
    template <typename Action>
    QToolButton* box(const QString& name, QStyle::StandardPixmap icon, Action action) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon, nullptr, this));
        button->setAutoRaise(true);
        button->setFixedSize(kBoxSize);
        button->setIconSize(kBoxSize - QSize(4, 4));
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, this, action);
        return button;
    }

    bool pressed_ = false;
    QPoint pressedAt_;
};

}  // namespace

bool layer_draws_captions() {
    return captions_drawn_here;
}

bool plugin_decorates(QWidget* window) {
    if (captions_drawn_here)
        return true;
    // Qt's own decoration shows as frame margins of the shown window; a compositor's (KDE's)
    // leaves them at zero, and then the compositor keeps the fixed size itself.
    if (!on_wayland() || !window->windowHandle() || window->windowHandle()->frameMargins().isNull())
        return false;
    captions_drawn_here = true;
    return true;
}

QMargins layer_frame_margins() {
    return QMargins(kFrameBorder, kFrameBorder + kCaptionHeight, kFrameBorder, kFrameBorder);
}

QWidget* add_caption_bar(QWidget* window, DWORD style) {
    // Without the title and box hints, which Qt lets override the frameless one.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto* bar = new CaptionBar(window, style);
    (new FrameBorder(window, bar))->show();
    bar->show();
    return bar;
}
