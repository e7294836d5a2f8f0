// The registry of compiled resources: the generated resource file registers its table here
// when it is linked into a program, and the loaders look resources up by number and, for
// menus, dialogs and strings, by language.
#include "platform/resources.h"

#include <vector>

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

// Of the resources that `same` accepts (one resource in its languages), the one in the
// language that FindLocalizedLanguage picks for the thread.
template <typename T, typename SameResource>
const T* find_localized(const T* items, int count, SameResource same) {
    std::vector<LANGID> languages;
    std::vector<const T*> found;
    for (int i = 0; i < count; ++i) {
        if (same(items[i])) {
            languages.push_back(items[i].language);
            found.push_back(&items[i]);
        }
    }
    int pick = FindLocalizedLanguage(languages.data(), static_cast<int>(languages.size()),
                                     GetThreadUILanguage());
    return pick < 0 ? nullptr : found[pick];
}

}  // namespace

int FindLocalizedLanguage(const LANGID* available, int count, LANGID wanted) {
    const LANGID neutral = MAKELANGID(PRIMARYLANGID(wanted), SUBLANG_NEUTRAL);
    const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    // The rules in order of preference; the first that some language meets wins.
    auto rule = [&](int which, LANGID language) {
        switch (which) {
            case 0:
                return language == wanted;
            case 1:
                return language == neutral;
            case 2:
                return PRIMARYLANGID(language) == PRIMARYLANGID(wanted);
            case 3:
                return language == english;
            default:
                return PRIMARYLANGID(language) == LANG_ENGLISH;
        }
    };
    for (int which = 0; which < 5; ++which) {
        for (int i = 0; i < count; ++i) {
            if (rule(which, available[i])) {
                return i;
            }
        }
    }
    return count > 0 ? 0 : -1;
}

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
    return find_localized(registered_table->menus, registered_table->menuCount,
                          [id](const MenuResource& menu) { return menu.id == id; });
}

const DialogResource* FindDialogResource(int id) {
    if (!registered_table)
        return nullptr;
    return find_localized(registered_table->dialogs, registered_table->dialogCount,
                          [id](const DialogResource& dialog) { return dialog.id == id; });
}

// Windows keeps strings in blocks of sixteen ids, each block a resource of its own: the
// language is chosen for the block, and a string missing from the chosen block is missing.
const StringResource* FindStringResource(int id) {
    if (!registered_table || id < 0)
        return nullptr;
    const StringResource* block =
        find_localized(registered_table->strings, registered_table->stringCount,
                       [id](const StringResource& s) { return s.id / 16 == id / 16; });
    if (block == nullptr)
        return nullptr;
    for (int i = 0; i < registered_table->stringCount; ++i) {
        const StringResource& s = registered_table->strings[i];
        if (s.id == id && s.language == block->language) {
            return &s;
        }
    }
    return nullptr;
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
