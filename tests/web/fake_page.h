// The page's side of the browser backend, natively: every web_* call the backend's C++ makes
// is recorded with its numbers, texts and pixels, and the events a test queues are what the
// backend takes from the page. When the program waits with nothing queued, the next step a
// test gave runs (it may queue events); with none left the page posts WM_QUIT, so that a
// waiting loop ends instead of waiting for ever.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/web/web_page_numbers.h"

namespace fake_page {

struct PageCall {
    std::string name;                 // "web_set_client_size", ...
    std::vector<int> numbers;         // the integer arguments in order (handles as numbers)
    std::vector<std::string> texts;   // the string arguments in order
    std::vector<std::uint8_t> bytes;  // the pixels handed over, RGBA
};

// Forgets the calls, events, steps and waits; boxes are numbered from 1 again.
void Reset();
const std::vector<PageCall>& Calls();
std::vector<PageCall> CallsNamed(const std::string& name);

void QueueEvent(int kind, HWND hwnd, int a = 0, int b = 0, int c = 0);
// Runs at the next wait that finds no event queued.
void AtWait(std::function<void()> step);
// How many times the program waited for the page.
int Waits();
// The colour (RGBA bytes) the page paints a button's face with.
void SetButtonFace(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace fake_page
