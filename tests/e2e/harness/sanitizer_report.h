// sanitizer_report.h: tells whether a program's stderr holds a sanitizer report.
#pragma once

#include <string>

namespace corvane::e2e {

// What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer start their reports
// with. Only a sanitizer build can write them; any other build's stderr never holds one.
inline constexpr const char *kSanitizerReportMarks[] = {
    "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
    "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"};

// The first mark found in `text`, or empty when there is none.
inline std::string sanitizerReportIn(const std::string &text)
{
    for (const char *mark : kSanitizerReportMarks) {
        if (text.find(mark) != std::string::npos)
            return mark;
    }
    return {};
}

} // namespace corvane::e2e
