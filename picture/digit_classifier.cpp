// digit_classifier.cpp: an exhaustive search over every sample that stops summing a sample once it is further than the nearest.
#include "digit_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

// Features summed between two looks at the nearest distance so far.
constexpr std::size_t kChunk = 32;

} // namespace

void DigitClassifier::add(int digit, const DigitFeatures &features)
{
    m_digits.push_back(digit);
    m_samples.push_back(features);
}

DigitClassifier::Match DigitClassifier::nearest(const DigitFeatures &features) const
{
    Match match;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        float sum = 0;
        const DigitFeatures &sample = m_samples[i];
        // A sample is left as soon as its partial sum passes the nearest one's whole.
        for (std::size_t k = 0; k < features.size() && sum < best; k += kChunk) {
            const std::size_t end = std::min(k + kChunk, features.size());
            for (std::size_t j = k; j < end; ++j) {
                const float d = features[j] - sample[j];
                sum += d * d;
            }
        }
        if (sum < best) {
            best = sum;
            match.digit = m_digits[i];
        }
    }
    match.distance = m_samples.empty() ? std::numeric_limits<float>::max() : std::sqrt(best);
    return match;
}

} // namespace corvane
