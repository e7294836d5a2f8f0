// Pictures for the tests that compare pixels: the reader of the binary PPM and PBM files the
// reference pictures and screenshots come in, and the comparison that counts the differing
// pixels and names the first of them. Standard library only, so that programs without a test
// framework (the end-to-end judge) use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture as 0x00RRGGBB pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    // The pixel at (x, y); 0xFFFFFFFF, which no pixel is, outside the picture.
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0xFFFFFFFF;
        }
        return rgb[static_cast<std::size_t>(y) * width + x];
    }
};

// Reads a binary PPM (P6, maxval 255) or PBM (P4, a set bit is black) with single-space
// headers. False, with the reason in *error, when the file is missing or malformed.
bool ReadPicture(const std::string& path, Picture* picture, std::string* error);

// Empty when the pictures are equal; otherwise their sizes when those differ, or the count of
// differing pixels and the first eight of them, as "(x, y): expected E, drew A".
std::string PictureDifferences(const Picture& expected, const Picture& actual);
