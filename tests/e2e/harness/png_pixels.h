// png_pixels.h: a PNG file's pixels as 0xRRGGBB, for pictures other programs take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::e2e {

// Row by row; width and height are set. Throws std::runtime_error when the file is no PNG.
std::vector<std::uint32_t> readPng(const std::string &path, int &width, int &height);

} // namespace corvane::e2e
