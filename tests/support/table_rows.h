// table_rows.h: names for the rows of GoogleTest tables, from the description each row carries.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace corvane::test {

// A test name from a row's description: its letters and digits, the rest dropped
// ("Ctrl+Page Up" gives "CtrlPageUp").
inline std::string testName(std::string_view description)
{
    std::string name;
    for (const char c : description)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for rows with a `name` member:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kRows), RowName());
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row> &info) const
    {
        return testName(info.param.name);
    }
};

} // namespace corvane::test
