// vexapeg-dialog-fit.exe: a test-only Windows program that checks, for every language of the
// resource script, that each text of the About and How To Play dialogs shows whole in its
// control as Windows (or Wine) lays it out: each dialog is created from its template in that
// language, hidden, and every static text is measured with the dialog's font, word-wrapped to
// its control's width. The Random caption, from that language's string table, must fit its
// button in the system font the button draws with. Prints one line per text that does not
// fit; exits with 1 if any does.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "resource.h"
#include "tests/support/game_languages.h"
#include "ui/layout.h"

namespace {

struct Check {
    const char* language;
    int texts;
    int failures;
};

INT_PTR CALLBACK IgnoringProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Measures one static control's text; statics with an icon have none.
BOOL CALLBACK MeasureChild(HWND child, LPARAM context) {
    Check* check = reinterpret_cast<Check*>(context);
    char className[16];
    char text[512];
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0 || GetWindowTextA(child, text, sizeof text) == 0) {
        return TRUE;
    }
    RECT client;
    GetClientRect(child, &client);
    HDC dc = GetDC(child);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, client.right, 0};
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const UINT align = (style & SS_CENTER) ? DT_CENTER : (style & SS_RIGHT) ? DT_RIGHT : DT_LEFT;
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | align);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    ++check->texts;
    if (needed.right - needed.left > client.right || needed.bottom - needed.top > client.bottom) {
        ++check->failures;
        std::printf("%s: \"%s\" needs %ld x %ld, has %ld x %ld\n", check->language, text,
                    needed.right - needed.left, needed.bottom - needed.top, client.right,
                    client.bottom);
    }
    return TRUE;
}

// String `id` of the string table in one language, from its block of sixteen counted
// UTF-16 strings; empty when the block or the string is missing.
int LoadStringInLanguage(HINSTANCE module, UINT id, LANGID language, WCHAR* out, int size) {
    HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(id / 16 + 1),
                                  language);  // 6: RT_STRING
    const WCHAR* p =
        found ? static_cast<const WCHAR*>(LockResource(LoadResource(module, found))) : nullptr;
    for (UINT i = 0; p != nullptr && i < 16; ++i) {
        const int length = *p++;
        if (i == id % 16) {
            const int copied = length < size - 1 ? length : size - 1;
            lstrcpynW(out, p, copied + 1);
            return copied;
        }
        p += length;
    }
    out[0] = L'\0';
    return 0;
}

// The Random caption in the system font, with room for the button's edges on both sides.
int CheckRandomCaption(HINSTANCE module, const GameLanguage& language) {
    WCHAR caption[64];
    const int length = LoadStringInLanguage(module, IDS_RANDOM, language.id, caption, 64);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, caption, length, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int edges = 2 * 4;
    if (length == 0 || size.cx + edges > kRandomButtonWidth || size.cy > kRandomButtonHeight) {
        std::printf(
            "%s: the Random caption (%d characters) needs %ld x %ld, the button is %d x %d\n",
            language.name, length, size.cx + edges, size.cy, kRandomButtonWidth,
            kRandomButtonHeight);
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    HINSTANCE module = GetModuleHandleA(nullptr);
    int failures = 0;
    for (const GameLanguage& language : kGameLanguages) {
        failures += CheckRandomCaption(module, language);
        for (int id : {IDD_ABOUT, IDD_HOW_TO_PLAY}) {
            HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(id),
                                          language.id);  // 5: RT_DIALOG
            const void* dialogTemplate =
                found ? LockResource(LoadResource(module, found)) : nullptr;
            HWND dialog = dialogTemplate ? CreateDialogIndirectParamA(
                                               module, static_cast<LPCDLGTEMPLATEA>(dialogTemplate),
                                               nullptr, IgnoringProc, 0)
                                         : nullptr;
            if (dialog == nullptr) {
                std::printf("%s: dialog %d is missing\n", language.name, id);
                ++failures;
                continue;
            }
            Check check = {language.name, 0, 0};
            EnumChildWindows(dialog, MeasureChild, reinterpret_cast<LPARAM>(&check));
            DestroyWindow(dialog);
            if (check.texts == 0) {
                std::printf("%s: dialog %d has no texts\n", language.name, id);
                ++failures;
            }
            failures += check.failures;
        }
    }
    std::printf("dialog texts and Random captions: %d that do not fit in %d languages\n", failures,
                static_cast<int>(sizeof kGameLanguages / sizeof kGameLanguages[0]));
    return failures == 0 ? 0 : 1;
}
