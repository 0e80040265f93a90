// board_replay.cpp: runs fuzz inputs (files, or every file of a folder) through the board checks, without libFuzzer.
#include "board_invariants.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes only the regular files directly in a folder, without going into subfolders. They are
// sorted because directory_iterator promises no order, and reports should come out the same on
// each run.
std::vector<fs::path> inputsOf(const fs::path &arg)
{
    if (!fs::is_directory(arg))
        return {arg};
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(arg)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Exits with 0 when every input held, 1 when at least one broke an invariant, and 2 when the run
// itself could not be done. A broken input doesn't stop the run, but a missing or unreadable one
// ends it at once.
int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int run = 0;
    int broken = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
        for (const fs::path &path : inputsOf(argv[i])) {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "%s: cannot read\n", path.c_str());
                return 2;
            }
            // Stream buffer iterators take every byte, whitespace included; the empty braces are
            // the end iterator.
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            // Decoded here rather than inside runChecked, because describe() needs the steps.
            const std::vector<corvane::fuzz::Step> steps = corvane::fuzz::decodeSteps(bytes);
            ++run;
            if (const auto violation = corvane::fuzz::runChecked(steps)) {
                ++broken;
                std::printf("FAIL %s\n%s\n", path.c_str(), corvane::fuzz::describe(*violation, steps).c_str());
            }
        }
    }
    std::printf("%d inputs replayed, %d broke a board invariant\n", run, broken);
    if (run == 0)
        return 2; // an empty corpus would make this test pass while checking nothing
    return broken == 0 ? 0 : 1;
}
