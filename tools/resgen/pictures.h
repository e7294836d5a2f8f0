// The pictures vexapeg-resgen draws: the six peg bitmaps (a sphere lit from the upper left
// on white), the same six with their colour numbers, and the program icon (a small picture of the
// main window), the latter from one description drawn at every size it is needed in, never scaled
// from another size.
#pragma once

#include "tools/resgen/image_writers.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kPegSize = 32;

// The peg of colour 1..6 (red, yellow, green, cyan, blue, magenta): a 32 x 32 picture and
// its 256-entry colour table. Entry 0 is the white background, entries 1..255 a shading ramp
// from the colour in shadow through the full colour to the white of the highlight.
void MakePegPicture(int colour, IndexedPicture* picture, std::array<std::uint32_t, 256>* palette);
// The same peg with its colour number in its centre, a 10 x 14 digit in black or white,
// whichever contrasts more with the peg under it; the colour table is the plain peg's.
void MakeNumberedPegPicture(int colour, IndexedPicture* picture,
                            std::array<std::uint32_t, 256>* palette);

// The sixteen colours of the icon's 4-bit images, in the usual order of that palette.
extern const std::array<std::uint32_t, 16> kIconPalette;

// The main window's picture at `size` pixels square: with icon palette indices (each pixel
// the shape over its centre), or as anti-aliased 0xAARRGGBB pixels for the desktop icons.
IndexedPicture MakeWindowPictureIndexed(int size);
std::vector<std::uint32_t> MakeWindowPictureArgb(int size);
