// The tick count of vexapeg-fixed-tick.exe, a test-only build of the Windows program: the
// linker routes the front end's GetTickCount call here (it wraps the import), so that under
// Wine the game seeds its random source from VEXAPEG_TICK_COUNT, a number from 0 to
// 4294967295, as the Linux build does. Without the variable, or with any other value in it,
// the real tick count is returned.
#include <windows.h>

#include <cstdint>

namespace {

// Decimal digits only, as the Linux build reads the variable: no sign, no blanks.
bool ParseTicks(const char* text, DWORD* value) {
    if (*text == '\0')
        return false;
    std::uint64_t number = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        number = number * 10 + static_cast<std::uint64_t>(*p - '0');
        if (number > 0xFFFFFFFFull)
            return false;
    }
    *value = static_cast<DWORD>(number);
    return true;
}

}  // namespace

extern "C" {
// The import as the system provides it, and the one the front end's calls now go through
// (GNU ld's --wrap=__imp_GetTickCount).
extern DWORD(WINAPI* __real___imp_GetTickCount)(void);
DWORD WINAPI TickCountFromEnvironment(void);
DWORD(WINAPI* __wrap___imp_GetTickCount)(void) = TickCountFromEnvironment;
}

DWORD WINAPI TickCountFromEnvironment(void) {
    char text[16];
    const DWORD length = GetEnvironmentVariableA("VEXAPEG_TICK_COUNT", text, sizeof text);
    DWORD ticks = 0;
    if (length > 0 && length < sizeof text && ParseTicks(text, &ticks))
        return ticks;
    return __real___imp_GetTickCount();
}
