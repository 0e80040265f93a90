// font_digits.h: the digit classifier trained on the digits of the fonts installed, drawn by Qt.
#pragma once

#include "digit_classifier.h"

#include <QFont>

#include <vector>

namespace corvane {

// The faces a digit is drawn in for training: every family Qt knows that writes Latin
// and has the nine digits, upright and italic, regular and bold.
std::vector<QFont> trainingFaces();

struct DigitSample {
    int digit;
    DigitFeatures features;
};

// The digits 1..9 of `face`, each drawn black on white in a cell of `cellSide` pixels at
// the share of it a Sudoku's given takes, read back through largeMark, so that training
// sees what reading sees; a digit whose mark is not found gives no sample.
std::vector<DigitSample> faceDigits(const QFont &face, int cellSide);

// Trained once, on first use, on every training face at a large and a small cell size;
// identical samples (families that share their digits) are kept once. Needs a
// QGuiApplication; safe to call from several threads.
const DigitClassifier &fontTrainedClassifier();

} // namespace corvane
