// What the GDI tests and the frame benchmark share: the game's peg, row and row-peg drawing
// replayed as the plain GDI calls it makes (the real routines live in the front end, which the
// layer must not depend on), and a comparison of live-object counts.
#pragma once

#include <windows.h>

#include <string>

#include "platform/gdi_bridge.h"

namespace gdi_test {

// The peg drawing's three objects, made by its first call and kept until FreePegDrawing.
struct PegDrawing {
    HDC pegDC = nullptr;
    HBITMAP mask = nullptr;
    HDC maskDC = nullptr;
};

// The mask: black everywhere but the inside of the 32 x 32 ellipse, which is white.
inline void DrawMask(HDC dc) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 32, 32);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Ellipse(dc, 0, 0, 32, 32);
}

inline void DrawPeg(PegDrawing& drawing, HDC dest, int x, int y, HBITMAP peg) {
    if (drawing.pegDC == nullptr) {
        drawing.pegDC = CreateCompatibleDC(dest);
    }
    SelectObject(drawing.pegDC, peg);
    if (drawing.mask == nullptr) {
        drawing.mask = CreateBitmap(32, 32, 1, 1, nullptr);
        drawing.maskDC = CreateCompatibleDC(nullptr);
        SelectObject(drawing.maskDC, drawing.mask);
        DrawMask(drawing.maskDC);
    }
    BitBlt(drawing.pegDC, 0, 0, 32, 32, drawing.maskDC, 0, 0, SRCAND);
    BitBlt(dest, x, y, 32, 32, drawing.maskDC, 0, 0, 0x220326);
    BitBlt(dest, x, y, 32, 32, drawing.pegDC, 0, 0, SRCPAINT);
}

// Deleting the peg DC lets go of the peg bitmap it holds.
inline void FreePegDrawing(PegDrawing& drawing) {
    DeleteDC(drawing.pegDC);
    DeleteDC(drawing.maskDC);
    DeleteObject(drawing.mask);
    drawing = PegDrawing();
}

// Feedback slot j (0 upper left, 1 upper right, 2 lower left, 3 lower right) of a row.
inline RECT FeedbackSlot(int right, int top, int j) {
    const int x = j % 2 == 0 ? right - 60 : right - 25;
    const int y = j < 2 ? top + 2 : top + 23;
    return RECT{x, y, x + 15, y + 15};
}

inline void DrawEmptyRow(HDC dc, int l, int t, int r, int b, HPEN whitePen, HPEN blackPen,
                         bool feedbackHoles) {
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, l, t, r, b);
    SelectObject(dc, whitePen);
    MoveToEx(dc, l, b, nullptr);
    LineTo(dc, l, t);
    LineTo(dc, r, t);
    SelectObject(dc, blackPen);
    LineTo(dc, r, b - 1);
    LineTo(dc, l, b - 1);
    MoveToEx(dc, l + 200, t, nullptr);
    LineTo(dc, l + 200, b);
    SelectObject(dc, whitePen);
    MoveToEx(dc, l + 201, t, nullptr);
    LineTo(dc, l + 201, b);
    for (int i = 0; i < 4; ++i) {
        Ellipse(dc, l + 14 + 50 * i, t + 4, l + 46 + 50 * i, b - 4);
    }
    if (feedbackHoles) {
        for (int j = 0; j < 4; ++j) {
            const RECT slot = FeedbackSlot(r, t, j);
            Ellipse(dc, slot.left, slot.top, slot.right, slot.bottom);
        }
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        for (int j = 0; j < 4; ++j) {
            const RECT slot = FeedbackSlot(r, t, j);
            Ellipse(dc, slot.left + 5, slot.top + 5, slot.left + 10, slot.top + 10);
        }
    }
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < 4; ++i) {
        Ellipse(dc, l + 25 + 50 * i, t + 15, l + 35 + 50 * i, b - 15);
    }
}

// `pegs` by colour 1..6 (entry 0 unused).
inline void DrawRowPegs(PegDrawing& drawing, HDC dc, int l, int t, int r, const int (&holes)[4],
                        const int (&feedback)[4], const HBITMAP (&pegs)[7]) {
    for (int i = 0; i < 4; ++i) {
        if (holes[i] != 0) {
            DrawPeg(drawing, dc, l + 14 + 50 * i, t + 4, pegs[holes[i]]);
        }
    }
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int j = 0; j < 4; ++j) {
        if (feedback[j] == 2) {
            const RECT slot = FeedbackSlot(r, t, j);
            Ellipse(dc, slot.left, slot.top, slot.right, slot.bottom);
        }
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int j = 0; j < 4; ++j) {
        if (feedback[j] == 1) {
            const RECT slot = FeedbackSlot(r, t, j);
            Ellipse(dc, slot.left, slot.top, slot.right, slot.bottom);
        }
    }
}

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
