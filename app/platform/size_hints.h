// size_hints.h: the window manager's size hints (WM_NORMAL_HINTS) as 32-bit words: the resize steps the window refuses, its minimum size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// Layout of WM_NORMAL_HINTS, one 32-bit word each: flags, x, y, width, height, min width,
// min height, max width, max height, width step, height step, min aspect (2 words), max
// aspect (2 words), base width, base height, gravity. Older clients write only the first
// 15 words.
namespace size_hints {
inline constexpr std::uint32_t kWords = 18;
inline constexpr std::size_t kFlags = 0;
inline constexpr std::size_t kMinWidth = 5;
inline constexpr std::size_t kMinHeight = 6;
inline constexpr std::size_t kWidthStep = 9;
inline constexpr std::size_t kHeightStep = 10;
inline constexpr std::size_t kBaseWidth = 15;
inline constexpr std::size_t kBaseHeight = 16;

inline constexpr std::uint32_t kMinSizeFlag = 1u << 4;     // PMinSize
inline constexpr std::uint32_t kResizeStepsFlag = 1u << 6; // PResizeInc
inline constexpr std::uint32_t kBaseSizeFlag = 1u << 8;    // PBaseSize
} // namespace size_hints

// The hints without resize steps and without the base size the steps count from, or
// nothing when they ask for no steps (nothing to rewrite).
//
// Why: Qt asks for steps of one logical pixel whenever it scales, which at a ratio of 1.5
// or 1.75 rounds to two device pixels from a base of -2; the window manager then cuts
// every client size to an even number, and the outer size misses by a pixel. The window
// takes any device size, so the steps are dropped; everything else is kept.
std::optional<std::vector<std::uint32_t>> withoutResizeSteps(std::span<const std::uint32_t> hints);

// The hints with a minimum client size of width x height device pixels (PMinSize),
// everything else kept; hints of the old 15-word format or none at all are first filled
// out to the full 18 words.
std::vector<std::uint32_t> withMinimumSize(std::span<const std::uint32_t> hints, int width,
                                           int height);

} // namespace corvane
