// Fuzz target for the resource compiler's .ico decoder: any bytes either decode to images of
// the sizes the directory gives or are refused with a reason.
#include "tools/rc/image_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<Image> images;
    std::string reason;
    if (!DecodeIcon(bytes, &images, &reason)) {
        if (reason.empty()) {
            std::abort();
        }
        return 0;
    }
    if (images.empty()) {
        std::abort();
    }
    for (const Image& image : images) {
        if (image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
            std::abort();
        }
    }
    return 0;
}
