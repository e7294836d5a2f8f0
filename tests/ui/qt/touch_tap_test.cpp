// Taps on the Qt backend with the offscreen platform: a finger's tap on a palette peg, which
// Qt turns into mouse events from the touch screen, puts the colour into the code-setting
// row; a mouse click at the same point does not, and a finger's tap on the placed peg takes
// it back.
#include <windows.h>

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/test_driver.h"
#include "tests/ui/qt/qt_game_test.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace {

class TouchTapTest : public QtGameTest {
protected:
    void SetUp() override {
        QtGameTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        client_ = QtClientWidget(main_);
        ASSERT_NE(client_, nullptr);
    }

    // Press and release apart, each settled, as a user's hand leaves the program the time
    // to take the press (and the capture) first.
    void Tap(QPoint at) {
        static QPointingDevice* const finger = QTest::createTouchDevice();
        QTest::touchEvent(client_, finger).press(0, at);
        SettleQt();
        QTest::touchEvent(client_, finger).release(0, at);
        SettleQt();
    }
    void Click(QPoint at) {
        QTest::mousePress(client_, Qt::LeftButton, {}, at);
        SettleQt();
        QTest::mouseRelease(client_, Qt::LeftButton, {}, at);
        SettleQt();
    }

    QWidget* client_ = nullptr;
};

TEST_F(TouchTapTest, AFingerTapPlacesAndTakesBackAMouseClickDoesNot) {
    const POINT centre = PalettePegCentre(4);
    const QPoint palette(centre.x, centre.y);
    Click(palette);
    EXPECT_EQ(MainGame()->codeSettingRow->holes, (Code{0, 0, 0, 0}));
    EXPECT_TRUE(MainGame()->paletteAvailable[3]);

    Tap(palette);
    EXPECT_EQ(MainGame()->codeSettingRow->holes, (Code{4, 0, 0, 0}));
    EXPECT_FALSE(MainGame()->paletteAvailable[3]);

    const POINT hole = HolePegCentre(kCodeSettingRowLeft, kCodeSettingRowTop, 0);
    Click(QPoint(hole.x, hole.y));
    EXPECT_EQ(MainGame()->codeSettingRow->holes, (Code{4, 0, 0, 0})) << "dropped where it was";

    Tap(QPoint(hole.x, hole.y));
    EXPECT_EQ(MainGame()->codeSettingRow->holes, (Code{0, 0, 0, 0}));
    EXPECT_TRUE(MainGame()->paletteAvailable[3]);
    EXPECT_EQ(MainGame()->dragColor, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
