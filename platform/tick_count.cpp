// GetTickCount: milliseconds since the system started, cut to 32 bits. VEXAPEG_TICK_COUNT in
// the environment freezes it at a number from 0 to 4294967295 so that a run can be repeated
// exactly; any other value is ignored with one warning. Tests can set the count directly.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/window_internal.h"

namespace window_system {

namespace {

struct TickState {
    bool overridden = false;
    std::uint32_t overrideValue = 0;
    bool environmentRead = false;
    bool environmentValid = false;
    std::uint32_t environmentValue = 0;
};

TickState& ticks() {
    static TickState instance;
    return instance;
}

// Decimal digits only: no sign, no blanks, nothing after the number.
bool parse_ticks(const char* text, std::uint32_t* value) {
    if (*text == '\0') {
        return false;
    }
    std::uint64_t number = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        number = number * 10 + static_cast<std::uint64_t>(*p - '0');
        if (number > 0xFFFFFFFFull) {
            return false;
        }
    }
    *value = static_cast<std::uint32_t>(number);
    return true;
}

void read_environment(TickState& t) {
    t.environmentRead = true;
    const char* text = std::getenv("VEXAPEG_TICK_COUNT");
    if (text == nullptr) {
        return;
    }
    t.environmentValid = parse_ticks(text, &t.environmentValue);
    if (!t.environmentValid) {
        std::fprintf(stderr,
                     "vexapeg: ignoring VEXAPEG_TICK_COUNT=\"%s\": not a number from 0 to "
                     "4294967295\n",
                     text);
    }
}

}  // namespace

void set_tick_override(std::uint32_t value) {
    ticks().overridden = true;
    ticks().overrideValue = value;
}

void reset_tick_count() {
    ticks() = TickState();
}

}  // namespace window_system

DWORD WINAPI GetTickCount(void) {
    window_system::TickState& t = window_system::ticks();
    if (t.overridden) {
        return t.overrideValue;
    }
    if (!t.environmentRead) {
        window_system::read_environment(t);
    }
    if (t.environmentValid) {
        return t.environmentValue;
    }
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}
