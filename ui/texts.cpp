// Loads string-table texts with LoadStringA into a buffer longer than any of them.
#include "ui/texts.h"

std::string LoadText(HINSTANCE instance, UINT id) {
    char text[512];
    int length = LoadStringA(instance, id, text, static_cast<int>(sizeof text));
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}
