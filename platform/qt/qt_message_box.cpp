// Message boxes on Qt: a modal box with the text, the caption, the icon and the buttons that
// the MB_ flags ask for, answering with the id of the button pressed; Esc and the close box
// answer only where Win32 lets them (a Cancel button, or a lone OK).
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <vector>

#include "platform/message_box_buttons.h"
#include "platform/qt/qt_internal.h"

namespace {

QStyle::StandardPixmap icon_for(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return QStyle::SP_MessageBoxCritical;
        case MB_ICONQUESTION:
            return QStyle::SP_MessageBoxQuestion;
        case MB_ICONWARNING:
            return QStyle::SP_MessageBoxWarning;
        case MB_ICONINFORMATION:
            return QStyle::SP_MessageBoxInformation;
        default:
            return QStyle::SP_CustomBase;
    }
}

class MessageBoxDialog : public QDialog {
public:
    // A message box's frame: a caption with the close box, nothing to minimise or maximise.
    static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

    MessageBoxDialog(QWidget* parent, int escapeAnswer)
        : QDialog(parent, window_flags_for_style(kStyle, Qt::Dialog)),
          escapeAnswer_(escapeAnswer) {}

    int answer() const { return answer_; }
    // The first answer closes the box; whatever follows before it is gone counts for nothing.
    void answerWith(int id) {
        if (answer_ == 0)
            answer_ = id;
    }

    void reject() override { answerWith(escapeAnswer_); }
    void accept() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            answerWith(escapeAnswer_);
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        answerWith(escapeAnswer_);
    }

    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        keep_style_states(this, kStyle, event);
    }

private:
    int escapeAnswer_;
    int answer_ = 0;
};

bool box_answered(void* context) {
    return static_cast<MessageBoxDialog*>(context)->answer() != 0;
}

QLabel* text_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Short texts stay on one line; long ones wrap at a width a box can take.
    const int maxWidth = 480;
    if (QFontMetrics(label->font()).horizontalAdvance(text) > maxWidth) {
        label->setWordWrap(true);
        label->setFixedWidth(maxWidth);
    }
    return label;
}

MessageBoxDialog* build_box(QWidget* parent, const char* text, const char* caption, UINT type) {
    const std::vector<MessageBoxButton> choices = PlatformMessageBoxButtons(type);
    auto* box = new MessageBoxDialog(parent, PlatformMessageBoxEscapeAnswer(type));
    box->setObjectName(QStringLiteral("messageBox"));
    // Win32 titles a box without a caption "Error"; an empty caption stays empty.
    box->setWindowTitle(caption ? QtText(caption) : QStringLiteral("Error"));

    auto* top = new QHBoxLayout;
    const QStyle::StandardPixmap icon = icon_for(type);
    if (icon != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(box);
        picture->setObjectName(QStringLiteral("icon"));
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        picture->setPixmap(box->style()->standardIcon(icon, nullptr, box).pixmap(size, size));
        top->addWidget(picture, 0, Qt::AlignTop);
    }
    top->addWidget(text_label(QtText(text), box), 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const std::size_t defaultIndex = static_cast<std::size_t>(PlatformMessageBoxDefault(type));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* button = new QPushButton(QtText(choices[i].text), box);
        button->setObjectName(QStringLiteral("button:%1").arg(choices[i].id));
        const bool isDefault = i == defaultIndex;
        button->setDefault(isDefault);
        if (isDefault)
            button->setFocus(Qt::OtherFocusReason);
        const int id = choices[i].id;
        QObject::connect(button, &QPushButton::clicked, box, [box, id] { box->answerWith(id); });
        row->addWidget(button);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(top);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The layer's own frame and title bar, where it draws them, around the box's content.
    if (layer_draws_captions()) {
        add_caption_bar(box, MessageBoxDialog::kStyle);
        box->setContentsMargins(layer_frame_margins());
    }
    return box;
}

// Win32 shows a box without an owner in the foreground. A Wayland compositor places a window
// without a parent where it likes (beside the game, behind it, on another output): made
// transient for the program's active window, it opens above it, still without disabling it.
void keep_above_the_program(QDialog* box) {
    QWidget* above = nullptr;
    for (TopLevelWindow* window : all_top_level_windows()) {
        if (window->isVisible() && (!above || window->isActiveWindow()))
            above = window;
    }
    if (!above || !above->windowHandle())
        return;
    box->winId();
    box->windowHandle()->setTransientParent(above->windowHandle());
}

}  // namespace

int QtMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    // The window system hands over the owner's top-level window (or none).
    TopLevelWindow* window = find_top_level_window(owner);
    MessageBoxDialog* box = build_box(window, text, caption, type);
    // A box blocks its owner only; without one the program's windows stay usable, as in
    // Win32, unless the flags ask for the whole task.
    if ((type & MB_MODEMASK) != 0) {
        box->setWindowModality(Qt::ApplicationModal);
    } else if (window) {
        box->setWindowModality(Qt::WindowModal);
    }
    if (!window && on_wayland())
        keep_above_the_program(box);
    box->show();
    run_modal_loop(box_answered, box);
    const int answer = box->answer();
    box->hide();
    box->deleteLater();
    return answer;
}
