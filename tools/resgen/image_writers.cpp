// Writes .bmp, .ico and .png files byte by byte, little-endian for the Windows formats and
// big-endian for PNG, with every header field set explicitly so the output is reproducible.
#include "tools/resgen/image_writers.h"

#include <algorithm>
#include <string>

namespace {

void put16(std::vector<std::uint8_t>* out, std::uint32_t value) {
    out->push_back(static_cast<std::uint8_t>(value));
    out->push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put32_big(std::vector<std::uint8_t>* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The 40-byte info header of a device-independent bitmap with a colour table.
void put_info_header(std::vector<std::uint8_t>* out, int width, int height, int bits, int colors,
                     std::uint32_t imageSize) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);  // planes
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);  // uncompressed
    put32(out, imageSize);
    put32(out, 0);  // no preferred resolution
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(colors));
    put32(out, 0);  // all colours important
}

void put_palette(std::vector<std::uint8_t>* out, const std::uint32_t* colors, int count) {
    for (int i = 0; i < count; ++i) {
        out->push_back(static_cast<std::uint8_t>(colors[i]));        // blue
        out->push_back(static_cast<std::uint8_t>(colors[i] >> 8));   // green
        out->push_back(static_cast<std::uint8_t>(colors[i] >> 16));  // red
        out->push_back(0);
    }
}

int row_bytes(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// Rows bottom first, as device-independent bitmaps store them.
void put_index_rows(std::vector<std::uint8_t>* out, const IndexedPicture& picture, int bits) {
    int stride = row_bytes(picture.width, bits);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t index = picture.indices[static_cast<std::size_t>(y) * picture.width + x];
            int bit = x * bits;
            row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
        }
        out->insert(out->end(), row.begin(), row.end());
    }
}

void put_mask_rows(std::vector<std::uint8_t>* out, const IndexedPicture& picture) {
    int stride = row_bytes(picture.width, 1);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < picture.width && !picture.transparent.empty(); ++x) {
            if (picture.transparent[static_cast<std::size_t>(y) * picture.width + x]) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out->insert(out->end(), row.begin(), row.end());
    }
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put_chunk(std::vector<std::uint8_t>* out, const char* type,
               const std::vector<std::uint8_t>& data) {
    put32_big(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out->insert(out->end(), body.begin(), body.end());
    put32_big(out, crc32(body.data(), body.size()));
}

// A zlib stream of stored deflate blocks: valid, uncompressed, and simple to reproduce.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t offset = 0;
    do {
        std::size_t size = std::min<std::size_t>(65535, data.size() - offset);
        bool last = offset + size == data.size();
        out.push_back(last ? 1 : 0);
        put16(&out, static_cast<std::uint32_t>(size));
        put16(&out, static_cast<std::uint32_t>(~size & 0xFFFF));
        out.insert(out.end(), data.begin() + offset, data.begin() + offset + size);
        offset += size;
    } while (offset < data.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32_big(&out, b << 16 | a);
    return out;
}

}  // namespace

std::vector<std::uint8_t> WriteBmp8(const IndexedPicture& picture,
                                    const std::array<std::uint32_t, 256>& palette) {
    std::uint32_t imageSize = static_cast<std::uint32_t>(row_bytes(picture.width, 8)) *
                              static_cast<std::uint32_t>(picture.height);
    std::uint32_t pixelOffset = 14 + 40 + 256 * 4;
    std::vector<std::uint8_t> out = {'B', 'M'};
    put32(&out, pixelOffset + imageSize);
    put32(&out, 0);  // reserved
    put32(&out, pixelOffset);
    put_info_header(&out, picture.width, picture.height, 8, 256, imageSize);
    put_palette(&out, palette.data(), 256);
    put_index_rows(&out, picture, 8);
    return out;
}

std::vector<std::uint8_t> WriteIco4(const std::vector<IndexedPicture>& pictures,
                                    const std::array<std::uint32_t, 16>& palette) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const IndexedPicture& picture : pictures) {
        std::uint32_t size = static_cast<std::uint32_t>(
            (row_bytes(picture.width, 4) + row_bytes(picture.width, 1)) * picture.height);
        std::vector<std::uint8_t> image;
        // The height counts the colour rows and the mask rows.
        put_info_header(&image, picture.width, picture.height * 2, 4, 16, size);
        put_palette(&image, palette.data(), 16);
        put_index_rows(&image, picture, 4);
        put_mask_rows(&image, picture);
        images.push_back(std::move(image));
    }
    std::vector<std::uint8_t> out;
    put16(&out, 0);  // reserved
    put16(&out, 1);  // an icon, not a cursor
    put16(&out, static_cast<std::uint32_t>(pictures.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].width));
        out.push_back(static_cast<std::uint8_t>(pictures[i].height));
        out.push_back(16);  // colours
        out.push_back(0);
        put16(&out, 1);  // planes
        put16(&out, 4);  // bits per pixel
        put32(&out, static_cast<std::uint32_t>(images[i].size()));
        put32(&out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

std::vector<std::uint8_t> WritePng(int width, int height, const std::vector<std::uint32_t>& argb) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32_big(&header, static_cast<std::uint32_t>(width));
    put32_big(&header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    put_chunk(&out, "IHDR", header);

    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);  // filter type None
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = argb[static_cast<std::size_t>(y) * width + x];
            rows.insert(
                rows.end(),
                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                 static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)});
        }
    }
    put_chunk(&out, "IDAT", zlib_stored(rows));
    put_chunk(&out, "IEND", {});
    return out;
}
