// Modal dialogs on Qt, built from a dialog template: caption, controls placed in dialog units
// converted with the dialog font's base units, the default push button, Enter, Esc and the
// close box reported as commands; plus the modal loop shared with the message box.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <unordered_map>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"
#include "platform/resources.h"

namespace {

// The template's font; when its typeface is not installed, a sans-serif face of the same
// size. Faces with the metrics of the usual Windows interface fonts come first: templates are
// laid out for those, and in a wider face (DejaVu Sans, say) their texts overflow.
QFont dialog_font(const DialogResource* dialogTemplate) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!dialogTemplate->fontName)
        return font;
    const QStringList families = {QtText(dialogTemplate->fontName),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("Nimbus Sans"), QStringLiteral("FreeSans")};
    for (const QString& family : families) {
        if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    if (dialogTemplate->pointSize > 0)
        font.setPointSize(dialogTemplate->pointSize);
    return font;
}

// Dialog base units as Win32 derives them from a dialog font: the average width of the 52
// Latin letters, rounded, and the font's height. A dialog unit is a quarter of the first
// horizontally and an eighth of the second vertically.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits base_units(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect to_pixels(const BaseUnits& units, int x, int y, int cx, int cy) {
    return QRect(MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
                 MulDiv(cy, units.y, 8));
}

class TemplateDialog : public QDialog {
public:
    TemplateDialog(HWND dialog, QWidget* parent, DWORD style)
        : QDialog(parent, window_flags_for_style(style, Qt::Dialog)),
          dialog_(dialog),
          style_(style) {}

    // Nothing closes the dialog but EndDialog: Esc, which QDialog turns into reject, is the
    // IDCANCEL command.
    void reject() override { PlatformDialogCommand(dialog_, IDCANCEL); }
    void accept() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                pressDefault();
                return;
            default:
                QDialog::keyPressEvent(event);
        }
    }

    // The close box sends WM_CLOSE, which the default dialog handling turns into IDCANCEL.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        PlatformCloseRequested(dialog_);
    }

    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        keep_style_states(this, style_, event);
    }

private:
    // Enter presses the focused push button, else the default one; without either it is the
    // IDOK command.
    void pressDefault() {
        auto* target = qobject_cast<QPushButton*>(focusWidget());
        if (!target) {
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isDefault())
                    target = button;
            }
        }
        if (!target) {
            PlatformDialogCommand(dialog_, IDOK);
        } else if (target->isEnabled()) {
            target->click();
        }
    }

    HWND dialog_;
    DWORD style_;
};

std::unordered_map<HWND, QPointer<QDialog>>& running_dialogs() {
    static std::unordered_map<HWND, QPointer<QDialog>> map;
    return map;
}

QWidget* add_button(QDialog* dialog, HWND dialogHandle, const DialogControlResource& control,
                    const QRect& rect) {
    auto* button = new QPushButton(QtText(control.text), dialog);
    button->setGeometry(rect);
    button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    const int id = control.id;
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialogHandle, id] { PlatformDialogCommand(dialogHandle, id); });
    return button;
}

QWidget* add_static(QDialog* dialog, const DialogControlResource& control, const QRect& rect) {
    auto* label = new QLabel(dialog);
    const DWORD kind = control.style & SS_TYPEMASK;
    if (kind == SS_ICON) {
        // An icon static takes the icon's own size at its top left corner.
        const int size = 32;
        HICON icon = LoadIconA(PlatformModuleHandle(), MAKEINTRESOURCEA(control.iconId));
        label->setPixmap(icon_pixmap(icon, size));
        label->setGeometry(QRect(rect.topLeft(), QSize(size, size)));
        return label;
    }
    label->setTextFormat(Qt::PlainText);
    label->setText(QtText(PlatformControlText(control.text).c_str()));
    label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (kind == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    if (kind == SS_RIGHT)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

TemplateDialog* build_dialog(HWND dialogHandle, const DialogResource* dialogTemplate,
                             TopLevelWindow* owner) {
    auto* dialog = new TemplateDialog(dialogHandle, owner, dialogTemplate->style);
    dialog->setObjectName(QStringLiteral("dialog"));
    dialog->setWindowTitle(QtText(dialogTemplate->caption));
    const QFont font = dialog_font(dialogTemplate);
    dialog->setFont(font);
    const BaseUnits units = base_units(font);
    // The layer's own frame and title bar, where it draws them, lie around the template's
    // client area, as Win32's do.
    QMargins drawn;
    if (layer_draws_captions() && style_has_caption(dialogTemplate->style)) {
        add_caption_bar(dialog, dialogTemplate->style);
        drawn = layer_frame_margins();
    }

    QWidget* firstTabStop = nullptr;
    for (int i = 0; i < dialogTemplate->controlCount; ++i) {
        const DialogControlResource& control = dialogTemplate->controls[i];
        const QRect rect = to_pixels(units, control.x, control.y, control.cx, control.cy)
                               .translated(drawn.left(), drawn.top());
        const QString kind = QtText(control.className).toUpper();
        QWidget* widget = nullptr;
        if (kind == QLatin1String("BUTTON")) {
            widget = add_button(dialog, dialogHandle, control, rect);
        } else if (kind == QLatin1String("STATIC")) {
            widget = add_static(dialog, control, rect);
        }
        if (!widget)
            continue;
        widget->setObjectName(QStringLiteral("control:%1").arg(control.id));
        widget->setVisible((control.style & WS_VISIBLE) != 0);
        widget->setEnabled((control.style & WS_DISABLED) == 0);
        if (!firstTabStop && (control.style & WS_TABSTOP))
            firstTabStop = widget;
    }

    const QRect frame = to_pixels(units, dialogTemplate->x, dialogTemplate->y, dialogTemplate->cx,
                                  dialogTemplate->cy);
    dialog->setFixedSize(frame.size().grownBy(drawn));
    // The template's position counts from the owner's client area.
    const QPoint origin = owner ? owner->client()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    dialog->move(origin + frame.topLeft());
    if (owner)
        dialog->setWindowModality(Qt::WindowModal);
    if (firstTabStop)
        firstTabStop->setFocus(Qt::OtherFocusReason);
    return dialog;
}

bool dialog_ended(void* context) {
    return PlatformDialogEnded(static_cast<HWND>(context));
}

// The modal loop's Qt half, between two dispatches of the window system's queue.
void wait_between_dispatches(void* stuckRoundsCounter) {
    int& stuckRounds = *static_cast<int*>(stuckRoundsCounter);
    if (!PlatformHasPendingMessages()) {
        stuckRounds = 0;
        wait_for_qt_events();
    } else if (++stuckRounds < 3) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // What stays after dispatching (a quit kept for the main loop) must not make this
        // loop spin: wait for Qt, waking now and then to dispatch again.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace

QWidget* QtDialogWidget(HWND dialog) {
    auto it = running_dialogs().find(dialog);
    return it == running_dialogs().end() ? nullptr : it->second.data();
}

void run_modal_loop(bool (*done)(void* context), void* context) {
    int stuckRounds = 0;
    PlatformRunModalLoop(done, context, wait_between_dispatches, &stuckRounds);
}

void QtRunModalDialog(HWND dialog, const DialogResource* dialogTemplate, HWND owner) {
    if (!dialogTemplate)
        return;
    TemplateDialog* widget = build_dialog(dialog, dialogTemplate, find_top_level_window(owner));
    running_dialogs()[dialog] = widget;
    widget->show();
    run_modal_loop(dialog_ended, dialog);
    running_dialogs().erase(dialog);
    widget->hide();
    widget->deleteLater();
}
