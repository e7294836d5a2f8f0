// Reads .bmp and .ico files for vexapeg-rc. Both hold device-independent bitmaps: a 40-byte
// info header, a colour table of blue-green-red-reserved entries and rows of colour indices
// padded to four bytes, bottom row first; an icon image adds a 1-bit mask after its rows and
// counts the mask in its header's height.
#include "tools/rc/image_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr int kMaxSide = 4096;
// Real icons hold about ten images; each image is decoded, however many entries share it.
constexpr std::uint32_t kMaxIconImages = 64;

struct Bytes {
    const std::vector<std::uint8_t>& data;

    bool has(std::size_t offset, std::size_t count) const {
        return offset <= data.size() && count <= data.size() - offset;
    }
    std::uint32_t u16(std::size_t offset) const {
        return static_cast<std::uint32_t>(data[offset] | data[offset + 1] << 8);
    }
    std::uint32_t u32(std::size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
};

bool read_bytes(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *reason = "cannot open the file";
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool fail(std::string* reason, const std::string& text) {
    *reason = text;
    return false;
}

// Decodes the bitmap whose info header starts at `header`. `pixels` is where its rows start,
// or 0 for right after the colour table (as in icons). With `icon` set the header's height
// counts the image and its mask, and the mask follows the rows.
bool decode_dib(const Bytes& in, std::size_t header, std::size_t pixels, bool icon, Image* image,
                std::string* reason) {
    if (!in.has(header, 40)) {
        return fail(reason, "the file ends inside the bitmap header");
    }
    std::uint32_t headerSize = in.u32(header);
    if (headerSize != 40) {
        return fail(reason, "only 40-byte bitmap info headers are supported, found " +
                                std::to_string(headerSize));
    }
    std::int32_t width = in.i32(header + 4);
    std::int32_t height = in.i32(header + 8);
    std::uint32_t planes = in.u16(header + 12);
    std::uint32_t bits = in.u16(header + 14);
    std::uint32_t compression = in.u32(header + 16);
    std::uint32_t colorsUsed = in.u32(header + 32);
    if (planes != 1) {
        return fail(reason, "the bitmap must have one plane");
    }
    if (bits != 1 && bits != 4 && bits != 8) {
        return fail(reason, std::to_string(bits) +
                                " bits per pixel is not supported (1, 4 or 8 with a colour table)");
    }
    if (compression != 0) {
        return fail(reason, "compressed bitmaps are not supported");
    }
    bool topDown = !icon && height < 0;
    if (icon && (height <= 0 || height % 2 != 0)) {
        return fail(reason, "an icon image's height must count its mask");
    }
    // In 64 bits, since a top-down height of -2^31 has no positive 32-bit counterpart.
    std::int64_t height64 = height;
    std::int64_t rows64 = icon ? height64 / 2 : (height64 < 0 ? -height64 : height64);
    if (width <= 0 || width > kMaxSide || rows64 <= 0 || rows64 > kMaxSide) {
        return fail(reason, "bad size " + std::to_string(width) + " x " + std::to_string(rows64));
    }
    std::int32_t rows = static_cast<std::int32_t>(rows64);
    std::uint32_t maxColors = 1u << bits;
    std::uint32_t colors = colorsUsed == 0 ? maxColors : colorsUsed;
    if (colors > maxColors) {
        return fail(reason, "the colour table has more entries than " + std::to_string(bits) +
                                " bits can index");
    }
    std::size_t table = header + headerSize;
    if (!in.has(table, colors * 4)) {
        return fail(reason, "the file ends inside the colour table");
    }
    if (pixels == 0) {
        pixels = table + colors * 4;
    }

    std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::size_t mask = pixels + stride * static_cast<std::size_t>(rows);
    if (!in.has(pixels, stride * static_cast<std::size_t>(rows)) ||
        (icon && !in.has(mask, maskStride * static_cast<std::size_t>(rows)))) {
        return fail(reason, "the file ends inside the pixel rows");
    }

    image->width = width;
    image->height = rows;
    image->pixels.assign(static_cast<std::size_t>(width) * rows, 0);
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t y = topDown ? row : rows - 1 - row;
        const std::uint8_t* line = in.data.data() + pixels + stride * row;
        const std::uint8_t* maskLine = in.data.data() + mask + maskStride * row;
        for (std::int32_t x = 0; x < width; ++x) {
            std::size_t bit = static_cast<std::size_t>(x) * bits;
            std::uint32_t index = (line[bit / 8] >> (8 - bits - bit % 8)) & (maxColors - 1);
            if (index >= colors) {
                return fail(reason, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") uses colour " + std::to_string(index) + " of a " +
                                        std::to_string(colors) + "-entry table");
            }
            std::size_t entry = table + index * 4;
            std::uint32_t rgb = in.data[entry + 2] << 16 | in.data[entry + 1] << 8 | in.data[entry];
            std::uint32_t value = rgb;
            if (icon) {
                bool transparent = (maskLine[x / 8] >> (7 - x % 8)) & 1;
                value = transparent ? 0 : 0xFF000000u | rgb;
            }
            image->pixels[static_cast<std::size_t>(y) * width + x] = value;
        }
    }
    return true;
}

}  // namespace

bool DecodeBitmap(const std::vector<std::uint8_t>& bytes, Image* image, std::string* reason) {
    Bytes in{bytes};
    if (!in.has(0, 14) || bytes[0] != 'B' || bytes[1] != 'M') {
        return fail(reason, "not a .bmp file");
    }
    std::uint32_t pixels = in.u32(10);
    if (pixels < 14 + 40 || pixels >= bytes.size()) {
        return fail(reason, "the pixel offset points outside the file");
    }
    return decode_dib(in, 14, pixels, false, image, reason);
}

bool ReadBitmapFile(const std::string& path, Image* image, std::string* reason) {
    std::vector<std::uint8_t> bytes;
    return read_bytes(path, &bytes, reason) && DecodeBitmap(bytes, image, reason);
}

bool DecodeIcon(const std::vector<std::uint8_t>& bytes, std::vector<Image>* images,
                std::string* reason) {
    Bytes in{bytes};
    if (!in.has(0, 6) || in.u16(0) != 0 || in.u16(2) != 1) {
        return fail(reason, "not an .ico file");
    }
    std::uint32_t count = in.u16(4);
    if (count == 0) {
        return fail(reason, "the icon holds no image");
    }
    if (count > kMaxIconImages) {
        return fail(reason, "the icon holds " + std::to_string(count) + " images, more than " +
                                std::to_string(kMaxIconImages));
    }
    if (!in.has(6, count * 16)) {
        return fail(reason, "the file ends inside the icon directory");
    }
    images->clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t entry = 6 + i * 16;
        int width = bytes[entry] == 0 ? 256 : bytes[entry];
        int height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
        std::uint32_t size = in.u32(entry + 8);
        std::uint32_t offset = in.u32(entry + 12);
        std::string which = "image " + std::to_string(i + 1) + ": ";
        if (!in.has(offset, size)) {
            return fail(reason, which + "it lies outside the file");
        }
        static const std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
        if (in.has(offset, 4) && std::equal(kPngSignature, kPngSignature + 4, &bytes[offset])) {
            return fail(reason, which + "PNG images in icons are not supported");
        }
        std::vector<std::uint8_t> data(bytes.begin() + offset, bytes.begin() + offset + size);
        Image image;
        if (!decode_dib(Bytes{data}, 0, 0, true, &image, reason)) {
            *reason = which + *reason;
            return false;
        }
        if (image.width != width || image.height != height) {
            return fail(reason, which + "the directory says " + std::to_string(width) + " x " +
                                    std::to_string(height) + ", the image is " +
                                    std::to_string(image.width) + " x " +
                                    std::to_string(image.height));
        }
        images->push_back(std::move(image));
    }
    return true;
}

bool ReadIconFile(const std::string& path, std::vector<Image>* images, std::string* reason) {
    std::vector<std::uint8_t> bytes;
    return read_bytes(path, &bytes, reason) && DecodeIcon(bytes, images, reason);
}
