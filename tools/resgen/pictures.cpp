// Draws the peg bitmaps and the window picture of the icon. Only exactly rounded operations
// (+, -, *, /, sqrt) and explicit rounding are used, so the pictures come out the same on
// every machine that does IEEE arithmetic.
#include "tools/resgen/pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// The six peg colours, 0x00RRGGBB: red, yellow, green, cyan, blue, magenta.
const std::uint32_t kPegColours[6] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF};
// The same colours in the icon palette.
const std::uint8_t kPegIconIndex[6] = {9, 11, 10, 14, 12, 13};

constexpr std::uint8_t kBlack = 0, kNavy = 4, kGrey = 8, kWhite = 15;

std::uint32_t to_byte(double value) {
    if (value <= 0) {
        return 0;
    }
    if (value >= 255) {
        return 255;
    }
    return static_cast<std::uint32_t>(std::floor(value + 0.5));
}

// Ramp position u in [0, 2]: up to 1 the colour is scaled by u, beyond 1 it moves toward white.
std::uint32_t shade(std::uint32_t colour, double u) {
    std::uint32_t result = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double channel = static_cast<double>((colour >> shift) & 0xFF);
        double value = u <= 1 ? channel * u : channel + (255 - channel) * (u - 1);
        result |= to_byte(value) << shift;
    }
    return result;
}

struct Vector3 {
    double x, y, z;
};

Vector3 normalized(Vector3 v) {
    double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

double dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A rectangle or an ellipse inscribed in the pixel box [x0, x1) x [y0, y1).
struct Shape {
    bool disc;
    int x0, y0, x1, y1;
    std::uint8_t colour;  // icon palette index
};

int round_to_int(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

// A disc of `diameter` pixels centred on (cx, cy), snapped to whole pixels.
Shape disc_at(double cx, double cy, int diameter, std::uint8_t colour) {
    int x0 = round_to_int(cx - diameter / 2.0);
    int y0 = round_to_int(cy - diameter / 2.0);
    return {true, x0, y0, x0 + diameter, y0 + diameter, colour};
}

// The main window at `size` pixels: a black frame, a navy title bar, and in the white client
// area the palette column with its six colours beside the player's and the computer's grey
// boards, each with up to ten rows of up to four black holes (as many as the size can show).
std::vector<Shape> describe_window(int size) {
    std::vector<Shape> shapes;
    int frame = std::max(1, size / 32);
    int title = std::max(1, 3 * size / 32);
    int clientTop = frame + title;
    int bottom = size - frame;
    shapes.push_back({false, 0, 0, size, size, kBlack});
    shapes.push_back({false, frame, frame, size - frame, clientTop, kNavy});
    shapes.push_back({false, frame, clientTop, size - frame, bottom, kWhite});

    int column = (6 * size + 16) / 32;
    double pitch = (bottom - clientTop) / 6.0;
    int dot = std::max(1, std::min(column - 2, static_cast<int>(pitch * 0.7)));
    for (int c = 0; c < 6; ++c) {
        shapes.push_back(
            disc_at(frame + column / 2.0, clientTop + pitch * (c + 0.5), dot, kPegIconIndex[c]));
    }

    // The smallest picture has no pixel to spare right of the boards; every hole still
    // needs grey on both sides.
    int margin = std::max(1, size / 32);
    int left = frame + column;
    int right = size - frame - size / 32;
    int top = clientTop + margin;
    int boardBottom = bottom - margin;
    int boardWidth = (right - left - margin) / 2;
    int boardHeight = boardBottom - top;
    // Holes need a pixel of grey between them; from 32 pixels up they get two.
    int minPitch = size >= 32 ? 3 : 2;
    int holes = std::min(4, boardWidth / minPitch);
    int rows = std::min(10, boardHeight / minPitch);
    double cellWidth = static_cast<double>(boardWidth) / holes;
    double cellHeight = static_cast<double>(boardHeight) / rows;
    int hole = std::max(1, static_cast<int>(std::min(cellWidth, cellHeight) * 0.6));
    for (int board : {left, right - boardWidth}) {
        shapes.push_back({false, board, top, board + boardWidth, boardBottom, kGrey});
        for (int row = 0; row < rows; ++row) {
            int rowTop = top + round_to_int(cellHeight * row);
            int rowBottom = top + round_to_int(cellHeight * (row + 1));
            // With room to spare, each row gets the white top and black bottom edge it has
            // in the game.
            if (rowBottom - rowTop >= 5) {
                shapes.push_back({false, board, rowTop, board + boardWidth, rowTop + 1, kWhite});
                shapes.push_back(
                    {false, board, rowBottom - 1, board + boardWidth, rowBottom, kBlack});
            }
            for (int h = 0; h < holes; ++h) {
                shapes.push_back(disc_at(board + cellWidth * (h + 0.5),
                                         top + cellHeight * (row + 0.5), hole, kBlack));
            }
        }
    }
    return shapes;
}

// Whether the point lies in the shape. Discs in the indexed pictures are tested a little
// inside their edge, so that small ones come out round rather than square.
bool contains(const Shape& shape, double x, double y, bool inset) {
    if (x < shape.x0 || x >= shape.x1 || y < shape.y0 || y >= shape.y1) {
        return false;
    }
    if (!shape.disc) {
        return true;
    }
    double radius = (shape.x1 - shape.x0) / 2.0;
    double dx = x - (shape.x0 + shape.x1) / 2.0;
    double dy = y - (shape.y0 + shape.y1) / 2.0;
    double limit = inset ? radius * radius - radius * 0.5 : radius * radius;
    return dx * dx + dy * dy <= limit;
}

std::uint8_t colour_at(const std::vector<Shape>& shapes, double x, double y, bool inset) {
    std::uint8_t colour = kWhite;
    for (const Shape& shape : shapes) {
        if (contains(shape, x, y, inset)) {
            colour = shape.colour;
        }
    }
    return colour;
}

}  // namespace

const std::array<std::uint32_t, 16> kIconPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

void MakePegPicture(int colour, IndexedPicture* picture, std::array<std::uint32_t, 256>* palette) {
    std::uint32_t base = kPegColours[colour - 1];
    (*palette)[0] = 0xFFFFFF;
    for (int k = 1; k < 256; ++k) {
        (*palette)[k] = shade(base, (k - 1) * 2.0 / 254.0);
    }

    // Light from the upper left and somewhat toward the viewer; the highlight sits halfway
    // between the light and the viewer's direction.
    const Vector3 light = normalized({-1, -1, 1.5});
    const Vector3 halfway = normalized({light.x, light.y, light.z + 1});
    const double radius = kPegSize / 2.0;
    picture->width = picture->height = kPegSize;
    picture->indices.assign(kPegSize * kPegSize, 0);
    for (int y = 0; y < kPegSize; ++y) {
        for (int x = 0; x < kPegSize; ++x) {
            double nx = (x + 0.5 - radius) / radius;
            double ny = (y + 0.5 - radius) / radius;
            double r2 = nx * nx + ny * ny;
            if (r2 > 1) {
                continue;  // the white background
            }
            Vector3 normal{nx, ny, std::sqrt(1 - r2)};
            double diffuse = std::max(0.0, dot(normal, light));
            double specular = std::max(0.0, dot(normal, halfway));
            for (int i = 0; i < 5; ++i) {
                specular *= specular;  // to the 32nd power
            }
            double u = std::min(2.0, 0.25 + 0.75 * diffuse + 0.9 * specular);
            picture->indices[y * kPegSize + x] =
                static_cast<std::uint8_t>(1 + round_to_int(u / 2 * 254));
        }
    }
}

namespace {

// The digits 1 to 6 on a 5 x 7 grid, drawn at twice that size; '#' is ink.
const char* const kDigits[6][7] = {
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
};
constexpr int kDigitScale = 2;
constexpr int kDigitLeft = (kPegSize - 5 * kDigitScale) / 2;
constexpr int kDigitTop = (kPegSize - 7 * kDigitScale) / 2;

bool digit_ink(int colour, int x, int y) {
    const int column = (x - kDigitLeft) / kDigitScale;
    const int row = (y - kDigitTop) / kDigitScale;
    if (x < kDigitLeft || y < kDigitTop || column >= 5 || row >= 7) {
        return false;
    }
    return kDigits[colour - 1][row][column] == '#';
}

// Relative luminance with a gamma of 2 (squares instead of the sRGB curve, so that only
// exactly rounded operations are used): 0 for black, 1 for white.
double luminance(std::uint32_t rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0;
    const double g = ((rgb >> 8) & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    return 0.2126 * r * r + 0.7152 * g * g + 0.0722 * b * b;
}

}  // namespace

void MakeNumberedPegPicture(int colour, IndexedPicture* picture,
                            std::array<std::uint32_t, 256>* palette) {
    MakePegPicture(colour, picture, palette);
    // The ink colour is judged against the mean luminance of the peg where the digit goes:
    // black when the contrast ratio (L + 0.05) / 0.05 beats white's 1.05 / (L + 0.05).
    double sum = 0;
    int count = 0;
    for (int y = 0; y < kPegSize; ++y) {
        for (int x = 0; x < kPegSize; ++x) {
            if (digit_ink(colour, x, y)) {
                sum += luminance((*palette)[picture->indices[y * kPegSize + x]]);
                ++count;
            }
        }
    }
    const double mean = sum / count;
    const bool blackInk = (mean + 0.05) / 0.05 > 1.05 / (mean + 0.05);
    // Entry 1 of the ramp is black (the colour scaled by 0), entry 255 white.
    const std::uint8_t ink = blackInk ? 1 : 255;
    for (int y = 0; y < kPegSize; ++y) {
        for (int x = 0; x < kPegSize; ++x) {
            if (digit_ink(colour, x, y)) {
                picture->indices[y * kPegSize + x] = ink;
            }
        }
    }
}

IndexedPicture MakeWindowPictureIndexed(int size) {
    std::vector<Shape> shapes = describe_window(size);
    IndexedPicture picture;
    picture.width = picture.height = size;
    picture.indices.resize(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.indices[static_cast<std::size_t>(y) * size + x] =
                colour_at(shapes, x + 0.5, y + 0.5, true);
        }
    }
    return picture;
}

std::vector<std::uint32_t> MakeWindowPictureArgb(int size) {
    constexpr int kSamples = 4;  // per axis
    std::vector<Shape> shapes = describe_window(size);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    std::uint32_t rgb = kIconPalette[colour_at(shapes, x + (sx + 0.5) / kSamples,
                                                               y + (sy + 0.5) / kSamples, false)];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += (rgb >> (16 - 8 * c)) & 0xFF;
                    }
                }
            }
            std::uint32_t argb = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                argb |= (sum[c] + kSamples * kSamples / 2) / (kSamples * kSamples) << (16 - 8 * c);
            }
            pixels[static_cast<std::size_t>(y) * size + x] = argb;
        }
    }
    return pixels;
}
