// The registry of compiled resources: the generated resource file registers its table here
// when it is linked into a program, and the loaders look resources up by number.
#include "platform/resources.h"

namespace {

const ResourceTable* registered_table = nullptr;

template <typename T>
const T* find_by_id(const T* items, int count, int id) {
    for (int i = 0; i < count; ++i) {
        if (items[i].id == id) {
            return &items[i];
        }
    }
    return nullptr;
}

}  // namespace

bool RegisterResourceTable(const ResourceTable* table) {
    registered_table = table;
    return true;
}

const ResourceTable* RegisteredResources() {
    return registered_table;
}

const MenuResource* FindMenuResource(int id) {
    if (!registered_table)
        return nullptr;
    return find_by_id(registered_table->menus, registered_table->menuCount, id);
}

const DialogResource* FindDialogResource(int id) {
    if (!registered_table)
        return nullptr;
    return find_by_id(registered_table->dialogs, registered_table->dialogCount, id);
}

const BitmapResource* FindBitmapResource(int id) {
    if (!registered_table)
        return nullptr;
    return find_by_id(registered_table->bitmaps, registered_table->bitmapCount, id);
}

const IconResource* FindIconResource(int id) {
    if (!registered_table)
        return nullptr;
    return find_by_id(registered_table->icons, registered_table->iconCount, id);
}

int ResourceIdFromName(LPCSTR name) {
    if (name == nullptr)
        return -1;
    if (IS_INTRESOURCE(name))
        return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] != '#')
        return -1;
    int value = 0;
    const char* p = name + 1;
    if (*p == '\0')
        return -1;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || value > 6553)
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value <= 65535 ? value : -1;
}
