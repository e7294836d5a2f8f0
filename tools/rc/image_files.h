// Decoding of the picture files a resource script names: .bmp bitmaps and .ico icons whose
// images are uncompressed device-independent bitmaps with a colour table (1, 4 or 8 bits
// per pixel), the formats the game's pictures are made in.
#pragma once

#include "tools/rc/resource_model.h"

#include <cstdint>
#include <string>
#include <vector>

// A .bmp file as 0x00RRGGBB pixels, top row first: each pixel exactly its colour-table entry.
// False with a reason when the file is not one of the formats above.
bool ReadBitmapFile(const std::string& path, Image* image, std::string* reason);
bool DecodeBitmap(const std::vector<std::uint8_t>& bytes, Image* image, std::string* reason);

// The images of an .ico file in directory order, as 0xAARRGGBB: alpha 0 (and black) where
// the image's mask marks the pixel transparent, 0xFF otherwise.
bool ReadIconFile(const std::string& path, std::vector<Image>* images, std::string* reason);
bool DecodeIcon(const std::vector<std::uint8_t>& bytes, std::vector<Image>* images,
                std::string* reason);
