// board_invariants.h: runs a sequence of board steps and checks after each one what must hold.
#pragma once

#include "board.h"
#include "board_steps.h"
#include "candidate_pass.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::fuzz {

// The two commands under test. Tests put faulty versions in here to show that each check
// fires; the fuzz target and the replay use the real ones.
struct Operations {
    std::function<PassResult(Board &)> get = runCandidatePass;
    std::function<void(Board &)> clear = [](Board &board) {
        board.clearGrid();
        board.clearMarks();
    };
};

// What is checked. "Foreign" texts are those a RawWrite stored: anything other than ""
// or one digit "1".."9". The checks never forbid foreign texts on the board; they say
// what GET and CLR must make of them.
enum class Invariant {
    // After every step: every mark is 0 or -1.
    MarkValue,
    // After every step: every `atai` entry is a subsequence of "123456789".
    CandidateForm,
    // Every text a key write, GET or CLR writes, at the moment of writing, is "" or one
    // digit; and every cell last written by the keyboard, GET or CLR still holds such a text.
    ProgramText,
    // A cell write changes that cell's text only, to the written text, and reports that
    // cell once; `atai` and `mon` stay as they were, but for a key write's own cell, which
    // loses its entry, and its mark too when emptied.
    WriteScope,
    // Only CLR clears a mark, and a key write emptying a cell that cell's.
    MarkCleared,
    // After GET a mark is set exactly when it was set before or the cell's text had exactly
    // one UTF-16 unit when GET began; a foreign "a" or "0" becomes a given too.
    MarkSet,
    // GET never loses a digit that a cell held when it began.
    DigitKept,
    // GET neither writes nor changes any cell that was not empty when it began, foreign
    // texts included, and keeps that cell's `atai` entry.
    FilledCellKept,
    // For a cell empty when GET began, its new entry holds no digit that stood as a
    // one-digit text in its column, row or box, and holds every digit that no text there
    // begins with (a text can only ever remove its own first unit). On a board of ""
    // and digits both bounds meet: the entry is exactly the digits missing from all three.
    CandidatesFromBoard,
    // A cell empty when GET began ends holding its entry if that has one character, else
    // empty, and is written (reported) exactly when its entry is not empty.
    WriteBack,
    // GET's placed count is the number of cells empty when it began that now hold a digit.
    PlacedCount,
    // Once a GET places nothing, a further GET places nothing and changes no store.
    GetIdempotent,
    // After CLR every text and entry is empty and every mark 0; each cell is reported
    // written exactly once.
    ClearEmpties,
};

const char *invariantName(Invariant invariant);

struct Violation {
    Invariant invariant;
    std::size_t step;   // index of the step after which the check failed
    std::string detail;
};

// Applies steps one at a time to a board of its own, starting empty, and checks each as
// it is applied: for callers that learn of the steps as they happen, such as a test that
// drives the real window and compares its board with this one after every event.
class StepChecker {
public:
    explicit StepChecker(const Operations &ops = {});
    ~StepChecker();
    StepChecker(const StepChecker &) = delete;
    StepChecker &operator=(const StepChecker &) = delete;

    // The first check the step breaks, if any; `step` of the violation counts the steps
    // applied before this one.
    std::optional<Violation> apply(const Step &step);
    // Puts the board back to an earlier state of its own (an undo, a redo, or a puzzle
    // loaded whole): the checks go on from there.
    void restore(const Board &board);
    const Board &board() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    std::size_t m_applied = 0;
};

// The first store in which two boards differ ("text of (3, 4) "5" became """), or
// "no difference".
std::string firstDifference(const Board &a, const Board &b);

// Runs the steps on a fresh board and returns the first check that fails, if any.
std::optional<Violation> runChecked(const std::vector<Step> &steps, const Operations &ops = {});
std::optional<Violation> runChecked(std::span<const std::uint8_t> bytes, const Operations &ops = {});

// One line for a violation, with the steps up to it, for a crash report.
std::string describe(const Violation &violation, const std::vector<Step> &steps);

} // namespace corvane::fuzz
