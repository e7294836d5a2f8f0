// The headless test driver: drives the window system the way a user and the null backend
// would (mouse, keys, menu, push button, close box, modal answers), pumps the queue without ever
// blocking, and reads pixels and the null backend's view of each window. For tests and
// benchmarks only; the program itself never calls it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/null_backend_records.h"

// Destroys every window (their procedures see WM_DESTROY as usual), unregisters every class,
// destroys every menu, empties the queue, drops capture, the quit state, the modal log and
// queued answers, hooks and the spy, the tick override and the cached VEXAPEG_TICK_COUNT
// reading, and installs the null backend again. Handles from before stay dead.
void TestResetPlatform();

// Mouse input at a point of topLevel's client area, delivered as the backend delivers it
// (PlatformMouseInput: capture first, else the topmost visible enabled child under the
// point, else the top-level; dropped while topLevel is disabled), then TestPumpUntilIdle.
// Points outside the client area (negative ones included) reach the capture window; without
// a capture they lie over no window of ours and are dropped, as Win32 would give them to
// whatever window lies there.
void TestPressMouse(HWND topLevel, int x, int y);
void TestMoveMouse(HWND topLevel, int x, int y);
void TestReleaseMouse(HWND topLevel, int x, int y);
// One mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP) as a pen or a finger makes
// it, with the extra information GetMessageExtraInfo then gives, then TestPumpUntilIdle.
void TestPointerInput(HWND topLevel, UINT message, int x, int y, LPARAM extraInfo);
// Press at (x0, y0), move to (x1, y1), release there, pumping after each step.
void TestDrag(HWND topLevel, int x0, int y0, int x1, int y1);

// Key input in topLevel as the backend delivers it (PlatformKeyInput: to the focus window when
// it lies in topLevel and both are enabled), then TestPumpUntilIdle.
void TestKeyInput(HWND topLevel, UINT message, WPARAM key, bool repeated = false);
// One key typed as the Qt backend reports it: WM_KEYDOWN with the virtual-key code, WM_CHAR
// with character unless it is 0, WM_KEYUP; pumping after each.
void TestTypeKey(HWND topLevel, WPARAM virtualKey, char character);

// A click on a menu bar item of topLevel (PlatformMenuCommand: WM_COMMAND is posted only for
// an existing, enabled item of an enabled window), then TestPumpUntilIdle.
void TestChooseMenu(HWND topLevel, UINT id);
// A click on a "button" child (PlatformButtonClicked: ignored while the button or its
// top-level is disabled), then TestPumpUntilIdle.
void TestClickButton(HWND button);
// The caption's close box (PlatformCloseRequested: WM_CLOSE), then TestPumpUntilIdle.
void TestCloseBox(HWND topLevel);

// Dispatches posted messages and paints until nothing is pending; never blocks. Returns false
// once a WM_QUIT was met in this or an earlier call since the last reset (TestExitCode() then
// gives its code); messages after the quit are still dispatched.
bool TestPumpUntilIdle();
bool TestQuitSeen();
int TestExitCode();  // the wParam of the WM_QUIT met; -1 when none was met

// Called when GetMessageA would block under the null backend (a test running a real message
// loop, e.g. WinMain's). The hook may inject input; if nothing is pending afterwards (or no
// hook is set) the null backend posts WM_QUIT with TEST_IDLE_EXIT_CODE so the loop ends
// instead of hanging, and counts it.
void TestSetIdleHook(void (*hook)(void* context), void* context);
int TestIdleQuitCount();

// Modal UI under the null backend. Dialog answers are consumed in order, one per answer:
// OK and ENTER send IDOK (ENTER: the template's default push button's id, IDOK without one),
// ESC sends IDCANCEL, CLOSE_BOX sends WM_CLOSE to the dialog (which the default dialog
// handling turns into IDCANCEL). Queued messages are dispatched after each answer. Once the
// queue runs dry with the dialog still open, IDOK is answered once more and the record says
// autoAnswered; a dialog that ignores even that makes DialogBoxParamA return -1.
void TestQueueDialogAnswers(std::initializer_list<TestDialogAnswer> answers);
// Answers for message boxes, in order; IDOK (autoAnswered) when none is queued.
void TestQueueMessageBoxAnswer(int id);

// One record per modal dialog or message box, in the order they opened (nested ones after the
// one they opened inside; a dialog that ends within WM_INITDIALOG never opens and has none).
// templateId is the dialog template (0 for boxes); text is the box's text (empty for dialogs);
// caption is the box's caption or the template's; type is the box's MB_ flags (0 for dialogs);
// ownerWasEnabled is IsWindowEnabled(owner) as the modal UI opened (FALSE without an owner). After
// it closed: answers lists the ids delivered (dialogs: the WM_COMMAND ids, IDCANCEL for a close
// box; boxes: the one id returned), result is the dialog's EndDialog value or the box's answer,
// autoAnswered as above (TestModalRecord, platform/null_backend_records.h).
const std::vector<TestModalRecord>& TestModalLog();
void TestClearModalLog();
// Called as each modal UI opens (dialogs after WM_INITDIALOG), before any answer is consumed;
// the hook may inject input and pump, as the user can while a box is open. Null removes it.
void TestSetModalHook(void (*hook)(void* context, const TestModalRecord& record), void* context);

// Message spy: every message delivered to any window procedure (sent or dispatched, dialog
// procedures' windows included), before the procedure runs; null to remove.
void TestSetMessageSpy(void (*spy)(void* context, HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam),
                       void* context);

// Pixels as 0x00RRGGBB: of a top-level's surface at a client point, or of what a DC shows at
// a point of its own coordinates. 0xFFFFFFFF for bad handles and points outside.
std::uint32_t TestWindowPixel(HWND topLevel, int x, int y);
std::uint32_t TestDCPixel(HDC dc, int x, int y);

// Makes GetTickCount return ticks until the next reset (ahead of VEXAPEG_TICK_COUNT).
void TestSetTickCount(std::uint32_t ticks);

// False for windows the null backend does not know (children, dialogs, dead handles).
bool TestNullWindowState(HWND topLevel, TestNullWindow* state);
// The null backend's mirror of a menu bar item, refreshed by setMenu and menuItemChanged:
// the GetMenuState flags (MF_CHECKED, MF_GRAYED, MF_DISABLED), or 0xFFFFFFFF when the
// window's bar has no such item.
UINT TestNullMenuItemState(HWND topLevel, UINT id);

bool TestNullButtonState(HWND button, TestNullButton* state);
// The capture window's top-level as the null backend last heard it (null: released).
HWND TestNullCaptureWindow();
