// vexapeg-rc, the build-time resource compiler for systems without Win32: reads a resource
// script and its headers and writes C++ that embeds the menus, dialogs, bitmaps and icons,
// plus a depfile naming every file it read. A broken script stops it with
// "file:line: error: reason" and exit status 1.
#include "tools/rc/emit_cpp.h"
#include "tools/rc/script_parser.h"
#include "tools/rc/script_source.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: vexapeg-rc [-I dir]... [-D name[=value]]... [--palette] -o out.cpp [-d out.d] "
    "script.rc\n";

struct Options {
    std::vector<std::string> includeDirs;
    std::vector<std::pair<std::string, std::string>> defines;
    std::string output;
    std::string depfile;
    std::string script;
    bool palettePictures = false;  // --palette: pictures as palette and indices
};

bool parse_options(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string* target) {
            if (arg.size() > 2) {
                *target = arg.substr(2);
                return true;
            }
            if (i + 1 >= argc) {
                return false;
            }
            *target = argv[++i];
            return true;
        };
        std::string text;
        if (arg.rfind("-I", 0) == 0) {
            if (!value(&text)) {
                return false;
            }
            options->includeDirs.push_back(text);
        } else if (arg.rfind("-D", 0) == 0) {
            if (!value(&text)) {
                return false;
            }
            std::size_t equals = text.find('=');
            std::string name = text.substr(0, equals);
            // The same names as #define takes; a function-like macro cannot be given here.
            if (!IsMacroName(name)) {
                std::cerr << "vexapeg-rc: -D needs a macro name, not '" << name << "'\n";
                return false;
            }
            options->defines.push_back(
                {name, equals == std::string::npos ? "1" : text.substr(equals + 1)});
        } else if (arg.rfind("-o", 0) == 0) {
            if (!value(&options->output)) {
                return false;
            }
        } else if (arg.rfind("-d", 0) == 0) {
            if (!value(&options->depfile)) {
                return false;
            }
        } else if (arg == "--palette") {
            options->palettePictures = true;
        } else if (arg[0] == '-' || !options->script.empty()) {
            return false;
        } else {
            options->script = arg;
        }
    }
    return !options->script.empty() && !options->output.empty();
}

// Make's syntax: a space in a path is escaped with a backslash.
std::string depfile_path(const std::string& path) {
    std::string out;
    for (char c : fs::absolute(path).lexically_normal().string()) {
        if (c == ' ') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

bool write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, &options)) {
        std::cerr << kUsage;
        return 2;
    }
    ScriptSource source(options.includeDirs);
    // As with any resource compiler, headers can tell they are read for a resource script.
    source.Define("RC_INVOKED", "1");
    for (const auto& [name, body] : options.defines) {
        source.Define(name, body);
    }

    CompiledResources resources;
    try {
        source.Load(options.script);
        resources = ParseScript(&source);
    } catch (const ScriptError& error) {
        std::cerr << error.file << ":" << error.line << ": error: " << error.reason << "\n";
        return 1;
    }

    std::string code = EmitResourceCpp(resources, fs::path(options.script).filename().string(),
                                       options.palettePictures);
    if (!write_file(options.output, code)) {
        std::cerr << "vexapeg-rc: cannot write " << options.output << "\n";
        return 1;
    }
    if (!options.depfile.empty()) {
        std::string deps = depfile_path(options.output) + ":";
        for (const std::string& file : source.Dependencies()) {
            deps += " \\\n  " + depfile_path(file);
        }
        if (!write_file(options.depfile, deps + "\n")) {
            std::cerr << "vexapeg-rc: cannot write " << options.depfile << "\n";
            return 1;
        }
    }
    return 0;
}
