// command_line_test.cpp: which command lines start the window, and what the others print and return.
#include "command_line.h"
#include "qt_options.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvane {
namespace {

// Feeds argument lists to readCommandLine and checks its optional answer: empty means the window
// starts, a value carries the output, the error text and the exit code. Each row of the table
// names one expected outcome, and the switch in the test body turns it into checks. A separate
// test holds the help text against the same option table that qtOptions gives, so an option added
// there without a help line fails.
enum class Outcome { Start, Help, Version, UsageError };

struct LineCase {
    const char *name;
    std::vector<const char *> args; // after the program's name
    Outcome outcome;
    const char *errorNames = ""; // what a usage error must quote
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, StartsOrAnswers)
{
    const LineCase &c = GetParam();
    QStringList arguments{QStringLiteral("/usr/games/corvane")};
    for (const char *arg : c.args)
        arguments += QString::fromUtf8(arg);
    const auto answer = readCommandLine(arguments);

    switch (c.outcome) {
    case Outcome::Start:
        // The streamed part is evaluated only if the check fails, and then answer holds a value to
        // dereference.
        EXPECT_FALSE(answer.has_value()) << answer->err.toStdString();
        return;
    case Outcome::Help:
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->out, helpText());
        break;
    case Outcome::Version:
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->out.toStdString(), "corvane " CORVANE_TEST_VERSION "\n");
        break;
    case Outcome::UsageError:
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, kUsageError);
        EXPECT_TRUE(answer->out.isEmpty());
        EXPECT_TRUE(answer->err.startsWith(QStringLiteral("corvane: "))) << answer->err.toStdString();
        EXPECT_TRUE(answer->err.contains(QString::fromUtf8(c.errorNames))) << answer->err.toStdString();
        EXPECT_TRUE(answer->err.contains(QStringLiteral("corvane --help"))) << answer->err.toStdString();
        return;
    }
    // Reached by help and version alone: both count as success and leave the error text empty.
    EXPECT_EQ(answer->exitCode, 0);
    EXPECT_TRUE(answer->err.isEmpty());
}

// The rows also fix precedence. An unknown option beats --help, and --help beats an earlier
// --version. A Qt option swallows the next word as its value, so --help after -qwindowtitle is a
// title. -hv is read as one name, 'hv', not as -h and -v. The quoted name has no dashes for an
// unknown option but keeps its dash for a Qt option that lacks its value.
const LineCase kLines[] = {
    {"NoArguments", {}, Outcome::Start},
    {"QtPlatform", {"-platform", "xcb"}, Outcome::Start},
    {"QtPlatformWithTwoDashes", {"--platform", "offscreen"}, Outcome::Start},
    {"QtOptionsOfX11AndWidgets", {"-display", ":1", "-name", "corvane-e2e", "-style", "fusion", "-reverse"}, Outcome::Start},
    {"QtStyleWithEqualsSign", {"-style=fusion"}, Outcome::Start},
    {"QtValueThatLooksLikeHelp", {"-qwindowtitle", "--help"}, Outcome::Start},
    {"HelpLong", {"--help"}, Outcome::Help},
    {"HelpShort", {"-h"}, Outcome::Help},
    {"HelpAmongQtOptions", {"-platform", "xcb", "--help"}, Outcome::Help},
    {"HelpBeforeVersion", {"--version", "--help"}, Outcome::Help},
    {"VersionLong", {"--version"}, Outcome::Version},
    {"VersionShort", {"-v"}, Outcome::Version},
    {"UnknownLongOption", {"--bogus"}, Outcome::UsageError, "'bogus'"},
    {"UnknownSingleDashOption", {"-x"}, Outcome::UsageError, "'x'"},
    {"UnknownAfterHelp", {"--help", "--solve"}, Outcome::UsageError, "'solve'"},
    {"ShortOptionsRunTogether", {"-hv"}, Outcome::UsageError, "'hv'"},
    {"QtOptionWithoutItsValue", {"-platform"}, Outcome::UsageError, "'-platform'"},
    {"StrayArgument", {"puzzle.txt"}, Outcome::UsageError, "'puzzle.txt'"},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(kLines), test::RowName());

TEST(HelpText, ListsEveryOptionAndFitsEightyColumns)
{
    const QString help = helpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: corvane [options]\n"))) << help.toStdString();
    EXPECT_TRUE(help.endsWith(u'\n'));
    // The leading newline ties each entry to the start of a line. An option with a value must go
    // on with " <", one without with a space: style gives "  -style <" and reverse gives "
    // -reverse ".
    QStringList entries{QStringLiteral("\n  -h, --help "), QStringLiteral("\n  -v, --version ")};
    for (const QtOption &option : qtOptions())
        entries += QStringLiteral("\n  -%1%2").arg(QLatin1String(option.name), *option.valueName ? " <" : " ");
    for (const QString &entry : entries)
        EXPECT_TRUE(help.contains(entry)) << "no line for" << entry.toStdString();
    // The help ends in a newline, so the last piece of the split is empty and passes with size 0.
    for (const QString &line : help.split(u'\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

} // namespace
} // namespace corvane
