// Fuzz target for the resource compiler's .bmp decoder: any bytes either decode to an image
// of the size the header gives or are refused with a reason.
#include "tools/rc/image_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    Image image;
    std::string reason;
    bool decoded = DecodeBitmap(bytes, &image, &reason);
    if (decoded != reason.empty() ||
        (decoded && image.pixels.size() != static_cast<std::size_t>(image.width) *
                                               static_cast<std::size_t>(image.height))) {
        std::abort();
    }
    return 0;
}
