// The program's entry point in the browser: installs the browser backend and runs the
// program's WinMain, which returns when the game ends (File > Exit); the page then says so.
#include <cstdint>
#include <cstdio>

#include "platform/backend.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_internal.h"

namespace {

// Resource ids are numbers below 0x10000 passed where names go, and the layer tells the two
// apart by address. The build places read-only data above that; a build that does not would
// make every class name look like an id, so it stops here at once and says why.
bool literals_above_resource_ids() {
    static const char array[] = "Vexapeg";
    const char* literal = "Vexapeg";
    return reinterpret_cast<std::uintptr_t>(array) >= 0x10000u &&
           reinterpret_cast<std::uintptr_t>(literal) >= 0x10000u;
}

}  // namespace

int main() {
    if (!literals_above_resource_ids()) {
        std::fprintf(stderr, "vexapeg: data lies below 0x10000; link with -sGLOBAL_BASE=65536\n");
        web_program_ended(1);
        return 1;
    }
    WebInstallBackend();
    static char commandLine[] = "";
    const int result = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    web_program_ended(result);
    return result;
}
