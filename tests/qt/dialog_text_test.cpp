// The program's own About and How To Play dialogs on the Qt backend, built from the game's
// compiled resource script with the font the backend picks for them, in every language the
// game ships: every static text must show whole in its rectangle, each wrapped line within
// its width and all lines within its height. A face wider than the one the templates were
// laid out for, or a translation longer than its rectangle, fails here; so does a Random
// caption wider than its button.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <climits>
#include <string>
#include <vector>

#include "platform/ansi_code_page.h"
#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "res/resource.h"
#include "ui/layout.h"

namespace {

struct ShownText {
    std::string text;
    std::string family;
    QRect rect;    // the label, in dialog client coordinates
    QSize needed;  // what its text takes, wrapped to the label's width
};

HWND openDialog = nullptr;
std::vector<ShownText> shown;

// Measures every text label of the open dialog as QLabel draws it (word wrap, the label's
// alignment and font), then ends the dialog.
void MeasureAndEnd() {
    QWidget* dialog = QtDialogWidget(openDialog);
    if (dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;  // the icon
            }
            const QFontMetrics metrics(label->font());
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, label->width(), INT_MAX / 4),
                                     Qt::TextWordWrap | label->alignment(), label->text());
            shown.push_back({label->text().toStdString(),
                             QFontInfo(label->font()).family().toStdString(), label->geometry(),
                             needed.size()});
        }
    }
    EndDialog(openDialog, 0);
}

INT_PTR CALLBACK MeasuringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        openDialog = dialog;
        QTimer::singleShot(0, MeasureAndEnd);
        return TRUE;
    }
    return FALSE;
}

int StaticTextCount(int templateId) {
    const DialogResource* dialog = FindDialogResource(templateId);
    int count = 0;
    for (int i = 0; dialog && i < dialog->controlCount; ++i) {
        const DialogControlResource& control = dialog->controls[i];
        if (control.className && std::string(control.className) == "STATIC" &&
            (control.style & SS_TYPEMASK) != SS_ICON) {
            ++count;
        }
    }
    return count;
}

const LANGID kLanguages[] = {
    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL),
    MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL),     MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL),
    MAKELANGID(LANG_ITALIAN, SUBLANG_NEUTRAL),    MAKELANGID(LANG_PORTUGUESE, SUBLANG_NEUTRAL),
    MAKELANGID(LANG_DUTCH, SUBLANG_NEUTRAL),
};

TEST(ProgramDialogs, EveryStaticTextShowsWholeInItsRectangle) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Owner";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND owner = CreateWindowExA(0, "Owner", "Owner", WS_CAPTION | WS_SYSMENU, 0, 0, 633, 496,
                                 nullptr, nullptr, PlatformModuleHandle(), nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);

    for (LANGID language : kLanguages) {
        SetThreadUILanguage(language);
        for (int id : {IDD_ABOUT, IDD_HOW_TO_PLAY}) {
            SCOPED_TRACE("language 0x" + std::to_string(language) + ", dialog " +
                         std::to_string(id));
            ASSERT_EQ(FindDialogResource(id)->language, language);
            shown.clear();
            openDialog = nullptr;
            EXPECT_EQ(DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(id), owner,
                                      MeasuringProc, 0),
                      0);
            ASSERT_GT(StaticTextCount(id), 0);
            EXPECT_EQ(static_cast<int>(shown.size()), StaticTextCount(id));
            for (const ShownText& text : shown) {
                EXPECT_LE(text.needed.width(), text.rect.width())
                    << '"' << text.text << "\" in " << text.family;
                EXPECT_LE(text.needed.height(), text.rect.height())
                    << '"' << text.text << "\" in " << text.family;
            }
        }
    }
    SetThreadUILanguage(0);
    DestroyWindow(owner);
}

// The Random button's caption in the button's font, with room for its frame on both sides.
TEST(ProgramDialogs, EveryRandomCaptionFitsItsButton) {
    QPushButton button;
    const QFontMetrics metrics(button.font());
    const int frame = 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin);
    for (LANGID language : kLanguages) {
        SetThreadUILanguage(language);
        char caption[64];
        ASSERT_GT(LoadStringA(PlatformModuleHandle(), IDS_RANDOM, caption, sizeof caption), 0);
        const QString text = QString::fromStdString(PlatformAnsiToUtf8(caption));
        EXPECT_LE(metrics.horizontalAdvance(text) + frame, kRandomButtonWidth)
            << text.toStdString() << " in " << QFontInfo(button.font()).family().toStdString();
        EXPECT_LE(metrics.height(), kRandomButtonHeight) << text.toStdString();
    }
    SetThreadUILanguage(0);
}

}  // namespace
