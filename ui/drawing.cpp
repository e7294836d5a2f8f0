// Peg and board drawing: DrawPeg's masked blits, the empty row's body and holes, and a row's
// pegs and feedback pegs. Holes are placed from a row's left edge, feedback slots from its
// right edge and top, as ui/layout.h gives them.
#include "ui/drawing.h"

#include "res/resource.h"
#include "ui/layout.h"

namespace {

// Destination AND NOT source: where the mask is white the destination turns black.
constexpr DWORD kRopAndNotSource = 0x00220326;

// Program-wide objects of DrawPeg, made on first use and never released.
HDC pegDC = nullptr;
HBITMAP maskBitmap = nullptr;
HDC maskDC = nullptr;

void EllipseAt(HDC dc, int top, int right, const SlotBox& box) {
    Ellipse(dc, right - box.fromRightL, top + box.fromTopT, right - box.fromRightR,
            top + box.fromTopB);
}

// The mask's outline stays black because the new mask DC holds the default black pen.
void BuildMask() {
    maskBitmap = CreateBitmap(kPegSize, kPegSize, 1, 1, nullptr);
    maskDC = CreateCompatibleDC(nullptr);
    SelectObject(maskDC, maskBitmap);
    DrawPegMask(maskDC);
}

}  // namespace

void DrawPeg(HDC dest, int x, int y, HBITMAP pegBitmap) {
    if (!pegDC) {
        pegDC = CreateCompatibleDC(dest);
    }
    SelectObject(pegDC, pegBitmap);
    if (!maskBitmap) {
        BuildMask();
    }
    BitBlt(pegDC, 0, 0, kPegSize, kPegSize, maskDC, 0, 0, SRCAND);
    BitBlt(dest, x, y, kPegSize, kPegSize, maskDC, 0, 0, kRopAndNotSource);
    BitBlt(dest, x, y, kPegSize, kPegSize, pegDC, 0, 0, SRCPAINT);
}

void DrawPegMask(HDC maskDC) {
    SelectObject(maskDC, GetStockObject(BLACK_BRUSH));
    Rectangle(maskDC, 0, 0, kPegSize, kPegSize);
    SelectObject(maskDC, GetStockObject(WHITE_BRUSH));
    Ellipse(maskDC, 0, 0, kPegSize, kPegSize);
}

void DrawEmptyRow(HDC dc, int left, int top, int right, int bottom, HPEN whitePen, HPEN blackPen,
                  bool withFeedbackHoles) {
    // The body is outlined with whatever pen the DC holds; only its right column survives.
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, left, top, right, bottom);

    // Raised edge: white left and top, black right (just outside) and bottom.
    SelectObject(dc, whitePen);
    MoveToEx(dc, left, bottom, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    SelectObject(dc, blackPen);
    LineTo(dc, right, bottom - 1);
    LineTo(dc, left, bottom - 1);

    // Divider between the holes and the feedback area.
    MoveToEx(dc, left + kHoleAreaWidth, top, nullptr);
    LineTo(dc, left + kHoleAreaWidth, bottom);
    SelectObject(dc, whitePen);
    MoveToEx(dc, left + kHoleAreaWidth + 1, top, nullptr);
    LineTo(dc, left + kHoleAreaWidth + 1, bottom);

    for (int i = 0; i < kHoleCount; ++i) {
        const int x = HolePegLeft(left, i);
        Ellipse(dc, x, top + kHoleTop, x + kPegSize, bottom - kHoleTop);
    }
    if (withFeedbackHoles) {
        for (const SlotBox& slot : kFeedbackSlots) {
            EllipseAt(dc, top, right, slot);
        }
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        for (const SlotBox& dot : kFeedbackSlotDots) {
            EllipseAt(dc, top, right, dot);
        }
    }
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < kHoleCount; ++i) {
        const int x = left + kHoleDotLeft + kHolePitch * i;
        Ellipse(dc, x, top + kHoleDotTop, x + kHoleDotSize, bottom - kHoleDotTop);
    }
}

void DrawRowPegs(HDC dc, int left, int top, int right, const Code& holes, const Feedback& feedback,
                 const HBITMAP pegBitmaps[kColorCount]) {
    for (int i = 0; i < kHoleCount; ++i) {
        if (holes[i] != 0) {
            DrawPeg(dc, HolePegLeft(left, i), top + kHoleTop, pegBitmaps[holes[i] - 1]);
        }
    }
    // Feedback entry j shows in slot j: blacks first, then whites.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int j = 0; j < kHoleCount; ++j) {
        if (feedback[j] == kBlackPeg) {
            EllipseAt(dc, top, right, kFeedbackSlots[j]);
        }
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int j = 0; j < kHoleCount; ++j) {
        if (feedback[j] == kWhitePeg) {
            EllipseAt(dc, top, right, kFeedbackSlots[j]);
        }
    }
}

void LoadPegBitmaps(HINSTANCE instance, HBITMAP pegBitmaps[kColorCount]) {
    for (int c = 1; c <= kColorCount; ++c) {
        pegBitmaps[c - 1] = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_PEG1 - 1 + c));
    }
}

HDC CreateWhitePicture(HDC reference, int width, int height, HBITMAP* bitmap) {
    HDC picture = CreateCompatibleDC(reference);
    *bitmap = CreateCompatibleBitmap(reference, width, height);
    SelectObject(picture, *bitmap);
    BitBlt(picture, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
    return picture;
}

PegDrawingObjects CurrentPegDrawingObjects() {
    return {pegDC, maskBitmap, maskDC};
}
