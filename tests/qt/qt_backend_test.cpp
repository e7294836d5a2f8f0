// The Qt backend driven with Qt's own event simulation on the offscreen platform: the demo
// program's window, its surface on screen, a drag routed with capture, the menu bar and its
// check marks, keys, the push button and its printed face, a dialog and message boxes.
#include <gtest/gtest.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/qt/qt_backend.h"
#include "platform/test_driver.h"
#include "tests/qt/demo_program.h"
#include "tests/support/qt_window_test.h"

namespace {

std::uint32_t Rgb(QRgb pixel) {
    return static_cast<std::uint32_t>(pixel) & 0x00FFFFFFu;
}

// Win32's packing of a client point into lParam.
LPARAM Packed(int x, int y) {
    return MAKELPARAM(x, y);
}

class QtBackendTest : public QtWindowTest {
protected:
    void SetUp() override {
        QtWindowTest::SetUp();
        RegisterDemoResources();
        DemoDialogCommands().clear();
        main_ = CreateDemoWindow(PlatformModuleHandle());
        ASSERT_NE(main_, nullptr);
        ASSERT_TRUE(ShowMain());
        Demo().log.clear();
    }

    QWidget* top() const { return QtTopLevelWidget(main_); }
    QWidget* client() const { return QtClientWidget(main_); }

    // Mouse input as the window system of the display delivers it: to the window, routed by
    // Qt to the widget under the point or to the one holding the grab.
    QPoint InWindow(int x, int y) const { return client()->mapTo(top(), QPoint(x, y)); }
    void Press(int x, int y) {
        QTest::mousePress(top()->windowHandle(), Qt::LeftButton, {}, InWindow(x, y));
        SettleQt();
    }
    void Move(int x, int y) {
        QTest::mouseMove(top()->windowHandle(), InWindow(x, y));
        SettleQt();
    }
    void Release(int x, int y) {
        QTest::mouseRelease(top()->windowHandle(), Qt::LeftButton, {}, InWindow(x, y));
        SettleQt();
    }

    std::vector<DemoMessage> Logged(UINT message, HWND hwnd = nullptr) const {
        std::vector<DemoMessage> found;
        for (const DemoMessage& m : Demo().log) {
            if (m.message == message && (!hwnd || m.hwnd == hwnd))
                found.push_back(m);
        }
        return found;
    }

    // What the screen shows at a client point (a block of pixels on dense screens).
    std::uint32_t Shown(int x, int y) const {
        const int scale = static_cast<int>(client()->devicePixelRatioF());
        return Rgb(client()->grab().toImage().pixel(x * scale, y * scale));
    }
};

// Steps run one after another from inside a modal loop, each once Qt has run in between;
// the steps left when the object goes out of scope never run.
class Script {
public:
    explicit Script(std::vector<std::function<void()>> steps)
        : steps_(std::make_shared<std::vector<std::function<void()>>>(std::move(steps))),
          alive_(std::make_shared<bool>(true)) {
        schedule(0);
    }
    ~Script() { *alive_ = false; }

private:
    void schedule(std::size_t index) {
        auto steps = steps_;
        auto alive = alive_;
        QTimer::singleShot(20, [this, steps, alive, index] {
            if (!*alive || index >= steps->size())
                return;
            (*steps)[index]();
            if (*alive)
                schedule(index + 1);
        });
    }

    std::shared_ptr<std::vector<std::function<void()>>> steps_;
    std::shared_ptr<bool> alive_;
};

QWidget* FindTopLevelByName(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Ends a dialog that nothing ended, so that a failing test fails instead of hanging.
void EndDialogIfStillOpen() {
    if (QWidget* open = FindTopLevelByName(QStringLiteral("dialog"))) {
        ADD_FAILURE() << "dialog still open";
        QTest::mouseClick(open->findChild<QPushButton*>(QStringLiteral("control:1")),
                          Qt::LeftButton);
    }
}

int MulDiv(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

TEST_F(QtBackendTest, WindowTakesTheOuterFrameAndShowsTheSurface) {
    QMenuBar* bar = QtMenuBar(main_);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(top()->windowTitle(), QStringLiteral("Qt Demo"));
    const Qt::WindowFlags flags = top()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(top()->minimumSize(), top()->maximumSize()) << "the window must not resize";
    const QList<QSize> iconSizes = top()->windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));

    struct Placement {
        int x, y, width, height;
    };
    const Placement placements[] = {{0, 0, 400, 300}, {30, 40, 333, 250}, {0, 0, 633, 496}};
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message()
                     << p.width << " x " << p.height << " at " << p.x << "," << p.y);
        MoveWindow(main_, p.x, p.y, p.width, p.height, TRUE);
        SettleQt();
        EXPECT_EQ(top()->frameGeometry(), QRect(p.x, p.y, p.width, p.height));
        RECT rect;
        GetClientRect(main_, &rect);
        EXPECT_EQ(QSize(rect.right, rect.bottom), client()->size());
        EXPECT_EQ(client()->y(), bar->geometry().bottom() + 1) << "client area below the bar";
        EXPECT_EQ(client()->geometry().bottom(), top()->height() - 1);

        // What the screen shows is the surface, pixel for pixel.
        const QImage shown = client()->grab().toImage();
        const int scale = static_cast<int>(client()->devicePixelRatioF());
        const QPoint samples[] = {
            {1, 1},    {3, 3},   {4, 4},     {60, 90},
            {180, 90}, {10, 40}, {250, 200}, {rect.right - 1, rect.bottom - 1}};
        for (const QPoint& s : samples) {
            EXPECT_EQ(Rgb(shown.pixel(s * scale)), TestWindowPixel(main_, s.x(), s.y()))
                << "at " << s.x() << "," << s.y();
        }
        EXPECT_EQ(TestWindowPixel(main_, 3, 3), DEMO_LANDMARK_RGB);
        EXPECT_EQ(TestWindowPixel(main_, 60, 90), DEMO_LEFT_CHILD_RGB);
        EXPECT_EQ(TestWindowPixel(main_, 180, 90), DEMO_RIGHT_CHILD_RGB);
    }
}

// A backing store with an alpha channel (the wayland plugin's) shows what the client area
// paints there: the surface's pixels must arrive opaque, although the surface keeps 0 in
// their top byte as a DIB does.
TEST_F(QtBackendTest, SurfacePixelsArePaintedOpaque) {
    const int scale = static_cast<int>(client()->devicePixelRatioF());
    QImage backing(client()->size() * scale, QImage::Format_ARGB32_Premultiplied);
    backing.setDevicePixelRatio(scale);
    backing.fill(Qt::transparent);
    client()->render(&backing);
    const QPoint samples[] = {{3, 3}, {60, 90}, {180, 90}, {250, 200}};
    for (const QPoint& s : samples) {
        const QRgb pixel = backing.pixel(s * scale);
        EXPECT_EQ(qAlpha(pixel), 255) << "at " << s.x() << "," << s.y();
        EXPECT_EQ(Rgb(pixel), TestWindowPixel(main_, s.x(), s.y()))
            << "at " << s.x() << "," << s.y();
    }
}

// The title bar and its boxes as Win32 draws a top-level of each style: an overlapped window
// always has a caption, a popup only with both WS_CAPTION bits, the boxes come with the
// system menu, the minimise and maximise boxes only with their own bits.
TEST_F(QtBackendTest, TitleBarAndBoxesFollowTheStyle) {
    WNDCLASSA probeClass{};
    probeClass.lpfnWndProc = DefWindowProcA;
    probeClass.hInstance = PlatformModuleHandle();
    probeClass.lpszClassName = "StyleProbe";
    ASSERT_NE(RegisterClassA(&probeClass), 0);
    struct Case {
        const char* name;
        DWORD style;
        bool title, close, minimize, maximize;
    };
    const Case cases[] = {
        {"overlapped, system menu, no caption bits", WS_OVERLAPPED | WS_SYSMENU, true, true, false,
         false},
        {"overlapped alone", WS_OVERLAPPED, true, false, false, false},
        {"overlapped window", WS_OVERLAPPEDWINDOW, true, true, true, true},
        {"caption, system menu, minimise box", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, true,
         true, false},
        {"boxes without the system menu", WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, false,
         false, false},
        {"popup alone", WS_POPUP, false, false, false, false},
        {"popup with system menu, no caption", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, false, false,
         false, false},
        {"popup with border only", WS_POPUP | WS_BORDER | WS_SYSMENU, false, false, false, false},
        {"popup with caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND probe = CreateWindowExA(0, "StyleProbe", "probe", c.style, 0, 0, 200, 100, nullptr,
                                     nullptr, PlatformModuleHandle(), nullptr);
        ASSERT_NE(probe, nullptr);
        const Qt::WindowFlags flags = QtTopLevelWidget(probe)->windowFlags();
        EXPECT_EQ(bool(flags & Qt::WindowTitleHint), c.title);
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), !c.title);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximize);
        DestroyWindow(probe);
    }
    SettleQt();
}

// The window manager moves the frame (a drag of the title bar): the window's rectangle and
// the screen points of its client area follow, its size stays.
TEST_F(QtBackendTest, WindowRectFollowsWhereTheWindowManagerPutsIt) {
    RECT before;
    GetWindowRect(main_, &before);
    const QPoint places[] = {{120, 80}, {0, 0}, {-30, 15}};
    for (const QPoint& p : places) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        top()->move(p);
        SettleQt();
        RECT rect;
        GetWindowRect(main_, &rect);
        EXPECT_EQ(rect.left, top()->frameGeometry().left());
        EXPECT_EQ(rect.top, top()->frameGeometry().top());
        EXPECT_EQ(rect.right - rect.left, before.right - before.left);
        EXPECT_EQ(rect.bottom - rect.top, before.bottom - before.top);
        POINT origin = {0, 0};
        MapWindowPoints(main_, nullptr, &origin, 1);
        const QPoint shown = client()->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(origin.x, shown.x());
        EXPECT_EQ(origin.y, shown.y());
    }
}

TEST_F(QtBackendTest, SurfacePixelsBecomeWholeBlocksOnDenseScreens) {
    const qreal ratio = client()->devicePixelRatioF();
    const int scale = static_cast<int>(ratio);
    ASSERT_EQ(ratio, scale) << "device pixel ratios are rounded to whole numbers";
    if (const char* expected = std::getenv("VEXAPEG_EXPECT_PIXEL_RATIO")) {
        EXPECT_EQ(scale, std::atoi(expected));
    }
    const QImage shown = client()->grab().toImage();
    ASSERT_EQ(shown.width(), client()->width() * scale);
    // The corner of the landmark and the left child's edge, where smoothing would blend.
    for (int y = 2; y <= 5; ++y) {
        for (int x = 2; x <= 12; ++x) {
            const std::uint32_t surface = TestWindowPixel(main_, x, y + (x > 6 ? 36 : 0));
            const int sy = y + (x > 6 ? 36 : 0);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    ASSERT_EQ(Rgb(shown.pixel(x * scale + dx, sy * scale + dy)), surface)
                        << "surface pixel " << x << "," << sy << " sub-pixel " << dx << "," << dy;
                }
            }
        }
    }
}

TEST_F(QtBackendTest, DragRoutedWithCaptureReachesTheMainWindowOutsideIt) {
    const int width = client()->width();
    const int height = client()->height();
    Press(60, 90);  // on the left child, which hands the capture to the main window
    ASSERT_EQ(Logged(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Logged(WM_LBUTTONDOWN)[0].hwnd, Demo().leftChild);
    EXPECT_EQ(Logged(WM_LBUTTONDOWN)[0].lParam, Packed(50, 50));
    EXPECT_EQ(GetCapture(), main_);
    EXPECT_EQ(QWidget::mouseGrabber(), client());

    struct Step {
        int x, y;
    };
    const Step moves[] = {{180, 90}, {-30, -20}, {width + 50, height + 40}, {200, 120}};
    for (const Step& m : moves) {
        Demo().log.clear();
        Move(m.x, m.y);
        const auto got = Logged(WM_MOUSEMOVE);
        ASSERT_EQ(got.size(), 1u) << "move to " << m.x << "," << m.y;
        EXPECT_EQ(got[0].hwnd, main_) << "move to " << m.x << "," << m.y;
        EXPECT_EQ(got[0].lParam, Packed(m.x, m.y)) << "move to " << m.x << "," << m.y;
    }
    EXPECT_EQ(TestWindowPixel(main_, 180, 90), DEMO_TRAIL_RGB);
    EXPECT_EQ(Shown(180, 90), DEMO_TRAIL_RGB);

    Demo().log.clear();
    Release(width + 20, -5);
    ASSERT_EQ(Logged(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(Logged(WM_LBUTTONUP)[0].hwnd, main_);
    EXPECT_EQ(Logged(WM_LBUTTONUP)[0].lParam, Packed(width + 20, -5));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // Without the capture a move goes to the child under the point again.
    Demo().log.clear();
    Move(180, 90);
    ASSERT_EQ(Logged(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(Logged(WM_MOUSEMOVE)[0].hwnd, Demo().rightChild);
    EXPECT_EQ(Logged(WM_MOUSEMOVE)[0].lParam, Packed(50, 50));
}

// As on Win32, a drag ends with WM_CAPTURECHANGED when a menu opens or another window takes
// the activation; the release that follows is an ordinary one, not the drag's.
TEST_F(QtBackendTest, MenuOrLostActivationEndsTheDrag) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        std::function<void()> undo;
    };
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.resize(100, 100);
    QMenu* file = QtMenuBar(main_)->actions()[0]->menu();
    const Case cases[] = {
        {"Alt+F",
         [&] {
             QTest::keyClick(top(), Qt::Key_F, Qt::AltModifier);
             QTest::qWait(20);
             ASSERT_TRUE(file->isVisible());
         },
         [&] {
             QTest::keyClick(file, Qt::Key_Escape);
             QTest::keyClick(top(), Qt::Key_Escape);
         }},
        {"another window activated",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         },
         [&] { other.hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
        Press(60, 90);
        ASSERT_EQ(GetCapture(), main_);
        Demo().log.clear();
        c.interrupt();
        SettleQt();
        EXPECT_EQ(Logged(WM_CAPTURECHANGED, main_).size(), 1u);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        c.undo();
        SettleQt();
        Demo().log.clear();
        Release(180, 90);
        ASSERT_EQ(Logged(WM_LBUTTONUP).size(), 1u);
        EXPECT_EQ(Logged(WM_LBUTTONUP)[0].hwnd, Demo().rightChild) << "no capture routes it";
    }
}

QAction* FindAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Chooses an item the way a user does: opens its popup and clicks it there.
void ClickItem(QMenu* menu, QAction* action) {
    menu->popup(QPoint(0, 0));
    QTest::qWait(10);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    SettleQt();
}

TEST_F(QtBackendTest, MenuBarMirrorsTheMenuAndPostsCommands) {
    QMenuBar* bar = QtMenuBar(main_);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("&Option"));
    QMenu* file = bar->actions()[0]->menu();
    QMenu* option = bar->actions()[1]->menu();
    ASSERT_TRUE(file && option);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(file->actions()[0]->text(), QStringLiteral("&Ping"));
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_EQ(file->actions()[2]->text(), QStringLiteral("E&xit"));

    QAction* checked = FindAction(option, QStringLiteral("&Checked item"));
    QAction* grey = FindAction(option, QStringLiteral("&Grey item"));
    QAction* toggle = FindAction(option, QStringLiteral("&Toggle check"));
    ASSERT_TRUE(checked && grey && toggle);
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(grey->isEnabled());
    EXPECT_FALSE(toggle->isChecked());

    ClickItem(file, file->actions()[0]);
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDM_DEMO_PING, 0));
    EXPECT_EQ(commands[0].lParam, 0);

    // Clicking a checked item toggles a Qt action, but not this one: only the HMENU decides.
    Demo().log.clear();
    ClickItem(option, checked);
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(Logged(WM_COMMAND)[0].wParam), IDM_DEMO_CHECKED);
    EXPECT_TRUE(checked->isChecked());
    EXPECT_EQ(GetMenuState(GetMenu(main_), IDM_DEMO_CHECKED, MF_BYCOMMAND) & MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));

    // The program's CheckMenuItem, and the test's own calls, are what change the marks.
    ClickItem(option, toggle);
    EXPECT_FALSE(checked->isChecked());
    CheckMenuItem(GetMenu(main_), IDM_DEMO_CHECKED, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(checked->isChecked());
    EnableMenuItem(GetMenu(main_), IDM_DEMO_GREY, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(grey->isEnabled());
    EnableMenuItem(GetMenu(main_), IDM_DEMO_GREY, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_FALSE(grey->isEnabled());

    Demo().log.clear();
    ClickItem(option, grey);
    EXPECT_TRUE(Logged(WM_COMMAND).empty()) << "a grey item posts nothing";
    option->hide();
}

TEST_F(QtBackendTest, MnemonicsOpenTheMenuFromTheKeyboard) {
    top()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
    QTest::keyClick(top(), Qt::Key_F, Qt::AltModifier);
    QTest::qWait(20);
    QMenu* file = QtMenuBar(main_)->actions()[0]->menu();
    ASSERT_TRUE(file->isVisible());
    QTest::keyClick(file, Qt::Key_P);
    SettleQt();
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(Logged(WM_COMMAND)[0].wParam), IDM_DEMO_PING);
    // The choice ends the menu's keyboard mode, as Win32's menu loop ends: a letter typed next
    // is the window's key, not the bar's mnemonic.
    Demo().log.clear();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_F);
    SettleQt();
    EXPECT_FALSE(file->isVisible());
    bool keyDown = false;
    for (const DemoMessage& m : Demo().log) {
        keyDown = keyDown || (m.message == WM_KEYDOWN && m.wParam == 'F');
    }
    EXPECT_TRUE(keyDown) << "F went to the menu bar";
}

TEST_F(QtBackendTest, KeysBecomeWin32KeyMessagesForTheFocusWindow) {
    top()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
    ASSERT_EQ(GetFocus(), main_);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        WPARAM virtualKey;
        WPARAM character;  // 0: none typed
        bool system;       // WM_SYSKEYDOWN and WM_SYSKEYUP, with bit 29 set: Alt is held
    };
    const Case cases[] = {
        {Qt::Key_3, Qt::NoModifier, '3', '3', false},
        {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD5, '5', false},
        {Qt::Key_Backspace, Qt::NoModifier, VK_BACK, 0x08, false},
        {Qt::Key_R, Qt::NoModifier, 'R', 'r', false},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT, 0, false},
        {Qt::Key_1, Qt::AltModifier, '1', 0, true},
    };
    for (const Case& c : cases) {
        Demo().log.clear();
        QTest::keyClick(top(), c.key, c.modifiers);
        SettleQt();
        std::vector<std::pair<UINT, WPARAM>> seen;
        for (const DemoMessage& m : Demo().log) {
            // The modifier's own press and release come first and last; the key is looked at.
            const bool modifier = m.wParam == VK_MENU || m.wParam == VK_CONTROL;
            if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP && !modifier) {
                seen.emplace_back(m.message, m.wParam);
                EXPECT_EQ((m.lParam >> 29) & 1, c.system ? 1 : 0) << "message " << m.message;
            }
        }
        std::vector<std::pair<UINT, WPARAM>> expected = {
            {c.system ? WM_SYSKEYDOWN : WM_KEYDOWN, c.virtualKey}};
        if (c.character != 0)
            expected.emplace_back(WM_CHAR, c.character);
        expected.emplace_back(c.system ? WM_SYSKEYUP : WM_KEYUP, c.virtualKey);
        EXPECT_EQ(seen, expected) << "Qt key " << c.key << " modifiers " << c.modifiers;
    }
    // Ctrl is no system key: Ctrl+1 is a plain press of 1.
    Demo().log.clear();
    QTest::keyClick(top(), Qt::Key_1, Qt::ControlModifier);
    SettleQt();
    EXPECT_TRUE(Logged(WM_SYSKEYDOWN).empty());
    std::vector<LPARAM> ones;
    for (const DemoMessage& m : Logged(WM_KEYDOWN, main_)) {
        if (m.wParam == '1')
            ones.push_back(m.lParam);
    }
    EXPECT_EQ(ones, std::vector<LPARAM>{0x00000001});
    // A held key repeats its press, with bit 30 set, and X11's repeated releases are dropped.
    Demo().log.clear();
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true);
    QApplication::sendEvent(top(), &repeatUp);
    QApplication::sendEvent(top(), &repeatDown);
    SettleQt();
    const auto downs = Logged(WM_KEYDOWN, main_);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, WPARAM{'4'});
    EXPECT_EQ(downs[0].lParam, LPARAM{0x40000001});
    EXPECT_TRUE(Logged(WM_KEYUP).empty());
    EXPECT_EQ(Logged(WM_CHAR, main_).size(), 1u);
}

TEST_F(QtBackendTest, PushButtonClicksAndPrintsItsFace) {
    QPushButton* push = QtButtonWidget(Demo().button);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), QStringLiteral("Press"));
    EXPECT_EQ(push->parentWidget(), client());
    EXPECT_EQ(push->geometry(),
              QRect(DEMO_BUTTON_X, DEMO_BUTTON_Y, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT));
    EXPECT_TRUE(push->isVisible());

    QTest::mouseClick(push, Qt::LeftButton);
    SettleQt();
    const auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, main_);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_DEMO_PRESS, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(Demo().button));

    // The program's frame holds the printed face where the button stands, as the screen
    // shows the button itself (on a dense screen the button is drawn finer than its print).
    if (client()->devicePixelRatioF() == 1.0) {
        const QImage face = push->grab().toImage();
        int sameAsScreen = 0;
        for (int y = 0; y < DEMO_BUTTON_HEIGHT; ++y) {
            for (int x = 0; x < DEMO_BUTTON_WIDTH; ++x) {
                const std::uint32_t printed =
                    TestWindowPixel(main_, DEMO_BUTTON_X + x, DEMO_BUTTON_Y + y);
                if (printed == Rgb(face.pixel(x, y)))
                    ++sameAsScreen;
            }
        }
        EXPECT_GT(sameAsScreen, DEMO_BUTTON_WIDTH * DEMO_BUTTON_HEIGHT * 9 / 10);
    }

    // WM_PRINT into a memory DC and into the window's own DC.
    enum Target { MEMORY_DC, WINDOW_DC };
    for (Target target : {MEMORY_DC, WINDOW_DC}) {
        SCOPED_TRACE(target == MEMORY_DC ? "memory DC" : "window DC");
        HDC windowDC = GetDC(main_);
        BitBlt(windowDC, 0, 0, client()->width(), client()->height(), nullptr, 0, 0, WHITENESS);
        HDC memory = CreateCompatibleDC(windowDC);
        HBITMAP bitmap = CreateCompatibleBitmap(windowDC, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT, nullptr, 0, 0, WHITENESS);
        HDC dc = target == MEMORY_DC ? memory : windowDC;
        SendMessageA(Demo().button, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        int nonWhite = 0;
        for (int y = 4; y < DEMO_BUTTON_HEIGHT - 4; ++y) {
            for (int x = 4; x < DEMO_BUTTON_WIDTH - 4; ++x) {
                if (TestDCPixel(dc, x, y) != 0xFFFFFFu)
                    ++nonWhite;
            }
        }
        EXPECT_GT(nonWhite, (DEMO_BUTTON_WIDTH - 8) * (DEMO_BUTTON_HEIGHT - 8) * 9 / 10);
        if (target == WINDOW_DC) {
            EXPECT_EQ(TestDCPixel(dc, DEMO_BUTTON_WIDTH + 2, 2), 0xFFFFFFu) << "nothing beyond";
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(main_, windowDC);
    }
}

// The face WM_PRINT gives, pixel by pixel.
std::vector<std::uint32_t> PrintedFace(HWND main, HWND button) {
    HDC windowDC = GetDC(main);
    HDC memory = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, DEMO_BUTTON_WIDTH, DEMO_BUTTON_HEIGHT);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(button, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    std::vector<std::uint32_t> face;
    for (int y = 0; y < DEMO_BUTTON_HEIGHT; ++y) {
        for (int x = 0; x < DEMO_BUTTON_WIDTH; ++x)
            face.push_back(TestDCPixel(memory, x, y));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(main, windowDC);
    return face;
}

// Faces are rendered once per state of the button and reused: each change of state gives its
// own face, and going back gives the first one again.
TEST_F(QtBackendTest, ThePrintedFaceFollowsTheButtonsState) {
    QPushButton* push = QtButtonWidget(Demo().button);
    ASSERT_NE(push, nullptr);
    const std::vector<std::uint32_t> plain = PrintedFace(main_, Demo().button);
    EXPECT_TRUE(PrintedFace(main_, Demo().button) == plain);

    push->setDown(true);
    const std::vector<std::uint32_t> pressed = PrintedFace(main_, Demo().button);
    EXPECT_TRUE(pressed != plain) << "pressed";
    push->setDown(false);
    EXPECT_TRUE(PrintedFace(main_, Demo().button) == plain);

    const QString text = push->text();
    push->setText(QStringLiteral("Other"));
    EXPECT_TRUE(PrintedFace(main_, Demo().button) != plain) << "another text";
    push->setText(text);
    EXPECT_TRUE(PrintedFace(main_, Demo().button) == plain);

    push->setEnabled(false);
    EXPECT_TRUE(PrintedFace(main_, Demo().button) != plain) << "disabled";
    push->setEnabled(true);
    EXPECT_TRUE(PrintedFace(main_, Demo().button) == plain);
}

TEST_F(QtBackendTest, ShowWindowHidesAndShowsThePushButton) {
    QPushButton* push = QtButtonWidget(Demo().button);
    ASSERT_NE(push, nullptr);
    ShowWindow(Demo().button, SW_HIDE);
    SettleQt();
    EXPECT_FALSE(push->isVisible());
    // Its place now takes the mouse for the main window.
    Press(DEMO_BUTTON_X + 10, DEMO_BUTTON_Y + 10);
    Release(DEMO_BUTTON_X + 10, DEMO_BUTTON_Y + 10);
    EXPECT_TRUE(Logged(WM_COMMAND).empty());
    const auto downs = Logged(WM_LBUTTONDOWN, main_);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].lParam, Packed(DEMO_BUTTON_X + 10, DEMO_BUTTON_Y + 10));

    ShowWindow(Demo().button, SW_SHOW);
    SettleQt();
    EXPECT_TRUE(push->isVisible());
    QTest::mouseClick(push, Qt::LeftButton);
    SettleQt();
    EXPECT_EQ(Logged(WM_COMMAND).size(), 1u);
}

TEST_F(QtBackendTest, DialogIgnoresEscAndCloseBoxAndEndsOnOk) {
    enum Ending { PRESS_ENTER, CLICK_OK };
    for (Ending ending : {PRESS_ENTER, CLICK_OK}) {
        SCOPED_TRACE(ending == PRESS_ENTER ? "Enter" : "OK clicked");
        DemoDialogCommands().clear();
        Demo().log.clear();
        QWidget* dialog = nullptr;
        bool ownerEnabled = true;
        bool openAfterEsc = false;
        bool openAfterClose = false;
        bool postedSeen = false;
        std::size_t pressesSeen = 0;
        Script script({
            [&] {
                dialog = FindTopLevelByName(QStringLiteral("dialog"));
                ownerEnabled = IsWindowEnabled(main_) != FALSE;
                PostMessageA(main_, WM_USER + 7, 0, 0);
                Press(60, 90);
                Release(60, 90);
                pressesSeen = Logged(WM_LBUTTONDOWN).size();
            },
            [&] {
                postedSeen = !Logged(WM_USER + 7).empty();
                if (!dialog)
                    return;
                QTest::keyClick(dialog, Qt::Key_Escape);
                openAfterEsc = dialog->isVisible();
                dialog->close();
                openAfterClose = dialog->isVisible();
            },
            [&] {
                if (!dialog)
                    return;
                if (ending == PRESS_ENTER) {
                    QTest::keyClick(dialog, Qt::Key_Return);
                } else {
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("control:1")),
                                      Qt::LeftButton);
                }
            },
            EndDialogIfStillOpen,
        });
        const INT_PTR result = DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(IDD_DEMO),
                                               main_, DemoDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(result, 7);
        EXPECT_EQ(DemoDialogCommands(), (std::vector<int>{-1, IDCANCEL, -2, IDCANCEL, IDOK}));
        EXPECT_TRUE(openAfterEsc);
        EXPECT_TRUE(openAfterClose);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(pressesSeen, 0u) << "the owner takes no input while the dialog runs";
        EXPECT_TRUE(postedSeen) << "the queue is dispatched while the dialog is open";
        EXPECT_TRUE(IsWindowEnabled(main_));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QtBackendTest, DialogLayoutFollowsTheFontsBaseUnits) {
    struct Shown {
        bool found = false;
        QString title, leftText;
        QFont font;
        QRect frame, ok, centred, left, icon;
        bool centredWraps = false, leftWraps = false, iconShown = false, okDefault = false,
             okFocused = false;
    } shown;
    const QPoint ownerOrigin = client()->mapToGlobal(QPoint(0, 0));
    Script script({
        [&] {
            QWidget* d = QtDialogWidget(DemoDialogWindow());
            if (!d)
                return;
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("control:1"));
            auto* centred = d->findChild<QLabel*>(QStringLiteral("control:21"));
            auto* left = d->findChild<QLabel*>(QStringLiteral("control:22"));
            auto* icon = d->findChild<QLabel*>(QStringLiteral("control:23"));
            if (!ok || !centred || !left || !icon)
                return;
            shown.found = true;
            shown.title = d->windowTitle();
            shown.font = d->font();
            shown.frame = d->frameGeometry();
            shown.ok = ok->geometry();
            shown.centred = centred->geometry();
            shown.left = left->geometry();
            shown.icon = icon->geometry();
            shown.okDefault = ok->isDefault();
            shown.okFocused = d->focusWidget() == ok;
            shown.centredWraps = centred->wordWrap() && (centred->alignment() & Qt::AlignHCenter);
            shown.leftWraps = left->wordWrap() && (left->alignment() & Qt::AlignLeft);
            shown.leftText = left->text();
            shown.iconShown = !icon->pixmap().isNull();
        },
        [&] {
            if (QWidget* d = FindTopLevelByName(QStringLiteral("dialog"))) {
                QTest::keyClick(d, Qt::Key_Return);
            }
        },
        EndDialogIfStillOpen,
    });
    DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(IDD_DEMO), main_, DemoDialogProc, 0);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(QtDialogWidget(DemoDialogWindow()), nullptr) << "gone with its dialog";

    EXPECT_EQ(shown.title, QStringLiteral("Demo Dialog "));
    EXPECT_EQ(shown.font.pointSize(), 10);
    // Win32's rule: the average width of the 52 letters and the font's height.
    const QFontMetrics metrics(shown.font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    auto pixels = [&](int x, int y, int cx, int cy) {
        return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4),
                     MulDiv(cy, baseY, 8));
    };
    EXPECT_EQ(shown.frame.topLeft(), ownerOrigin + pixels(20, 20, 0, 0).topLeft());
    EXPECT_EQ(shown.ok, pixels(50, 70, 50, 14));
    EXPECT_EQ(shown.centred, pixels(40, 8, 60, 20));
    EXPECT_EQ(shown.left, pixels(40, 34, 100, 24));
    EXPECT_EQ(shown.icon, QRect(pixels(7, 7, 0, 0).topLeft(), QSize(32, 32)));
    EXPECT_TRUE(shown.centredWraps);
    EXPECT_TRUE(shown.leftWraps);
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("Centred text that needs two lines")),
              shown.centred.width())
        << "the centred text must need wrapping for this test to mean anything";
    EXPECT_EQ(shown.leftText, QStringLiteral("Left text that wraps & keeps one ampersand"));
    EXPECT_TRUE(shown.iconShown);
    EXPECT_TRUE(shown.okDefault);
    EXPECT_TRUE(shown.okFocused);
}

// What the user does to a message box, in order.
enum BoxAction { BOX_ESC, BOX_CLOSE, BOX_ENTER, BOX_CLICK_OK, BOX_CLICK_YES, BOX_CLICK_NO };

void DoToBox(QWidget* box, BoxAction action) {
    auto click = [box](int id) {
        auto* button = box->findChild<QPushButton*>(QStringLiteral("button:%1").arg(id));
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "no button " << id;
        }
    };
    switch (action) {
        case BOX_ESC:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case BOX_CLOSE:
            box->close();
            break;
        case BOX_ENTER:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case BOX_CLICK_OK:
            click(IDOK);
            break;
        case BOX_CLICK_YES:
            click(IDYES);
            break;
        case BOX_CLICK_NO:
            click(IDNO);
            break;
    }
}

TEST_F(QtBackendTest, MessageBoxAnswersWithTheButtonItsFlagsAllow) {
    struct Case {
        UINT type;
        const char* caption;
        bool owned;
        std::vector<BoxAction> actions;
        int expected;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {MB_OK, "Game Over", false, {BOX_ESC}, IDOK, {IDOK}},
        {MB_OK | MB_ICONINFORMATION, "", true, {BOX_CLOSE}, IDOK, {IDOK}},
        {MB_OKCANCEL, "Sure?", true, {BOX_ESC}, IDCANCEL, {IDOK, IDCANCEL}},
        {MB_OKCANCEL, nullptr, false, {BOX_ENTER}, IDOK, {IDOK, IDCANCEL}},
        {MB_YESNO | MB_ICONQUESTION,
         "Again?",
         true,
         {BOX_ESC, BOX_CLOSE, BOX_CLICK_YES},
         IDYES,
         {IDYES, IDNO}},
        {MB_YESNO, "Again?", false, {BOX_CLICK_NO}, IDNO, {IDYES, IDNO}},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "Save?", true, {BOX_ENTER}, IDNO, {IDYES, IDNO, IDCANCEL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << c.type << std::dec << " caption "
                                        << (c.caption ? c.caption : "(null)"));
        Demo().log.clear();
        bool found = false, ownerEnabled = false, iconShown = false, postedSeen = false;
        QString title, text;
        std::vector<int> buttons;
        Script script({
            [&] {
                QWidget* box = FindTopLevelByName(QStringLiteral("messageBox"));
                if (!box)
                    return;
                found = true;
                title = box->windowTitle();
                if (auto* label = box->findChild<QLabel*>(QStringLiteral("text"))) {
                    text = label->text();
                }
                iconShown = box->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
                for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
                    if (box->findChild<QPushButton*>(QStringLiteral("button:%1").arg(id))) {
                        buttons.push_back(id);
                    }
                }
                ownerEnabled = IsWindowEnabled(main_) != FALSE;
                PostMessageA(main_, WM_USER + 9, 0, 0);
            },
            [&] {
                postedSeen = !Logged(WM_USER + 9).empty();
                if (QWidget* box = FindTopLevelByName(QStringLiteral("messageBox"))) {
                    for (BoxAction action : c.actions)
                        DoToBox(box, action);
                }
            },
            [&] {
                if (QWidget* box = FindTopLevelByName(QStringLiteral("messageBox"))) {
                    ADD_FAILURE() << "box still open";
                    DoToBox(box, BOX_CLICK_OK);
                    DoToBox(box, BOX_CLICK_YES);
                }
            },
        });
        const int answer =
            MessageBoxA(c.owned ? main_ : nullptr, "The text of the box.", c.caption, c.type);
        ASSERT_TRUE(found);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(title, c.caption ? QString::fromLatin1(c.caption) : QStringLiteral("Error"));
        EXPECT_EQ(text, QStringLiteral("The text of the box."));
        EXPECT_EQ(iconShown, (c.type & MB_ICONMASK) != 0);
        std::vector<int> expectedButtons = c.buttons;
        std::sort(expectedButtons.begin(), expectedButtons.end());
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, expectedButtons);
        EXPECT_EQ(ownerEnabled, !c.owned);
        EXPECT_TRUE(postedSeen) << "the queue is dispatched while the box is open";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QtBackendTest, DisabledWindowTakesNoInputAndItsCloseBoxDoesNothing) {
    EnableWindow(main_, FALSE);
    QPushButton* push = QtButtonWidget(Demo().button);
    const QPoint onButton = InWindow(DEMO_BUTTON_X + 10, DEMO_BUTTON_Y + 10);
    QTest::mousePress(top()->windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_FALSE(push->isDown()) << "the button must not even look pressed";
    QTest::mouseRelease(top()->windowHandle(), Qt::LeftButton, {}, onButton);
    QMenuBar* bar = QtMenuBar(main_);
    const QPoint onFile = bar->mapTo(top(), bar->actionGeometry(bar->actions()[0]).center());
    QTest::mouseClick(top()->windowHandle(), Qt::LeftButton, {}, onFile);
    EXPECT_FALSE(bar->actions()[0]->menu()->isVisible()) << "no menu opens";
    top()->close();
    SettleQt();
    EXPECT_TRUE(Logged(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Logged(WM_COMMAND).empty());
    EXPECT_TRUE(Logged(WM_CLOSE).empty());
    EXPECT_TRUE(IsWindow(main_));
    EXPECT_TRUE(top()->isVisible());
    EXPECT_TRUE(push->isEnabled()) << "disabled, but not greyed";
}

TEST_F(QtBackendTest, CloseBoxDestroysTheWindow) {
    QPointer<QWidget> widget = top();
    widget->close();
    SettleQt();
    EXPECT_EQ(Logged(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(main_)) << "the default handling of WM_CLOSE destroys the window";
    EXPECT_TRUE(TestQuitSeen());
    EXPECT_EQ(TestExitCode(), 0);
    EXPECT_EQ(QtTopLevelWidget(main_), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull()) << "the widget goes with its window";
}

// Some platform plugins read the display's events when the event loop is about to block and
// deliver them right there; what their handlers post must end the wait at once.
TEST_F(QtBackendTest, AMessagePostedJustBeforeQtBlocksEndsTheWait) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    struct Case {
        const char* name;
        std::function<void()> post;
        UINT expected;
    };
    const Case cases[] = {
        {"posted message", [this] { PostMessageA(main_, WM_USER + 9, 0, 0); }, WM_USER + 9},
        {"invalidated window", [this] { InvalidateRect(main_, nullptr, FALSE); }, WM_PAINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleQt();
        ASSERT_FALSE(PlatformHasPendingMessages());
        bool posted = false;
        const QMetaObject::Connection reader =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
                if (!posted) {
                    posted = true;
                    c.post();
                }
            });
        // Bounds a wait that missed the message, which would otherwise block for good.
        bool watchdogFired = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            watchdogFired = true;
            PostMessageA(main_, WM_USER + 10, 0, 0);
        });
        watchdog.start(3000);
        MSG msg{};
        ASSERT_GT(GetMessageA(&msg, nullptr, 0, 0), 0);
        QObject::disconnect(reader);
        EXPECT_TRUE(posted);
        EXPECT_EQ(msg.message, c.expected);
        EXPECT_FALSE(watchdogFired) << "the wait blocked with the message queued";
        DispatchMessageA(&msg);
        watchdog.stop();
        SettleQt();
    }
}

TEST_F(QtBackendTest, ExposeAsksForAFrameOnlyWhenNoneWasShown) {
    // A surface already shown is repainted by the backend itself.
    client()->repaint();
    SettleQt();
    EXPECT_TRUE(Logged(WM_PAINT, main_).empty());

    // A resized surface has not been shown: its first paint asks the program for a frame.
    MoveWindow(main_, 0, 0, 380, 280, FALSE);
    ValidateRect(main_, nullptr);
    Demo().log.clear();
    SettleQt();
    EXPECT_EQ(Logged(WM_PAINT, main_).size(), 1u);
    EXPECT_EQ(Shown(3, 3), DEMO_LANDMARK_RGB);
}

}  // namespace
