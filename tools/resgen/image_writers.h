// File writers of vexapeg-resgen: an 8-bit .bmp with a 256-entry colour table, an .ico of
// 4-bit images, and an RGBA .png (stored, uncompressed deflate blocks). Each returns the
// file's bytes; the same input always gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Colours are 0x00RRGGBB; index pictures hold one palette index per pixel, top row first.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;  // for icon images: the mask; empty means all opaque
};

std::vector<std::uint8_t> WriteBmp8(const IndexedPicture& picture,
                                    const std::array<std::uint32_t, 256>& palette);

// An icon with one 16-colour image per picture, all sharing `palette`.
std::vector<std::uint8_t> WriteIco4(const std::vector<IndexedPicture>& pictures,
                                    const std::array<std::uint32_t, 16>& palette);

// RGBA pixels as 0xAARRGGBB, top row first.
std::vector<std::uint8_t> WritePng(int width, int height, const std::vector<std::uint32_t>& argb);
