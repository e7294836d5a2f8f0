// vexapeg-dialog-fit.exe: a test-only Windows program that checks, for every language of the
// resource script, that each text of the About and How To Play dialogs shows whole in its
// control as Windows (or Wine) lays it out: each dialog is created from its template in that
// language, hidden, and every static text is measured with the dialog's font, word-wrapped to
// its control's width. Prints one line per text that does not fit; exits with 1 if any does.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "resource.h"

namespace {

struct Language {
    const char* name;
    LANGID id;
};

const Language kLanguages[] = {
    {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)},
    {"French", MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL)},
    {"Spanish", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL)},
    {"Italian", MAKELANGID(LANG_ITALIAN, SUBLANG_NEUTRAL)},
    {"Portuguese", MAKELANGID(LANG_PORTUGUESE, SUBLANG_NEUTRAL)},
    {"Dutch", MAKELANGID(LANG_DUTCH, SUBLANG_NEUTRAL)},
};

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

}  // namespace

int main() {
    HINSTANCE module = GetModuleHandleA(nullptr);
    int failures = 0;
    for (const Language& language : kLanguages) {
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
    std::printf("dialog texts: %d that do not fit in %d languages\n", failures,
                static_cast<int>(sizeof kLanguages / sizeof kLanguages[0]));
    return failures == 0 ? 0 : 1;
}
