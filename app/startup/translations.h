// translations.h: the texts of Corvane and of Qt in the user's language, where there is a translation.
#pragma once

class QCoreApplication;

namespace corvane {

// Installs, for the language of the system locale ($LANG, $LC_ALL, $LANGUAGE as Qt reads
// them), Corvane's own translation (built into the program) and Qt's translation of its
// standard texts (the boxes' buttons), each when one exists. Call once the application
// object exists and before any window is made. The design's own texts (the title, the
// button captions, the message of a refused start) are never marked for translation.
void installTranslations(QCoreApplication &app);

} // namespace corvane
