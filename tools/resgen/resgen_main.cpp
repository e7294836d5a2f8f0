// vexapeg-resgen: writes the game's pictures into a directory laid out like res/: the six
// peg bitmaps plain and numbered, the program icon and the desktop icons in the hicolor theme's
// folders. Running it again writes the same bytes, so its output is committed and checked in a
// test.
#include "tools/resgen/image_writers.h"
#include "tools/resgen/pictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

const int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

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
    return ok ? 0 : 1;
}
