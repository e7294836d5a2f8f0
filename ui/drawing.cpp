// Peg and board drawing: DrawPeg's masked blits, the empty row's body and holes, and a row's
// pegs and feedback pegs. Holes are placed from a row's left edge, feedback slots from its
// right edge and top.
#include "ui/drawing.h"

#include "res/resource.h"

namespace {

constexpr int kPegSize = 32;

// Destination AND NOT source: where the mask is white the destination turns black.
constexpr DWORD kRopAndNotSource = 0x00220326;

// Program-wide objects of DrawPeg, made on first use and never released.
HDC pegDC = nullptr;
HBITMAP maskBitmap = nullptr;
HDC maskDC = nullptr;

// A feedback slot and its dot, as offsets: left and right from the row's right edge, top and
// bottom from its top. Slots 0 to 3 are upper left, upper right, lower left, lower right.
struct SlotBox {
    int fromRightL, fromTopT, fromRightR, fromTopB;
};
constexpr SlotBox kSlots[4] = {
    {60, 2, 45, 17}, {25, 2, 10, 17}, {60, 23, 45, 38}, {25, 23, 10, 38}};
constexpr SlotBox kSlotDots[4] = {
    {55, 7, 50, 12}, {20, 7, 15, 12}, {55, 28, 50, 33}, {20, 28, 15, 33}};

void EllipseAt(HDC dc, int top, int right, const SlotBox& box) {
    Ellipse(dc, right - box.fromRightL, top + box.fromTopT, right - box.fromRightR,
            top + box.fromTopB);
}

// The mask: black everywhere but the inside of the inscribed ellipse, whose outline stays
// black because the mask DC keeps its default black pen.
void BuildMask() {
    maskBitmap = CreateBitmap(kPegSize, kPegSize, 1, 1, nullptr);
    maskDC = CreateCompatibleDC(nullptr);
    SelectObject(maskDC, maskBitmap);
    SelectObject(maskDC, GetStockObject(BLACK_BRUSH));
    Rectangle(maskDC, 0, 0, kPegSize, kPegSize);
    SelectObject(maskDC, GetStockObject(WHITE_BRUSH));
    Ellipse(maskDC, 0, 0, kPegSize, kPegSize);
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
    MoveToEx(dc, left + 200, top, nullptr);
    LineTo(dc, left + 200, bottom);
    SelectObject(dc, whitePen);
    MoveToEx(dc, left + 201, top, nullptr);
    LineTo(dc, left + 201, bottom);

    for (int i = 0; i < 4; ++i) {
        Ellipse(dc, left + 14 + 50 * i, top + 4, left + 46 + 50 * i, bottom - 4);
    }
    if (withFeedbackHoles) {
        for (const SlotBox& slot : kSlots) {
            EllipseAt(dc, top, right, slot);
        }
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        for (const SlotBox& dot : kSlotDots) {
            EllipseAt(dc, top, right, dot);
        }
    }
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < 4; ++i) {
        Ellipse(dc, left + 25 + 50 * i, top + 15, left + 35 + 50 * i, bottom - 15);
    }
}

void DrawRowPegs(HDC dc, int left, int top, int right, const Code& holes, const Feedback& feedback,
                 const HBITMAP pegBitmaps[kColorCount]) {
    for (int i = 0; i < 4; ++i) {
        if (holes[i] != 0) {
            DrawPeg(dc, left + 14 + 50 * i, top + 4, pegBitmaps[holes[i] - 1]);
        }
    }
    // Feedback entry j shows in slot j: blacks first, then whites.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int j = 0; j < 4; ++j) {
        if (feedback[j] == kBlackPeg) {
            EllipseAt(dc, top, right, kSlots[j]);
        }
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int j = 0; j < 4; ++j) {
        if (feedback[j] == kWhitePeg) {
            EllipseAt(dc, top, right, kSlots[j]);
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
