// vexapeg-resgen: writes the game's pictures into a directory laid out like res/: the six
// peg bitmaps plain and numbered, the program icon, the desktop icons in the hicolor theme's
// folders and the web page's install icons. Running it again writes the same bytes, so its
// output is committed and checked in a test.
#include "tools/resgen/image_writers.h"
#include "tools/resgen/pictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

const int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};
// The sizes a phone's install prompt asks of a web page, and the side of its maskable icon.
const int kWebIconSizes[] = {192, 512};
constexpr int kMaskableIconSize = 512;

// A maskable icon may be cut to any shape that holds the circle of 80 % of its side around its
// centre: the picture stands inside that circle on a full-bleed white ground.
std::vector<std::uint32_t> MakeMaskableIcon(int size) {
    const int inner = size * 9 / 16;
    const int offset = (size - inner) / 2;
    const std::vector<std::uint32_t> picture = MakeWindowPictureArgb(inner);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0xFFFFFFFFu);
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            pixels[static_cast<std::size_t>(y + offset) * size + x + offset] =
                picture[static_cast<std::size_t>(y) * inner + x];
        }
    }
    return pixels;
}

bool write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "vexapeg-resgen: cannot write " << path.string() << "\n";
        return false;
    }
    std::cout << path.string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vexapeg-resgen <output directory>\n";
        return 2;
    }
    fs::path out = argv[1];
    bool ok = true;
    for (int colour = 1; colour <= 6; ++colour) {
        IndexedPicture peg;
        std::array<std::uint32_t, 256> palette{};
        MakePegPicture(colour, &peg, &palette);
        ok = write(out / ("peg" + std::to_string(colour) + ".bmp"), WriteBmp8(peg, palette)) && ok;
    }
    for (int colour = 1; colour <= 6; ++colour) {
        IndexedPicture peg;
        std::array<std::uint32_t, 256> palette{};
        MakeNumberedPegPicture(colour, &peg, &palette);
        ok = write(out / ("peg" + std::to_string(colour) + "_numbered.bmp"),
                   WriteBmp8(peg, palette)) &&
             ok;
    }
    ok = write(out / "vexapeg.ico",
               WriteIco4({MakeWindowPictureIndexed(32), MakeWindowPictureIndexed(16)},
                         kIconPalette)) &&
         ok;
    for (int size : kDesktopIconSizes) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ok = write(out / "icons" / "hicolor" / folder / "apps" / "org.vexapeg.Vexapeg.png",
                   WritePng(size, size, MakeWindowPictureArgb(size))) &&
             ok;
    }
    for (int size : kWebIconSizes) {
        ok = write(out / "icons" / "web" / ("vexapeg-" + std::to_string(size) + ".png"),
                   WritePng(size, size, MakeWindowPictureArgb(size))) &&
             ok;
    }
    ok = write(
             out / "icons" / "web" / "vexapeg-maskable.png",
             WritePng(kMaskableIconSize, kMaskableIconSize, MakeMaskableIcon(kMaskableIconSize))) &&
         ok;
    return ok ? 0 : 1;
}
