// Reading PPM and PBM files into pictures, and the first differences between two pictures.
#include "tests/support/pictures.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool ReadPicture(const std::string& path, Picture* picture, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maxValue = 255;
    file >> magic >> picture->width >> picture->height;
    if (magic == "P6") {
        file >> maxValue;
    }
    file.get();
    if (!file || (magic != "P6" && magic != "P4") || maxValue != 255 || picture->width <= 0 ||
        picture->height <= 0) {
        *error = "cannot read the header of " + path;
        return false;
    }
    const int w = picture->width;
    const int h = picture->height;
    picture->rgb.assign(static_cast<std::size_t>(w) * h, 0);
    const std::size_t rowBytes = magic == "P6" ? 3u * w : (w + 7u) / 8u;
    std::vector<unsigned char> row(rowBytes);
    for (int y = 0; y < h; ++y) {
        if (!file.read(reinterpret_cast<char*>(row.data()), rowBytes)) {
            *error = "short pixel data in " + path;
            return false;
        }
        for (int x = 0; x < w; ++x) {
            std::uint32_t& pixel = picture->rgb[static_cast<std::size_t>(y) * w + x];
            if (magic == "P6") {
                pixel = (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
            } else {
                pixel = (row[x / 8] >> (7 - x % 8)) & 1 ? 0x000000 : 0xFFFFFF;
            }
        }
    }
    return true;
}

std::string PictureDifferences(const Picture& expected, const Picture& actual) {
    std::ostringstream out;
    if (expected.width != actual.width || expected.height != actual.height) {
        out << "size " << actual.width << " x " << actual.height << ", expected " << expected.width
            << " x " << expected.height;
        return out.str();
    }
    int count = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * expected.width + x;
            if (expected.rgb[i] == actual.rgb[i]) {
                continue;
            }
            if (++count <= 8) {
                char line[96];
                std::snprintf(line, sizeof line, "\n  (%d, %d): expected %06X, drew %06X", x, y,
                              static_cast<unsigned>(expected.rgb[i]),
                              static_cast<unsigned>(actual.rgb[i]));
                out << line;
            }
        }
    }
    if (count == 0) {
        return "";
    }
    return std::to_string(count) + " pixels differ; the first:" + out.str();
}
