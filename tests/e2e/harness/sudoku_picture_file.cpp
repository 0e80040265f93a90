// sudoku_picture_file.cpp: the helper run to its end, its printed cells read back.
#include "sudoku_picture_file.h"

#include "launch.h"
#include "temp_file.h"

namespace corvane::e2e {

std::string writeSudokuPicture(const std::string &helper, const std::string &png, const Environment &env)
{
    TempFile cells("corvane-cells");
    // It prints the cells before it ends: once it has ended, they are all there.
    const std::optional<int> status = runToEnd(withOutputs({helper, "write", png}, cells.path()), env, 30s);
    const std::string printed = status == 0 ? cells.text() : std::string();
    return printed.size() > 81 ? printed.substr(0, 81) : std::string();
}

} // namespace corvane::e2e
