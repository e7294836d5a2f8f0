// Window classes: RegisterClassA and UnregisterClassA for the program's classes, the built-in
// "button" and dialog classes, the lookup by name or atom, and LoadCursorA's one system
// cursor. Class names compare without regard to case, as in Win32.

#include <cctype>

#include "platform/window_internal.h"

namespace window_system {

const char kDialogClassName[] = "#32770";

namespace {

bool same_name(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

WindowClass* find_by_name(const char* name, bool builtIn) {
    for (auto& windowClass : state().classes) {
        if (windowClass->builtIn == builtIn && same_name(windowClass->name, name)) {
            return windowClass.get();
        }
    }
    return nullptr;
}

void add_built_in(const char* name, WNDPROC proc) {
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = name;
    windowClass->atom = state().nextAtom++;
    windowClass->proc = proc;
    windowClass->builtIn = true;
    state().classes.push_back(std::move(windowClass));
}

}  // namespace

void register_built_in_classes() {
    if (find_by_name("button", true) == nullptr) {
        add_built_in("button", button_procedure);
        add_built_in(kDialogClassName, dialog_procedure);
    }
}

// The program's own classes come first, as a local class of a system class's name is meant
// to take its place; then the built-in ones. An atom (MAKEINTATOM) finds its class too.
WindowClass* find_class(LPCSTR name) {
    register_built_in_classes();
    if (name == nullptr) {
        return nullptr;
    }
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& windowClass : state().classes) {
            if (atom != 0 && windowClass->atom == atom) {
                return windowClass.get();
            }
        }
        return nullptr;
    }
    WindowClass* local = find_by_name(name, false);
    return local != nullptr ? local : find_by_name(name, true);
}

}  // namespace window_system

using namespace window_system;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
    register_built_in_classes();
    if (wndClass == nullptr || wndClass->lpszClassName == nullptr ||
        IS_INTRESOURCE(wndClass->lpszClassName) || wndClass->lpszClassName[0] == '\0' ||
        wndClass->lpfnWndProc == nullptr || wndClass->cbClsExtra < 0 || wndClass->cbWndExtra < 0) {
        return 0;
    }
    if (find_by_name(wndClass->lpszClassName, false) != nullptr) {
        return 0;
    }
    State& s = state();
    if (s.nextAtom == 0xFFFF) {
        return 0;
    }
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = wndClass->lpszClassName;
    windowClass->atom = s.nextAtom++;
    windowClass->style = wndClass->style;
    windowClass->proc = wndClass->lpfnWndProc;
    windowClass->icon = wndClass->hIcon;
    windowClass->cursor = wndClass->hCursor;
    windowClass->background = wndClass->hbrBackground;
    const ATOM atom = windowClass->atom;
    s.classes.push_back(std::move(windowClass));
    return atom;
}

// Fails while windows of the class exist, as Win32 asks them to be destroyed first.
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    WindowClass* windowClass = find_class(className);
    if (windowClass == nullptr || windowClass->builtIn || windowClass->windowCount > 0) {
        return FALSE;
    }
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->get() == windowClass) {
            classes.erase(it);
            break;
        }
    }
    return TRUE;
}

// The system's arrow is the only cursor there is; the program has no cursor resources.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    static const HCURSOR arrow = reinterpret_cast<HCURSOR>(new_handle_bits(HandleKind::Cursor));
    if (instance == nullptr && name == IDC_ARROW) {
        return arrow;
    }
    return nullptr;
}
