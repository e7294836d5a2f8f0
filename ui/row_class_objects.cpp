// The class-wide objects of the two row classes, made and released the same way for both,
// each class holding its own set, and the binding of a row window to its record.
#include "ui/row_class_objects.h"

#include "ui/drawing.h"

void CreateRowClassObjects(HINSTANCE instance, HPEN* whitePen, HPEN* blackPen,
                           HBITMAP pegBitmaps[kColorCount]) {
    *whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    *blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    LoadPegBitmaps(instance, pegBitmaps);
}

void DeleteRowClassPens(HPEN* whitePen, HPEN* blackPen) {
    if (*whitePen == nullptr) {
        return;
    }
    DeleteObject(*whitePen);
    DeleteObject(*blackPen);
    *whitePen = nullptr;
    *blackPen = nullptr;
}

RowState* RowRecord(HWND row) {
    return reinterpret_cast<RowState*>(GetWindowLongPtrA(row, GWLP_USERDATA));
}
