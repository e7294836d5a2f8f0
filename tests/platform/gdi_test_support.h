// What the GDI tests share: a comparison of live-object counts that names the kinds that
// differ. The game's own peg and row drawing, which the reference pictures show, comes from
// ui/drawing.h (the vexapeg_ui_drawing library).
#pragma once

#include <windows.h>

#include <string>

#include "platform/gdi_bridge.h"

namespace gdi_test {

// Empty when the counts agree; otherwise which kinds differ.
inline std::string CountsDifference(const GdiObjectCounts& expected,
                                    const GdiObjectCounts& actual) {
    std::string out;
    const auto check = [&out](const char* what, int want, int have) {
        if (want != have) {
            out += std::string(what) + " " + std::to_string(have) + " (expected " +
                   std::to_string(want) + ") ";
        }
    };
    check("memory DCs", expected.memoryDCs, actual.memoryDCs);
    check("window DCs", expected.windowDCs, actual.windowDCs);
    check("colour bitmaps", expected.colorBitmaps, actual.colorBitmaps);
    check("mono bitmaps", expected.monoBitmaps, actual.monoBitmaps);
    check("pens", expected.pens, actual.pens);
    return out;
}

}  // namespace gdi_test
