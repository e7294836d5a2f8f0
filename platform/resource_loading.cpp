// LoadBitmapA, LoadIconA and LoadStringA over the compiled resources. A loaded bitmap is a new
// colour bitmap with a copy of the resource's pixels, owned by the caller (DeleteObject frees it),
// so a program may draw into it. An icon handle is the compiled icon itself: shared, never
// freed, like the shared icons Win32 hands out.
#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/resources.h"

namespace {

// One module holds every resource; a null instance means that module too.
bool is_our_module(HINSTANCE instance) {
    return instance == nullptr || instance == PlatformModuleHandle();
}

const IconResource* icon_of_handle(HICON icon) {
    const ResourceTable* table = RegisteredResources();
    if (icon == nullptr || table == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < table->iconCount; ++i) {
        if (reinterpret_cast<const void*>(&table->icons[i]) ==
            reinterpret_cast<const void*>(icon)) {
            return &table->icons[i];
        }
    }
    return nullptr;
}

}  // namespace

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (!is_our_module(instance)) {
        return nullptr;
    }
    const BitmapResource* bitmap = FindBitmapResource(ResourceIdFromName(name));
    if (bitmap == nullptr) {
        return nullptr;
    }
    return PlatformCreateColorBitmap(bitmap->width, bitmap->height, bitmap->pixels);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!is_our_module(instance)) {
        return nullptr;
    }
    const IconResource* icon = FindIconResource(ResourceIdFromName(name));
    if (icon == nullptr || icon->imageCount == 0) {
        return nullptr;
    }
    // The handle type is opaque to callers; it only ever travels back into this layer.
    return reinterpret_cast<HICON>(const_cast<IconResource*>(icon));
}

// Copies at most bufferMax - 1 characters and always ends the copy; returns the characters
// copied, 0 for an unknown string (with an empty buffer) or no room.
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (buffer == nullptr || bufferMax <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    const StringResource* found = is_our_module(instance) && id <= 0xFFFF
                                      ? FindStringResource(static_cast<int>(id))
                                      : nullptr;
    if (found == nullptr) {
        return 0;
    }
    int length = 0;
    for (; found->text[length] != '\0' && length < bufferMax - 1; ++length) {
        buffer[length] = found->text[length];
    }
    buffer[length] = '\0';
    return length;
}

bool PlatformIconImage(HICON handle, int size, IconImageResource* out) {
    const IconResource* icon = icon_of_handle(handle);
    if (icon == nullptr || icon->imageCount == 0 || out == nullptr) {
        return false;
    }
    const IconImageResource* best = nullptr;
    for (int i = 0; i < icon->imageCount; ++i) {
        const IconImageResource& image = icon->images[i];
        if (image.width == size) {
            best = &image;
            break;
        }
        bool larger = image.width > size;
        if (best == nullptr) {
            best = &image;
        } else if (larger && (best->width < size || image.width < best->width)) {
            best = &image;  // the smallest of the larger ones
        } else if (!larger && best->width < size && image.width > best->width) {
            best = &image;  // no larger one yet: the largest so far
        }
    }
    *out = *best;
    return true;
}
