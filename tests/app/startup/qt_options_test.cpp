// qt_options_test.cpp: corvane's table of Qt's own options against what this Qt lists and reads.
#include "qt_options.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QtGui/private/qguiapplication_p.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

const QtOption *find(const QString &name)
{
    const auto options = qtOptions();
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const QtOption &option) { return name == QLatin1String(option.name); });
    return it == options.end() ? nullptr : &*it;
}

// What Qt's --help-all would list: QGuiApplication's options, in an X11 session with the
// aliases of its X11 platform plugin too.
QList<QCommandLineOption> listedByQt()
{
    qputenv("XDG_SESSION_TYPE", "x11");
    QList<QCommandLineOption> listed;
    QGuiApplicationPrivate::instance()->addQtOptions(&listed);
    return listed;
}

// The application object, made from a command line of the options Qt reads but does not
// list (QApplication's own, and the like), each with a harmless value. Qt removes from
// argv what it reads; `left` is what it left.
struct App {
    std::vector<std::string> words{"qt_options_test", "-style",       "fusion",      "-stylesheet",
                                   "/dev/null",       "-widgetcount", "-testability"};
    std::vector<char *> argv;
    int argc = 0;
    std::unique_ptr<QApplication> app;
    QStringList left;

    App()
    {
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(words.size());
        app = std::make_unique<QApplication>(argc, argv.data());
        for (int i = 1; i < argc; ++i)
            left += QString::fromLocal8Bit(argv[static_cast<std::size_t>(i)]);
    }
};

App &app()
{
    static App instance;
    return instance;
}

TEST(QtOptions, CoverEveryOptionQtListsWithItsValue)
{
    app();
    const QList<QCommandLineOption> listed = listedByQt();
    ASSERT_FALSE(listed.isEmpty());
    for (const QCommandLineOption &option : listed) {
        for (const QString &name : option.names()) {
            const QtOption *ours = find(name);
            ASSERT_NE(ours, nullptr) << "Qt reads -" << name.toStdString() << ", which the table lacks";
            EXPECT_EQ(*ours->valueName != '\0', !option.valueName().isEmpty())
                << "-" << name.toStdString() << " takes a value in one and none in the other";
        }
    }
}

TEST(QtOptions, ThoseQtDoesNotListAreReadByTheApplicationObject)
{
    QStringList unlisted;
    const QList<QCommandLineOption> listed = (app(), listedByQt());
    for (const QtOption &option : qtOptions()) {
        const QString name = QString::fromLatin1(option.name);
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const QCommandLineOption &o) { return o.names().contains(name); }))
            unlisted += name;
    }
    EXPECT_EQ(unlisted.join(u' ').toStdString(), "style stylesheet widgetcount testability");
    EXPECT_TRUE(app().left.isEmpty()) << "Qt left " << app().left.join(u' ').toStdString();
}

} // namespace
} // namespace corvane
