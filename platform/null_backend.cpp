// The null backend: a display that shows nothing, in place until a program installs its own
// and for headless tests. It keeps what it was told about each window, menu bar and button,
// lays out a fixed frame, draws a plain button face, and answers modal dialogs and message
// boxes from the test driver's script, logging each (null_backend_test_hooks.cpp scripts and
// reads it).

#include <algorithm>
#include <string>

#include "platform/null_backend_state.h"
#include "platform/resources.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

constexpr UINT kMirroredFlags = MF_CHECKED | MF_GRAYED | MF_DISABLED;

// The client size the fixed frame leaves of the outer size, reported as a real frame would.
void report_client_size(HWND hwnd) {
    auto it = null_state().windows.find(hwnd);
    if (it == null_state().windows.end()) {
        return;
    }
    TestNullWindow& w = it->second;
    int side = 0;
    int top = 0;
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        side = TEST_FRAME_BORDER;
        top = TEST_FRAME_BORDER + TEST_CAPTION_HEIGHT;
    } else if ((w.style & (WS_BORDER | WS_DLGFRAME)) != 0) {
        side = 1;
        top = 1;
    }
    if (w.menu != nullptr) {
        top += TEST_MENU_BAR_HEIGHT;
    }
    w.clientWidth = std::max(0, static_cast<int>(w.outer.right - w.outer.left) - 2 * side);
    w.clientHeight = std::max(0, static_cast<int>(w.outer.bottom - w.outer.top) - top - side);
    PlatformSetClientSize(hwnd, w.clientWidth, w.clientHeight);
}

void mirror_menu(HMENU menu, std::map<UINT, UINT>& items) {
    const int count = PlatformMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        PlatformMenuItemInfo info;
        if (!PlatformMenuItem(menu, i, &info)) {
            continue;
        }
        if ((info.state & MF_POPUP) != 0) {
            mirror_menu(info.submenu, items);
        } else if ((info.state & MF_SEPARATOR) == 0) {
            items[info.id] = info.state & kMirroredFlags;
        }
    }
}

void null_create_top_level(HWND hwnd, const char* title, HICON icon, DWORD style) {
    TestNullWindow w = {};
    w.title = title != nullptr ? title : "";
    w.style = style;
    w.icon = icon;
    w.lastShowCommand = -1;
    w.enabled = (style & WS_DISABLED) == 0;
    null_state().windows[hwnd] = w;
}

void null_destroy_top_level(HWND hwnd) {
    null_state().windows.erase(hwnd);
    null_state().menuItems.erase(hwnd);
}

void null_set_outer_geometry(HWND hwnd, int x, int y, int width, int height) {
    auto it = null_state().windows.find(hwnd);
    if (it != null_state().windows.end()) {
        it->second.outer = RECT{x, y, x + width, y + height};
        report_client_size(hwnd);
    }
}

void null_show_top_level(HWND hwnd, int cmdShow) {
    auto it = null_state().windows.find(hwnd);
    if (it != null_state().windows.end()) {
        it->second.shown = cmdShow != SW_HIDE;
        it->second.lastShowCommand = cmdShow;
    }
}

void null_enable_top_level(HWND hwnd, BOOL enable) {
    auto it = null_state().windows.find(hwnd);
    if (it != null_state().windows.end()) {
        it->second.enabled = enable != FALSE;
    }
}

void null_present_surface(HWND hwnd, RECT dirty) {
    auto it = null_state().windows.find(hwnd);
    if (it != null_state().windows.end()) {
        ++it->second.presentCount;
        it->second.lastPresented = dirty;
    }
}

void null_set_menu(HWND hwnd, HMENU menu) {
    auto it = null_state().windows.find(hwnd);
    if (it == null_state().windows.end()) {
        return;
    }
    it->second.menu = menu;
    std::map<UINT, UINT>& items = null_state().menuItems[hwnd];
    items.clear();
    if (menu != nullptr) {
        mirror_menu(menu, items);
    }
    report_client_size(hwnd);
}

void null_menu_item_changed(HMENU menu, UINT id) {
    for (auto& entry : null_state().windows) {
        if (entry.second.menu != menu) {
            continue;
        }
        const UINT flags = GetMenuState(menu, id, MF_BYCOMMAND);
        std::map<UINT, UINT>& items = null_state().menuItems[entry.first];
        if (flags == static_cast<UINT>(-1)) {
            items.erase(id);
        } else {
            items[id] = flags & kMirroredFlags;
        }
    }
}

void null_create_button(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style) {
    null_state().buttons[button] =
        TestNullButton{text != nullptr ? text : "", topLevel, rect, style, false, 0};
}

void null_show_button(HWND button, BOOL show) {
    auto it = null_state().buttons.find(button);
    if (it != null_state().buttons.end()) {
        it->second.shown = show != FALSE;
    }
}

void null_move_button(HWND button, RECT rect) {
    auto it = null_state().buttons.find(button);
    if (it != null_state().buttons.end()) {
        it->second.rect = rect;
    }
}

void null_destroy_button(HWND button) {
    null_state().buttons.erase(button);
}

// A grey face with a black outline and a black bar where the text stands, 6 pixels a letter.
void null_print_button(HWND button, HDC dc) {
    auto it = null_state().buttons.find(button);
    if (it == null_state().buttons.end()) {
        return;
    }
    ++it->second.printCount;
    RECT client;
    GetClientRect(button, &client);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, 0, 0, client.right, client.bottom);
    const int textWidth =
        std::min(static_cast<int>(client.right) - 8, 6 * static_cast<int>(it->second.text.size()));
    if (textWidth > 0) {
        const int x = (client.right - textWidth) / 2;
        const int y = client.bottom / 2;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + textWidth, y);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void null_capture_changed(HWND hwnd) {
    null_state().capture = hwnd;
}

// Nothing will ever arrive by itself here: the idle hook may bring input, and without any a
// quit ends the loop instead of blocking forever.
void null_wait_for_input() {
    NullState& n = null_state();
    if (n.idleHook != nullptr) {
        n.idleHook(n.idleContext);
    }
    if (!PlatformHasPendingMessages()) {
        ++n.idleQuits;
        PostQuitMessage(TEST_IDLE_EXIT_CODE);
    }
}

int default_button_id(const DialogResource* dialogTemplate) {
    for (int i = 0; dialogTemplate != nullptr && i < dialogTemplate->controlCount; ++i) {
        const DialogControlResource& control = dialogTemplate->controls[i];
        if ((control.style & 0xF) == BS_DEFPUSHBUTTON && control.className != nullptr &&
            std::string(control.className) == "BUTTON") {
            return control.id;
        }
    }
    return IDOK;
}

int deliver_answer(HWND dialog, const DialogResource* dialogTemplate, TestDialogAnswer answer) {
    switch (answer) {
        case TEST_DIALOG_ENTER: {
            const int id = default_button_id(dialogTemplate);
            PlatformDialogCommand(dialog, id);
            return id;
        }
        case TEST_DIALOG_ESC:
            PlatformDialogCommand(dialog, IDCANCEL);
            return IDCANCEL;
        case TEST_DIALOG_CLOSE_BOX:
            PlatformCloseRequested(dialog);
            return IDCANCEL;
        case TEST_DIALOG_OK:
        default:
            PlatformDialogCommand(dialog, IDOK);
            return IDOK;
    }
}

// The record at `index`, unless a hook cleared the log meanwhile.
TestModalRecord* record_at(std::size_t index, HWND dialog) {
    auto& log = null_state().log;
    return index < log.size() && log[index].dialog == dialog ? &log[index] : nullptr;
}

std::size_t open_modal(const TestModalRecord& record) {
    NullState& n = null_state();
    n.log.push_back(record);
    const std::size_t index = n.log.size() - 1;
    if (n.modalHook != nullptr) {
        n.modalHook(n.modalContext, record);
    }
    PlatformDispatchPendingMessages();
    return index;
}

void null_run_modal_dialog(HWND dialog, const DialogResource* dialogTemplate, HWND owner) {
    NullState& n = null_state();
    TestModalRecord record = {};
    record.isDialog = true;
    record.templateId = dialogTemplate != nullptr ? dialogTemplate->id : 0;
    if (dialogTemplate != nullptr && dialogTemplate->caption != nullptr) {
        record.caption = dialogTemplate->caption;
    }
    record.owner = owner;
    record.ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    record.dialog = dialog;
    const std::size_t index = open_modal(record);
    bool autoAnswered = false;
    while (!PlatformDialogEnded(dialog)) {
        TestDialogAnswer answer = TEST_DIALOG_OK;
        if (!n.dialogAnswers.empty()) {
            answer = n.dialogAnswers.front();
            n.dialogAnswers.pop_front();
        } else if (!autoAnswered) {
            autoAnswered = true;
            if (TestModalRecord* r = record_at(index, dialog)) {
                r->autoAnswered = true;
            }
        } else {
            break;  // it ignores even OK: DialogBoxParamA gives up with -1
        }
        const int id = deliver_answer(dialog, dialogTemplate, answer);
        if (TestModalRecord* r = record_at(index, dialog)) {
            r->answers.push_back(id);
        }
        PlatformDispatchPendingMessages();
    }
    Window* window = find_window(dialog);
    TestModalRecord* r = record_at(index, dialog);
    if (r != nullptr && window != nullptr && window->dialog != nullptr) {
        r->result = window->dialog->ended ? window->dialog->result : -1;
    }
}

int null_message_box(HWND owner, const char* text, const char* caption, UINT type) {
    NullState& n = null_state();
    TestModalRecord record = {};
    record.text = text;
    record.caption = caption;
    record.type = type;
    record.owner = owner;
    record.ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    const std::size_t index = open_modal(record);
    int answer = IDOK;
    bool autoAnswered = true;
    if (!n.boxAnswers.empty()) {
        answer = n.boxAnswers.front();
        n.boxAnswers.pop_front();
        autoAnswered = false;
    }
    if (TestModalRecord* r = record_at(index, nullptr)) {
        r->answers.push_back(answer);
        r->result = answer;
        r->autoAnswered = autoAnswered;
    }
    return answer;
}

const PlatformBackend kNullBackend = {
    null_create_top_level, null_destroy_top_level, null_set_outer_geometry, null_show_top_level,
    null_enable_top_level, null_present_surface,   null_set_menu,           null_menu_item_changed,
    null_create_button,    null_show_button,       null_move_button,        null_destroy_button,
    null_print_button,     null_capture_changed,   null_wait_for_input,     null_run_modal_dialog,
    null_message_box,
};

}  // namespace

NullState& null_state() {
    static NullState instance;
    return instance;
}

}  // namespace window_system

const PlatformBackend* PlatformNullBackend() {
    return &window_system::kNullBackend;
}
