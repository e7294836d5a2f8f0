// Key input on Qt: a key event of a top-level window becomes the window system's key input,
// a press as WM_KEYDOWN with its Win32 virtual-key code followed by WM_CHAR for each
// character it typed, a release as WM_KEYUP; with Alt held they are system keys and type
// nothing, as in Win32.
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/qt/qt_internal.h"

namespace {

struct KeyCode {
    int qtKey;
    WPARAM virtualKey;
};

const KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

// X11 and Wayland report a key's XKB keycode, which names the physical key whatever the
// layout; other platforms report other numbers or none.
bool keycodes_are_xkb() {
    static const bool xkb = QGuiApplication::platformName() == QLatin1String("xcb") ||
                            QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return xkb;
}

// The top row's digit, 0 for any other key. Windows gives that row VK '1'..'0' on every
// layout and with Shift held, where Qt's key() follows what the key types: & é " ' ( - on
// AZERTY, ! @ # with Shift on QWERTY. Its XKB keycodes are 10 ('1') to 19 ('0').
WPARAM top_row_digit(const QKeyEvent* event) {
    constexpr quint32 kKeycodeOf1 = 10;
    constexpr quint32 kKeycodeOf0 = 19;
    const quint32 keycode = event->nativeScanCode();
    if (!keycodes_are_xkb() || keycode < kKeycodeOf1 || keycode > kKeycodeOf0 ||
        (event->modifiers() & Qt::KeypadModifier) != 0) {
        return 0;
    }
    return keycode == kKeycodeOf0 ? '0' : static_cast<WPARAM>('1' + (keycode - kKeycodeOf1));
}

// 0 for a key without a code here; such a key still types its characters.
WPARAM virtual_key(const QKeyEvent* event) {
    if (const WPARAM digit = top_row_digit(event)) {
        return digit;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits have codes of their own; with Num Lock off the keypad gives Home,
        // End and the others above instead.
        const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
        return static_cast<WPARAM>(key - Qt::Key_0) + (keypad ? VK_NUMPAD0 : '0');
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<WPARAM>(key - Qt::Key_A) + 'A';
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<WPARAM>(key - Qt::Key_F1) + VK_F1;
    }
    for (const KeyCode& code : kNamedKeys) {
        if (code.qtKey == key) {
            return code.virtualKey;
        }
    }
    return 0;
}

// The characters a press typed, in the ANSI range a Win32 "A" window receives: ASCII and
// Latin-1's printable upper half (its 0x80..0x9F differ from the Windows code page).
void forward_characters(HWND hwnd, const QKeyEvent* event) {
    const QString text = event->text();
    for (QChar c : text) {
        const ushort code = c.unicode();
        if ((code >= 1 && code < 0x80) || (code >= 0xA0 && code <= 0xFF)) {
            PlatformKeyInput(hwnd, WM_CHAR, code, event->isAutoRepeat());
        }
    }
}

}  // namespace

void forward_key(HWND hwnd, const QKeyEvent* event, bool press) {
    // X11 repeats a held key as release and press pairs; Win32 only repeats the press.
    if (!press && event->isAutoRepeat()) {
        return;
    }
    const bool system = (event->modifiers() & Qt::AltModifier) != 0;
    const WPARAM key = virtual_key(event);
    if (key != 0) {
        const UINT message =
            press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        PlatformKeyInput(hwnd, message, key, press && event->isAutoRepeat());
    }
    if (press && !system) {
        forward_characters(hwnd, event);
    }
}
