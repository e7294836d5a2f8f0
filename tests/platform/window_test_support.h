// What the window-system tests share: a fixture that starts each test with a fresh window
// system and a small hand-written resource table, a window procedure whose answers a test
// can set per message, and a log of every message delivered (through the test driver's spy).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/test_driver.h"

namespace window_test {

struct Delivery {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A test's answer to one message at the scripted procedure; unset messages go to
// DefWindowProcA.
using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

inline std::vector<Delivery>& Deliveries() {
    static std::vector<Delivery> log;
    return log;
}

inline std::map<UINT, Handler>& Handlers() {
    static std::map<UINT, Handler> handlers;
    return handlers;
}

inline LRESULT CALLBACK ScriptedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Handlers().find(message);
    if (it != Handlers().end()) {
        return it->second(hwnd, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline void RecordDelivery(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Deliveries().push_back(Delivery{hwnd, message, wParam, lParam});
}

// The messages of `message` kind delivered so far, or all of them for 0, as (hwnd, message).
inline std::vector<std::pair<HWND, UINT>> Delivered(std::initializer_list<UINT> kinds) {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Delivery& d : Deliveries()) {
        for (UINT kind : kinds) {
            if (d.message == kind) {
                out.emplace_back(d.hwnd, d.message);
            }
        }
    }
    return out;
}

constexpr UINT IDM_FIRST = 40001;
constexpr UINT IDM_SECOND = 40002;
constexpr UINT IDM_CHECKED = 40004;
constexpr UINT IDM_GREY = 40005;
constexpr UINT IDM_NESTED = 40007;
constexpr int kMenuId = 107;
constexpr int kDialogWithDefault = 118;
constexpr int kDialogWithoutDefault = 119;

const MenuItemResource kNestedItems[] = {
    {"&Deep", IDM_NESTED, 0, nullptr, 0},
};
const MenuItemResource kFirstPopup[] = {
    {"&First", IDM_FIRST, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Second", IDM_SECOND, 0, nullptr, 0},
};
const MenuItemResource kSecondPopup[] = {
    {"&Checked", IDM_CHECKED, MF_CHECKED, nullptr, 0},
    {"&Grey", IDM_GREY, MF_GRAYED, nullptr, 0},
    {"&More", 0, MF_POPUP, kNestedItems, 1},
};
const MenuItemResource kBar[] = {
    {"&Game", 0, MF_POPUP, kFirstPopup, 3},
    {"&Options", 0, MF_POPUP, kSecondPopup, 3},
};
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const MenuResource kMenus[] = {{kMenuId, kBar, 2, kEnglish}};

const DialogControlResource kDefaultControls[] = {
    {"STATIC", "Some text", 0, -1, WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 100, 8},
    {"BUTTON", "OK", 0, 7, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 30, 50, 14},
};
const DialogControlResource kPlainControls[] = {
    {"BUTTON", "OK", 0, IDOK, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 30, 50, 14},
};
const DialogResource kDialogs[] = {
    {kDialogWithDefault, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "About", nullptr, 0,
     20, 20, 150, 60, kDefaultControls, 2, kEnglish},
    {kDialogWithoutDefault, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "How", nullptr, 0,
     10, 10, 120, 50, kPlainControls, 1, kEnglish},
};
const ResourceTable kResources = {kMenus, 1, kDialogs, 2, nullptr, 0, nullptr, 0, nullptr, 0};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousResources_ = RegisteredResources();
        RegisterResourceTable(&kResources);
        TestResetPlatform();
        Deliveries().clear();
        Handlers().clear();
        TestSetMessageSpy(RecordDelivery, nullptr);
    }

    void TearDown() override {
        TestResetPlatform();
        Handlers().clear();
        RegisterResourceTable(previousResources_);
    }

    // Registers the scripted procedure under `name`.
    static void RegisterScripted(const char* name, UINT style = 0, HBRUSH background = nullptr) {
        WNDCLASSA wc = {};
        wc.style = style;
        wc.lpfnWndProc = ScriptedProc;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }

    // A shown overlapped window of the scripted class "Top" (registered on first use).
    static HWND MakeTopLevel(int x = 0, int y = 0, int width = 300, int height = 200,
                             DWORD style = WS_CAPTION | WS_SYSMENU) {
        WNDCLASSA probe = {};
        probe.lpfnWndProc = ScriptedProc;
        probe.lpszClassName = "Top";
        RegisterClassA(&probe);  // fails harmlessly once registered
        HWND hwnd = CreateWindowExA(0, "Top", "Top", style, x, y, width, height, nullptr, nullptr,
                                    PlatformModuleHandle(), nullptr);
        ShowWindow(hwnd, SW_SHOW);
        return hwnd;
    }

    static HWND MakeChild(HWND parent, int x, int y, int width, int height, UINT id = 0,
                          DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExA(0, "Top", nullptr, style, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               PlatformModuleHandle(), nullptr);
    }

private:
    const ResourceTable* previousResources_ = nullptr;
};

}  // namespace window_test
