// What the headless tests and the end-to-end judge both need and that needs no test
// framework: a fixed list of guesses that do not win, and a reader of binary PPM pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/code.h"

// A guess with four different colours that differs from secret, the k-th of a fixed list.
Code NonWinningGuess(const Code& secret, int k);

// Reads a binary PPM (P6) as 0x00RRGGBB pixels; false if the file is missing or malformed.
bool ReadPpm(const std::string& path, int* width, int* height, std::vector<std::uint32_t>* pixels);
