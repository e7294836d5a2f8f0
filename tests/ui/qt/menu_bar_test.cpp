// The game's menu bar on the Qt backend with the offscreen platform: its items, clicked the way
// a user clicks them, post their commands to the game, and the check marks and the grey state
// follow the game's options and nothing else.
#include <windows.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/test_driver.h"
#include "tests/ui/qt/qt_game_test.h"
#include "ui/main_window.h"

namespace {

QAction* FindAction(QMenuBar* bar, const QString& text, QMenu** popup) {
    for (QAction* top : bar->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    *popup = menu;
                    return action;
                }
            }
        }
    }
    return nullptr;
}

class GameMenuBarTest : public QtGameTest {
protected:
    // Opens the item's popup and clicks the item in it.
    void Click(const QString& text) {
        QMenu* popup = nullptr;
        QAction* action = FindAction(QtMenuBar(main_), text, &popup);
        ASSERT_NE(action, nullptr) << text.toStdString();
        popup->popup(QPoint(0, 0));
        QTest::qWait(10);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        SettleQt();
    }
    QAction* Item(const QString& text) {
        QMenu* popup = nullptr;
        return FindAction(QtMenuBar(main_), text, &popup);
    }
};

TEST_F(GameMenuBarTest, ItemsPostTheirCommandsAndMarksFollowTheOptions) {
    QMenuBar* bar = QtMenuBar(main_);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("&Option"));
    EXPECT_EQ(bar->actions()[2]->text(), QStringLiteral("&Help"));
    QAction* play = Item(QStringLiteral("&Play VS Computer"));
    QAction* automatic = Item(QStringLiteral("&Automatic Random Code"));
    ASSERT_TRUE(play && automatic);
    EXPECT_TRUE(play->isChecked());
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_TRUE(automatic->isEnabled());

    Click(QStringLiteral("&Automatic Random Code"));
    EXPECT_TRUE(MainGame()->autoRandomCode);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_EQ(MainGame()->currentRow, -1) << "nothing drawn in the game in progress";

    Click(QStringLiteral("&Play VS Computer"));
    EXPECT_FALSE(MainGame()->playVsComputer);
    EXPECT_FALSE(play->isChecked());
    EXPECT_FALSE(automatic->isEnabled());
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_EQ(QtTopLevelWidget(main_)->frameGeometry(), QRect(0, 0, 333, 496));
    EXPECT_EQ(MainGame()->currentRow, 0);

    // A grey item posts nothing and its mark stays.
    Click(QStringLiteral("&Automatic Random Code"));
    EXPECT_TRUE(MainGame()->autoRandomCode);
    EXPECT_TRUE(automatic->isChecked());

    Click(QStringLiteral("&Play VS Computer"));
    EXPECT_TRUE(play->isChecked());
    EXPECT_TRUE(automatic->isEnabled());
    EXPECT_EQ(QtTopLevelWidget(main_)->frameGeometry(), QRect(0, 0, 633, 496));
    // The new game in computer mode draws the player's code at once.
    EXPECT_EQ(MainGame()->currentRow, 0);
    EXPECT_NE(MainGame()->playerCode, (Code{0, 0, 0, 0}));

    Click(QStringLiteral("&New Game"));
    EXPECT_EQ(MainGame()->currentRow, 0);
    Click(QStringLiteral("&Automatic Random Code"));
    EXPECT_FALSE(automatic->isChecked());
    Click(QStringLiteral("&New Game"));
    EXPECT_EQ(MainGame()->currentRow, -1);

    Click(QStringLiteral("E&xit"));
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(TestExitCode(), 0);
}

}  // namespace
