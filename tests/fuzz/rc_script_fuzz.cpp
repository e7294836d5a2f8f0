// Fuzz target for vexapeg-rc as a whole: the input is a resource script, preprocessed,
// parsed and emitted with the headers and pictures of the repository on the include path
// (so `#include <windows.h>` and `1 BITMAP "peg1.bmp"` work). A broken script must end in
// ScriptError, never in a crash, a hang or unbounded memory.
#include "tools/rc/emit_cpp.h"
#include "tools/rc/script_parser.h"
#include "tools/rc/script_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The script is a file, since the compiler reads files; one temporary folder per process,
// removed at exit (the name is never freed, so the exit handler can still read it).
const std::string& script_path() {
    static const std::string* path = [] {
        std::string pattern = (fs::temp_directory_path() / "vexapeg-rc-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        auto* made = new std::string((fs::path(pattern) / "fuzz.rc").string());
        std::atexit([] { fs::remove_all(fs::path(script_path()).parent_path()); });
        return made;
    }();
    return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(script_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ScriptSource source({VEXAPEG_SOURCE_DIR "/platform/include", VEXAPEG_SOURCE_DIR "/res"});
    source.Define("RC_INVOKED", "1");
    try {
        source.Load(script_path());
        CompiledResources resources = ParseScript(&source);
        EmitResourceCpp(resources, "fuzz.rc");
    } catch (const ScriptError&) {
        // The expected end of a broken script.
    }
    return 0;
}
