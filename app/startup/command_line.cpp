// command_line.cpp: reads corvane's command line with QCommandLineParser, and writes --help and --version.
#include "command_line.h"

#include "qt_options.h"

#include <QCommandLineParser>

#include <cstdio>

namespace corvane {

namespace {

// Turns the command line into either an answer to print or nothing, in which case the caller
// carries on. answerCommandLine() decodes argv, has readCommandLine() parse it, and writes
// whatever text comes back. The option records and qtOptions() feed both the parser and the help,
// so the names accepted and the names printed agree. The help is built from the bottom up:
// wrapped() breaks text, optionEntry() sets the two columns, and helpText() joins the sections.
const QString kProgram = QStringLiteral("corvane");
// Help lines are at most this long, so that they fit an 80-column terminal.
constexpr qsizetype kWidth = 79;
// Where option descriptions start; a longer option name puts its description on the next line.
constexpr qsizetype kDescriptionColumn = 17;

// No loop runs over these records: a new one also needs its addOption() and isSet() branch in
// readCommandLine() and its entry in helpText(). The strings are read as Latin-1, so keep them
// ASCII.
struct OwnOption {
    const char *shortName;
    const char *longName;
    const char *description;
};
constexpr OwnOption kHelp{"h", "help", "Print this help and exit."};
constexpr OwnOption kVersion{"v", "version", "Print the program's name and version and exit."};

// Each comma ends a paragraph; the literals between two commas join into one, so their inner
// spaces matter.
const char *const kAbout[] = {
    "Corvane is a small window that stays above all others, for Sudoku solved somewhere "
    "else. Type the puzzle's digits into its 9x9 board and press GET: every cell left with "
    "one possible digit gets it, every other empty cell shows its remaining candidates in "
    "small print. Only one Corvane runs per user and display; a second start says so and "
    "brings the running window forward.",
    "In a Wayland session with XWayland Corvane runs on X11, the only way its window can "
    "stay on top; -platform or QT_QPA_PLATFORM chooses otherwise. Qt's own options, listed "
    "below, pass through to Qt unchanged, with one dash or two.",
};

QCommandLineOption ownOption(const OwnOption &option)
{
    return QCommandLineOption({QString::fromLatin1(option.shortName), QString::fromLatin1(option.longName)},
                              QString::fromLatin1(option.description));
}

// `text` broken at spaces into lines that end before kWidth; the first line goes on from
// column `indent`, where the caller left it, and the others start there.
QString wrapped(const QString &text, qsizetype indent)
{
    QString out;
    qsizetype column = indent;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!out.isEmpty()) {
            // The 1 is the space before the word. From column 70 an 8-letter word ends at 79 and
            // stays; a 9-letter one would reach 80 and moves down. A word too long for any line is
            // never split and runs over.
            if (column + 1 + word.size() > kWidth) {
                out += u'\n' + QString(indent, u' ');
                column = indent;
            } else {
                out += u' ';
                ++column;
            }
        }
        out += word;
        column += word.size();
    }
    return out;
}

// One option of the help: its names, then its description from kDescriptionColumn on.
QString optionEntry(const QString &names, const QString &description)
{
    QString entry = QStringLiteral("  ") + names;
    // At least two spaces must separate names and description. "  -v, --version" is 15 long, 15 +
    // 2 = 17 still fits, and it gets two spaces; a 16-character entry breaks the line.
    if (entry.size() + 2 > kDescriptionColumn)
        entry += u'\n' + QString(kDescriptionColumn, u' ');
    else
        entry += QString(kDescriptionColumn - entry.size(), u' ');
    return entry + wrapped(description, kDescriptionColumn) + u'\n';
}

QString ownEntry(const OwnOption &option)
{
    return optionEntry(QStringLiteral("-%1, --%2").arg(QLatin1String(option.shortName), QLatin1String(option.longName)),
                       QString::fromLatin1(option.description));
}

QString qtEntry(const QtOption &option)
{
    QString names = u'-' + QString::fromLatin1(option.name);
    // An empty valueName means the option takes no value; the pointer is dereferenced, so it must
    // not be null.
    if (*option.valueName)
        names += QStringLiteral(" <%1>").arg(QLatin1String(option.valueName));
    return optionEntry(names, QString::fromLatin1(option.description));
}

CommandLineAnswer usageError(const QString &problem)
{
    // Both values go into one arg() call, so a "%1" the user typed inside `problem` is printed as
    // it is, not replaced.
    return {.out = {},
            .err = QStringLiteral("%1: %2\nTry '%1 --help' for the options.\n").arg(kProgram, problem),
            .exitCode = kUsageError};
}

} // namespace

QString helpText()
{
    QString text = QStringLiteral("Usage: %1 [options]\n%2.\n").arg(kProgram, QStringLiteral(CORVANE_SUMMARY));
    for (const char *paragraph : kAbout)
        text += u'\n' + wrapped(QString::fromLatin1(paragraph), 0) + u'\n';
    text += QStringLiteral("\nOptions:\n") + ownEntry(kHelp) + ownEntry(kVersion);
    text += QStringLiteral("\nQt options:\n");
    for (const QtOption &option : qtOptions())
        text += qtEntry(option);
    return text;
}

QString versionText()
{
    return kProgram + u' ' + QStringLiteral(CORVANE_VERSION) + u'\n';
}

std::optional<CommandLineAnswer> readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform), and so are ours (-h, -v).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = ownOption(kHelp);
    const QCommandLineOption version = ownOption(kVersion);
    parser.addOption(help);
    parser.addOption(version);
    // Declared so that parse() accepts them and takes the word after -platform as its value, not
    // as a positional argument. Their values are not read here.
    for (const QtOption &option : qtOptions())
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                            QString::fromLatin1(option.valueName)));

    // Unlike process(), parse() neither prints nor exits, which leaves both to the caller. Errors
    // come first: --help with an unknown option still gives the usage error.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    // Help wins when both --help and --version are given.
    if (parser.isSet(help))
        return CommandLineAnswer{.out = helpText(), .err = {}, .exitCode = 0};
    if (parser.isSet(version))
        return CommandLineAnswer{.out = versionText(), .err = {}, .exitCode = 0};
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    const auto answer = readCommandLine(arguments);
    if (!answer)
        return std::nullopt;
    // The text an answer does not use is empty, so its stream gets nothing.
    std::fputs(answer->out.toLocal8Bit().constData(), stdout);
    std::fputs(answer->err.toLocal8Bit().constData(), stderr);
    return answer->exitCode;
}

} // namespace corvane
