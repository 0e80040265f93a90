// board_steps.h: fuzz input bytes read as a sequence of cell writes, GETs and CLRs.
#pragma once

#include "board.h"

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::fuzz {

// KeyWrite is what the keyboard may store: "" or one digit "1".."9". RawWrite stores any
// text at all, as a board that someone else filled could hold; it stands for no user
// action and exists to see what GET and CLR make of foreign texts.
enum class StepKind { KeyWrite, RawWrite, Get, Clear };

struct Step {
    StepKind kind = StepKind::Get;
    int aCol = 0;   // the written cell, for the two writes
    int aRow = 0;
    CellText text;  // the written text, for the two writes

    friend bool operator==(const Step &, const Step &) = default;
};

// The byte format, read front to back. A step starts with an op byte b:
//   b % 16 in 0..7   KeyWrite: a cell byte, then a byte k; k % 10 == 0 writes "",
//                    else the digit k % 10
//   b % 16 in 8..11  RawWrite: a cell byte, then a text byte t; t < kAlphabetSize picks
//                    foreignAlphabet()[t], else (t - kAlphabetSize) % 5 UTF-16 code
//                    units follow, two bytes each, low byte first
//   b % 16 in 12..14 GET
//   b % 16 == 15     CLR
// A cell byte c names cell c % 81 in storage order: column (c % 81) / 9, row (c % 81) % 9.
// Decoding stops when no op byte is left; a missing operand byte reads as 0.
inline constexpr std::uint8_t kOpGet = 12;
inline constexpr std::uint8_t kOpClear = 15;
inline constexpr std::uint8_t kOpKeyWrite = 0;
inline constexpr std::uint8_t kOpRawWrite = 8;
inline constexpr int kFreeTextMax = 4;

// Texts a raw write picks by one byte: digits, "0", letters, blanks, several characters,
// non-ASCII digits and letters, a surrogate pair, a lone surrogate and a NUL unit.
const std::vector<CellText> &foreignAlphabet();
int alphabetSize();

std::vector<Step> decodeSteps(std::span<const std::uint8_t> bytes);
// The inverse of decodeSteps for well-formed steps: raw texts from the alphabet use their
// index, others the free form (at most kFreeTextMax units).
std::vector<std::uint8_t> encodeSteps(const std::vector<Step> &steps);

} // namespace corvane::fuzz
