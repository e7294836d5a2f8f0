// Plays a scenario steps file (tests/e2e/README.md) on the Linux build's window system and
// GDI with the null backend, and writes each shot's client area as a PPM: the reference
// frames the browser's canvas is compared with. WinMain runs as in the program; the steps are
// played whenever its loop would wait, and inside a message box or dialog until the step that
// closes it. Menu keys follow the menus' mnemonics (alt+F opens "&File", then a letter
// chooses an item), as the page's menus do.
//   headless_player --ticks N --steps FILE --out DIR
// Exit code 0 when every step was played, 1 on a failure, 2 for bad arguments.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/test_driver.h"
#include "ui/main_window.h"

namespace {

struct Step {
    std::vector<std::string> words;
    int line;
};

struct Player {
    std::vector<Step> steps;
    std::size_t next = 0;
    std::string outDir;
    HWND window = nullptr;
    HMENU openPopup = nullptr;
    bool failed = false;
};

Player player;

void fail(const Step& step, const std::string& why) {
    std::fprintf(stderr, "headless_player: line %d: %s\n", step.line, why.c_str());
    player.failed = true;
}

bool read_steps(const char* path) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.resize(hash);
        std::istringstream words(text);
        Step step{{}, line};
        for (std::string w; words >> w;)
            step.words.push_back(w);
        if (!step.words.empty())
            player.steps.push_back(step);
    }
    return true;
}

void write_shot(const std::string& name) {
    RECT client{};
    GetClientRect(player.window, &client);
    const std::string path = player.outDir + "/" + name + ".ppm";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "headless_player: cannot write %s\n", path.c_str());
        player.failed = true;
        return;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", static_cast<int>(client.right),
                 static_cast<int>(client.bottom));
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const std::uint32_t p = TestWindowPixel(player.window, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                          static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    }
    std::fclose(f);
}

// The mnemonic of a menu text ('&' before it, "&&" being a plain '&'), lower case.
char mnemonic(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '&' && p[1] && p[1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
        if (*p == '&')
            ++p;
    }
    return 0;
}

bool find_by_mnemonic(HMENU menu, char key, PlatformMenuItemInfo* found) {
    const int count = PlatformMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        PlatformMenuItemInfo item{};
        if (PlatformMenuItem(menu, i, &item) && !(item.state & MF_SEPARATOR) &&
            mnemonic(item.text) == key) {
            *found = item;
            return true;
        }
    }
    return false;
}

void play_key(const Step& step) {
    std::string key_name = step.words.size() > 1 ? step.words[1] : "";
    const bool alt = key_name.rfind("alt+", 0) == 0;
    const std::string key = alt ? key_name.substr(4) : key_name;
    PlatformMenuItemInfo item{};
    if (key == "Escape" && player.openPopup) {
        player.openPopup = nullptr;
    } else if (alt && key.size() == 1 &&
               find_by_mnemonic(GetMenu(player.window), static_cast<char>(std::tolower(key[0])),
                                &item)) {
        player.openPopup = (item.state & MF_POPUP) ? item.submenu : nullptr;
        if (!(item.state & MF_POPUP))
            TestChooseMenu(player.window, item.id);
    } else if (player.openPopup && key.size() == 1 &&
               find_by_mnemonic(player.openPopup, static_cast<char>(std::tolower(key[0])), &item)) {
        player.openPopup = nullptr;
        TestChooseMenu(player.window, item.id);
    } else {
        fail(step, "key " + key_name + " has no menu meaning here");
    }
}

bool numbers(const Step& step, std::size_t count, int* out) {
    if (step.words.size() != count + 1) {
        fail(step, "expected " + std::to_string(count) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::atoi(step.words[i + 1].c_str());
    return true;
}

// The push button under a point, which the page's button element takes a click on.
HWND button_at(int x, int y) {
    const HWND button = MainWindow()->randomButton;
    TestNullButton state{};
    if (TestNullButtonState(button, &state) && state.shown && x >= state.rect.left &&
        x < state.rect.right && y >= state.rect.top && y < state.rect.bottom)
        return button;
    return nullptr;
}

// Plays steps until the one that closes a modal ("box ok", "dialog ok"), which it returns,
// or until the end (null).
const Step* play_until_modal_close() {
    while (player.next < player.steps.size() && !player.failed) {
        const Step& step = player.steps[player.next++];
        const std::string& kind = step.words[0];
        int v[4] = {};
        if (kind == "box" || kind == "dialog") {
            return &step;
        } else if (kind == "shot" && step.words.size() == 2) {
            write_shot(step.words[1]);
        } else if (kind == "press" && numbers(step, 2, v)) {
            TestPressMouse(player.window, v[0], v[1]);
        } else if (kind == "move" && numbers(step, 2, v)) {
            TestMoveMouse(player.window, v[0], v[1]);
        } else if (kind == "release" && numbers(step, 2, v)) {
            TestReleaseMouse(player.window, v[0], v[1]);
        } else if (kind == "drag" && numbers(step, 4, v)) {
            TestDrag(player.window, v[0], v[1], v[2], v[3]);
        } else if (kind == "click" && numbers(step, 2, v)) {
            if (HWND button = button_at(v[0], v[1])) {
                TestClickButton(button);
            } else {
                TestPressMouse(player.window, v[0], v[1]);
                TestReleaseMouse(player.window, v[0], v[1]);
            }
        } else if (kind == "key") {
            play_key(step);
        } else if (!player.failed) {
            fail(step, "unknown step " + kind);
        }
    }
    return nullptr;
}

void on_idle(void*) {
    const Step* close = play_until_modal_close();
    if (close)
        fail(*close, "no message box or dialog is open");
}

void on_modal(void*, const TestModalRecord& record) {
    const Step* close = play_until_modal_close();
    const std::string want = record.isDialog ? "dialog" : "box";
    if (!close) {
        std::fprintf(stderr, "headless_player: a %s opened that no step closes\n", want.c_str());
        player.failed = true;
    } else if (close->words[0] != want) {
        fail(*close, "the open modal is a " + want);
    } else if (record.isDialog) {
        TestQueueDialogAnswers({TEST_DIALOG_OK});
    } else {
        TestQueueMessageBoxAnswer(IDOK);
    }
}

// The message loop's first wait comes once the first frame is painted: find the window then.
void on_first_idle(void* context) {
    player.window = FindWindowA(nullptr, "Vexapeg");
    TestSetIdleHook(on_idle, context);
    on_idle(context);
}

}  // namespace

int main(int argc, char** argv) {
    long long ticks = -1;
    const char* steps = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--ticks")
            ticks = std::atoll(argv[i + 1]);
        else if (option == "--steps")
            steps = argv[i + 1];
        else if (option == "--out")
            player.outDir = argv[i + 1];
    }
    if (ticks < 0 || ticks > 0xFFFFFFFFLL || !steps || player.outDir.empty()) {
        std::fprintf(stderr, "usage: headless_player --ticks N --steps FILE --out DIR\n");
        return 2;
    }
    if (!read_steps(steps)) {
        std::fprintf(stderr, "headless_player: cannot read %s\n", steps);
        return 2;
    }
    TestResetPlatform();
    TestSetTickCount(static_cast<std::uint32_t>(ticks));
    TestSetIdleHook(on_first_idle, nullptr);
    TestSetModalHook(on_modal, nullptr);
    WinMain(PlatformModuleHandle(), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT);
    if (player.next < player.steps.size() && !player.failed) {
        fail(player.steps[player.next], "the program ended before this step");
    }
    return player.failed ? 1 : 0;
}
