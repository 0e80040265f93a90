// digit_classifier.h: a nearest-neighbour classifier over the features of known digits.
#pragma once

#include "digit_features.h"

#include <vector>

namespace corvane {

class DigitClassifier {
public:
    struct Match {
        int digit = 0;        // 1..9; 0 where the classifier knows no digit
        float distance = 0;   // Euclidean, to the nearest known sample
    };

    void add(int digit, const DigitFeatures &features);
    Match nearest(const DigitFeatures &features) const;
    std::size_t size() const { return m_digits.size(); }

private:
    std::vector<int> m_digits;
    std::vector<DigitFeatures> m_samples;
};

// A mark is read as its nearest sample's digit only this close to it; further, it is
// taken for no digit at all (a symbol, a letter, two digits run together).
inline constexpr float kMaxDigitDistance = 0.55F;

} // namespace corvane
