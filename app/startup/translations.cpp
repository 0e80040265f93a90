// translations.cpp: loads the translators for the system locale.
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvane {

namespace {

// Tries to load two translation catalogues and installs each one that loads. The application owns
// an installed translator as its parent; one that fails to load is deleted at once.
void install(QCoreApplication &app, const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), name, QStringLiteral("_"), directory))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(QCoreApplication &app)
{
    install(app, QStringLiteral("corvane"), QStringLiteral(":/i18n"));
    // Qt searches the translator installed last first, so qtbase comes before corvane.
    install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace corvane
