// Modal dialogs and message boxes under the null backend: a dialog ends only through
// EndDialog (Esc and the close box send IDCANCEL, which the default handling ignores), its
// owner is disabled meanwhile and enabled again after, queued work goes on inside the modal
// loop, and message boxes are logged and answered from the script.

#include <climits>
#include <iterator>

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

constexpr INT_PTR kOkResult = 5;
constexpr UINT UM_WORK = WM_USER + 9;

struct DialogTrace {
    std::vector<std::pair<UINT, WPARAM>> messages;  // WM_INITDIALOG and WM_COMMAND ids
    LPARAM initParam = 0;
    bool endOnOk = true;
    bool endInInit = false;
    bool workDoneAtOk = false;
};
DialogTrace trace;

// Ends on IDOK (when told to) and leaves every other message to the default handling.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            trace.messages.emplace_back(message, 0);
            trace.initParam = lParam;
            if (trace.endInInit) {
                EndDialog(dialog, 3);
            }
            return TRUE;
        case WM_COMMAND:
            trace.messages.emplace_back(message, LOWORD(wParam));
            if (LOWORD(wParam) == IDOK && trace.endOnOk) {
                trace.workDoneAtOk = !Delivered({UM_WORK}).empty();
                EndDialog(dialog, kOkResult);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

class DialogsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        trace = DialogTrace();
        owner = MakeTopLevel();
        TestPumpUntilIdle();
    }

    INT_PTR Run(int templateId, HWND dialogOwner, LPARAM initParam = 0) {
        return DialogBoxParamA(PlatformModuleHandle(), MAKEINTRESOURCEA(templateId), dialogOwner,
                               TestDialogProc, initParam);
    }

    HWND owner = nullptr;
};

TEST_F(DialogsTest, EscAndTheCloseBoxLeaveItOpenOkEndsIt) {
    TestQueueDialogAnswers({TEST_DIALOG_ESC, TEST_DIALOG_CLOSE_BOX, TEST_DIALOG_OK});
    EXPECT_EQ(Run(kDialogWithoutDefault, owner, 1234), kOkResult);
    EXPECT_EQ(trace.initParam, 1234);
    EXPECT_EQ(trace.messages, (std::vector<std::pair<UINT, WPARAM>>{{WM_INITDIALOG, 0},
                                                                    {WM_COMMAND, IDCANCEL},
                                                                    {WM_COMMAND, IDCANCEL},
                                                                    {WM_COMMAND, IDOK}}));
    ASSERT_EQ(TestModalLog().size(), 1u);
    const TestModalRecord& record = TestModalLog()[0];
    EXPECT_TRUE(record.isDialog);
    EXPECT_EQ(record.templateId, kDialogWithoutDefault);
    EXPECT_EQ(record.caption, "How");
    EXPECT_EQ(record.owner, owner);
    EXPECT_FALSE(record.ownerWasEnabled);
    EXPECT_EQ(record.answers, (std::vector<int>{IDCANCEL, IDCANCEL, IDOK}));
    EXPECT_EQ(record.result, kOkResult);
    EXPECT_FALSE(record.autoAnswered);
    EXPECT_FALSE(IsWindow(record.dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(owner, &state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(DialogsTest, EnterPressesTheDefaultButtonAndADryScriptAnswersOk) {
    TestQueueDialogAnswers({TEST_DIALOG_ENTER});
    EXPECT_EQ(Run(kDialogWithDefault, owner), kOkResult);
    ASSERT_EQ(TestModalLog().size(), 1u);
    EXPECT_EQ(TestModalLog()[0].answers, (std::vector<int>{7, IDOK}));  // 7 is not handled
    EXPECT_TRUE(TestModalLog()[0].autoAnswered);
    TestClearModalLog();
    TestQueueDialogAnswers({TEST_DIALOG_ENTER});
    EXPECT_EQ(Run(kDialogWithoutDefault, owner), kOkResult);
    EXPECT_EQ(TestModalLog()[0].answers, std::vector<int>{IDOK});  // no default button: IDOK
}

// While the dialog runs, its owner takes no mouse, menu or close box, and queued messages
// are still dispatched.
TEST_F(DialogsTest, TheOwnerIsDisabledWhileQueuedWorkGoesOn) {
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuId));
    SetMenu(owner, menu);
    struct Seen {
        HWND owner;
        bool enabled = true;
        std::size_t inputs = 0;
    } seen;
    seen.owner = owner;
    TestSetModalHook(
        [](void* p, const TestModalRecord&) {
            auto* s = static_cast<Seen*>(p);
            s->enabled = IsWindowEnabled(s->owner) != FALSE;
            Deliveries().clear();
            TestPressMouse(s->owner, 5, 5);
            TestReleaseMouse(s->owner, 5, 5);
            TestChooseMenu(s->owner, IDM_FIRST);
            TestCloseBox(s->owner);
            s->inputs = Delivered({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_COMMAND, WM_CLOSE}).size();
            PostMessageA(s->owner, UM_WORK, 0, 0);
        },
        &seen);
    EXPECT_EQ(Run(kDialogWithDefault, owner), kOkResult);
    EXPECT_FALSE(seen.enabled);
    EXPECT_EQ(seen.inputs, 0u);
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_TRUE(trace.workDoneAtOk);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogsTest, FailuresAndShortCuts) {
    HWND gone = MakeTopLevel();
    DestroyWindow(gone);
    EXPECT_EQ(Run(4242, owner), -1);  // unknown template
    EXPECT_EQ(Run(kDialogWithDefault, gone), -1);
    EXPECT_TRUE(TestModalLog().empty());
    EXPECT_TRUE(IsWindowEnabled(owner));

    trace.endInInit = true;  // ended before any modal loop
    EXPECT_EQ(Run(kDialogWithDefault, owner), 3);
    EXPECT_TRUE(TestModalLog().empty());

    trace.endInInit = false;
    trace.endOnOk = false;  // ignores even OK
    EXPECT_EQ(Run(kDialogWithDefault, owner), -1);
    ASSERT_EQ(TestModalLog().size(), 1u);
    EXPECT_EQ(TestModalLog()[0].result, -1);
    EXPECT_FALSE(IsWindow(TestModalLog()[0].dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(EndDialog(owner, 1));  // not a dialog
}

TEST_F(DialogsTest, AnOwnerAlreadyDisabledStaysDisabledAndNoOwnerIsFine) {
    EnableWindow(owner, FALSE);
    EXPECT_EQ(Run(kDialogWithDefault, owner), kOkResult);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EnableWindow(owner, TRUE);
    EXPECT_EQ(Run(kDialogWithDefault, nullptr), kOkResult);
    ASSERT_EQ(TestModalLog().size(), 2u);
    EXPECT_EQ(TestModalLog()[1].owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogsTest, MessageBoxesAreLoggedAndAnsweredInOrder) {
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueMessageBoxAnswer(IDNO);
    struct Case {
        HWND owner;
        const char* text;
        const char* caption;
        UINT type;
        int answer;
        std::string loggedText;
        std::string loggedCaption;
        bool ownerWasEnabled;
        bool autoAnswered;
    };
    const Case cases[] = {
        {owner, "Play again?", "Box", MB_YESNO | MB_ICONQUESTION, IDYES, "Play again?", "Box",
         false, false},
        {nullptr, "No owner ", "", MB_OK | MB_ICONERROR, IDNO, "No owner ", "", false, false},
        {owner, nullptr, nullptr, MB_OK, IDOK, "", "Error", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxA(c.owner, c.text, c.caption, c.type), c.answer);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    ASSERT_EQ(TestModalLog().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TestModalRecord& r = TestModalLog()[i];
        const Case& c = cases[i];
        EXPECT_FALSE(r.isDialog);
        EXPECT_EQ(r.owner, c.owner);
        EXPECT_EQ(r.text, c.loggedText);
        EXPECT_EQ(r.caption, c.loggedCaption);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.ownerWasEnabled, c.ownerWasEnabled);
        EXPECT_EQ(r.result, c.answer);
        EXPECT_EQ(r.answers, std::vector<int>{c.answer});
        EXPECT_EQ(r.autoAnswered, c.autoAnswered);
    }
    HWND gone = MakeTopLevel();
    DestroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "x", "y", MB_OK), 0);
    EXPECT_EQ(TestModalLog().size(), std::size(cases));
}

// A box without an owner leaves the windows usable: input reaches them while it is open,
// and may even open another box inside the first.
TEST_F(DialogsTest, WithoutAnOwnerTheWindowsStayUsableDuringTheBox) {
    struct Seen {
        HWND owner;
        bool enabled = false;
        std::size_t presses = 0;
        int depth = 0;
    } seen;
    seen.owner = owner;
    TestSetModalHook(
        [](void* p, const TestModalRecord&) {
            auto* s = static_cast<Seen*>(p);
            if (++s->depth > 1) {
                return;
            }
            s->enabled = IsWindowEnabled(s->owner) != FALSE;
            Deliveries().clear();
            TestPressMouse(s->owner, 5, 5);
            s->presses = Delivered({WM_LBUTTONDOWN}).size();
            MessageBoxA(nullptr, "inner", "", MB_OK);
        },
        &seen);
    MessageBoxA(nullptr, "outer", "", MB_OK);
    EXPECT_TRUE(seen.enabled);
    EXPECT_EQ(seen.presses, 1u);
    ASSERT_EQ(TestModalLog().size(), 2u);
    EXPECT_EQ(TestModalLog()[0].text, "outer");
    EXPECT_EQ(TestModalLog()[1].text, "inner");
}

// Dialog units become pixels through MulDiv, and a control shows its text without the
// mnemonic marks.
TEST(DialogArithmetic, MulDivRoundsHalvesAwayFromZeroAndFailsAsWin32) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {7, 1, -2, -4},
        {-7, -1, -2, -4},
        {6, 1, 4, 2},
        {5, 1, 4, 1},
        {49, 8, 4, 98},
        {68, 15, 8, 128},
        {1, 1, 0, -1},
        {0, 5, 3, 0},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, -1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(DialogArithmetic, ControlTextDropsTheMnemonicMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"&OK", "OK"}, {"Fish && Chips", "Fish & Chips"}, {"&&&x", "&x"}, {"end&", "end"}, {"", ""},
        {nullptr, ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(PlatformControlText(text), shown) << (text ? text : "(null)");
    }
}

}  // namespace
}  // namespace window_test
