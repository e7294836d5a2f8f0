// The recording page of fake_page.h: the extern "C" functions of platform/web/web_internal.h.
#include "tests/web/fake_page.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/web/web_internal.h"

namespace fake_page {
namespace {

struct Page {
    std::vector<PageCall> calls;
    std::deque<std::array<int, 5>> events;
    std::deque<std::function<void()>> steps;
    int waits = 0;
    int idleWaits = 0;  // waits met with no step left
    int nextBox = 1;
    std::array<std::uint8_t, 3> face = {0, 0, 0};
};

Page& page() {
    static Page instance;
    return instance;
}

PageCall& record(const char* name, std::vector<int> numbers, std::vector<std::string> texts = {}) {
    page().calls.push_back(PageCall{name, std::move(numbers), std::move(texts), {}});
    return page().calls.back();
}

std::string text_or_empty(const char* text) {
    return text ? text : "";
}

}  // namespace

void Reset() {
    page() = Page();
}

const std::vector<PageCall>& Calls() {
    return page().calls;
}

std::vector<PageCall> CallsNamed(const std::string& name) {
    std::vector<PageCall> out;
    for (const PageCall& call : page().calls) {
        if (call.name == name)
            out.push_back(call);
    }
    return out;
}

void QueueEvent(int kind, HWND hwnd, int a, int b, int c) {
    page().events.push_back({kind, handle_number(hwnd), a, b, c});
}

void AtWait(std::function<void()> step) {
    page().steps.push_back(std::move(step));
}

int Waits() {
    return page().waits;
}

void SetButtonFace(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    page().face = {r, g, b};
}

}  // namespace fake_page

using fake_page::record;

extern "C" {

void web_create_frame(int hwnd, const char* title, int captioned) {
    record("web_create_frame", {hwnd, captioned}, {fake_page::text_or_empty(title)});
}
void web_destroy_frame(int hwnd) {
    record("web_destroy_frame", {hwnd});
}
void web_show_frame(int hwnd, int shown) {
    record("web_show_frame", {hwnd, shown});
}
void web_enable_frame(int hwnd, int enabled) {
    record("web_enable_frame", {hwnd, enabled});
}
void web_set_client_size(int hwnd, int width, int height) {
    record("web_set_client_size", {hwnd, width, height});
}
void web_put_pixels(int hwnd, const void* rgba, int x, int y, int width, int height) {
    const auto* bytes = static_cast<const std::uint8_t*>(rgba);
    record("web_put_pixels", {hwnd, x, y, width, height})
        .bytes.assign(bytes, bytes + static_cast<std::size_t>(width) * height * 4);
}
void web_set_frame_icon(int hwnd, const void* rgba, int width, int height) {
    const auto* bytes = static_cast<const std::uint8_t*>(rgba);
    record("web_set_frame_icon", {hwnd, width, height})
        .bytes.assign(bytes, bytes + static_cast<std::size_t>(width) * height * 4);
}
void web_menu_bar_begin(int hwnd) {
    record("web_menu_bar_begin", {hwnd});
}
void web_menu_bar_item(int hwnd, int depth, const char* text, int id, int state) {
    record("web_menu_bar_item", {hwnd, depth, id, state}, {fake_page::text_or_empty(text)});
}
void web_menu_bar_end(int hwnd) {
    record("web_menu_bar_end", {hwnd});
}
void web_menu_item_state(int hwnd, int id, int state) {
    record("web_menu_item_state", {hwnd, id, state});
}
void web_close_menus() {
    record("web_close_menus", {});
}
void web_create_button(int button, int hwnd, const char* text, int x, int y, int width, int height,
                       int isDefault) {
    record("web_create_button", {button, hwnd, x, y, width, height, isDefault},
           {fake_page::text_or_empty(text)});
}
void web_show_button(int button, int shown) {
    record("web_show_button", {button, shown});
}
void web_move_button(int button, int x, int y, int width, int height) {
    record("web_move_button", {button, x, y, width, height});
}
void web_destroy_button(int button) {
    record("web_destroy_button", {button});
}
void web_render_button_face(int button, void* rgba, int width, int height) {
    record("web_render_button_face", {button, width, height});
    auto* bytes = static_cast<std::uint8_t*>(rgba);
    const auto& face = fake_page::page().face;
    for (int i = 0; i < width * height; ++i) {
        bytes[4 * i + 0] = face[0];
        bytes[4 * i + 1] = face[1];
        bytes[4 * i + 2] = face[2];
        bytes[4 * i + 3] = 255;
    }
}
void web_capture_pointer(int hwnd) {
    record("web_capture_pointer", {hwnd});
}
void web_dialog_begin(int dialog, int owner, const char* caption, int x, int y, int width,
                      int height, int closeBox) {
    record("web_dialog_begin", {dialog, owner, x, y, width, height, closeBox},
           {fake_page::text_or_empty(caption)});
}
void web_dialog_button(int dialog, int id, const char* text, int x, int y, int width, int height,
                       int isDefault, int visible, int enabled) {
    record("web_dialog_button", {dialog, id, x, y, width, height, isDefault, visible, enabled},
           {fake_page::text_or_empty(text)});
}
void web_dialog_static(int dialog, const char* text, int align, int x, int y, int width, int height,
                       int visible) {
    record("web_dialog_static", {dialog, align, x, y, width, height, visible},
           {fake_page::text_or_empty(text)});
}
void web_dialog_icon(int dialog, const void*, int size, int x, int y, int visible) {
    record("web_dialog_icon", {dialog, size, x, y, visible});
}
void web_dialog_end(int dialog) {
    record("web_dialog_end", {dialog});
}
void web_dialog_close(int dialog) {
    record("web_dialog_close", {dialog});
}
int web_message_box_open(int owner, const char* text, const char* caption, const int* ids,
                         const char* const* texts, int count, int defaultIndex, int escapeId,
                         int icon) {
    const int box = fake_page::page().nextBox++;
    fake_page::PageCall& call =
        record("web_message_box_open", {box, owner, defaultIndex, escapeId, icon},
               {fake_page::text_or_empty(text), fake_page::text_or_empty(caption)});
    for (int i = 0; i < count; ++i) {
        call.numbers.push_back(ids[i]);
        call.texts.push_back(fake_page::text_or_empty(texts[i]));
    }
    return box;
}
void web_message_box_close(int box) {
    record("web_message_box_close", {box});
}
int web_take_event(int* fields) {
    auto& events = fake_page::page().events;
    if (events.empty())
        return 0;
    for (int i = 0; i < 5; ++i)
        fields[i] = events.front()[i];
    events.pop_front();
    return 1;
}
void web_wait_for_event() {
    fake_page::Page& p = fake_page::page();
    ++p.waits;
    if (p.steps.empty()) {
        // A modal loop keeps the quit for the main loop and waits again: a program that waits
        // on with nothing left to do would wait for ever, so the run stops here, saying why.
        if (++p.idleWaits > 1000) {
            std::fprintf(stderr, "fake page: the program waits on with no step left\n");
            std::abort();
        }
        PostQuitMessage(0);
        return;
    }
    const std::function<void()> step = std::move(p.steps.front());
    p.steps.pop_front();
    step();
}
void web_first_frame_shown() {
    record("web_first_frame_shown", {});
}
void web_program_ended(int code) {
    record("web_program_ended", {code});
}
}
