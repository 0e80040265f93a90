// sudoku_picture_file.h: a Sudoku picture as a PNG file, drawn by the tests' helper program, and the cells it shows.
#pragma once

#include "process.h"

#include <string>

namespace corvane::e2e {

// Has `helper` (sudoku_picture) write its picture to `png`, under `env` (the offscreen
// platform is enough); the 81 cells it shows ('.' empty), empty where it failed.
std::string writeSudokuPicture(const std::string &helper, const std::string &png, const Environment &env);

} // namespace corvane::e2e
