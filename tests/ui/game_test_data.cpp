// The guesses that do not win and the PPM reader shared by the headless tests and the
// end-to-end judge.
#include "tests/ui/game_test_data.h"

#include <fstream>

Code NonWinningGuess(const Code& secret, int k) {
    static const Code kGuesses[] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}, {4, 5, 6, 1},
                                    {5, 6, 1, 2}, {6, 1, 2, 3}, {1, 3, 5, 2}, {2, 4, 6, 1},
                                    {3, 5, 1, 4}, {4, 6, 2, 5}, {5, 1, 3, 6}};
    int index = 0;
    for (const Code& guess : kGuesses) {
        if (guess == secret) {
            continue;
        }
        if (index++ == k) {
            return guess;
        }
    }
    return kGuesses[0];
}

bool ReadPpm(const std::string& path, int* width, int* height, std::vector<std::uint32_t>* pixels) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> *width >> *height >> maxValue) || magic != "P6" || maxValue != 255) {
        return false;
    }
    in.get();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(*width) * *height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        return false;
    }
    pixels->clear();
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        pixels->push_back((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                          bytes[i + 2]);
    }
    return true;
}
