// reader_loader.cpp: QLibrary over the reader module's candidate paths, its entry point kept once found.
#include "reader_loader.h"

#include "reader_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace corvane {

namespace {

QStringList candidatePaths()
{
    const QString named = qEnvironmentVariable("CORVANE_PICTURE_READER");
    if (!named.isEmpty())
        return {named};
    const QString file = QString::fromLatin1(kReaderModuleFile);
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir + u'/' + file,
            programDir + QStringLiteral("/" CORVANE_READER_DIR_FROM_PROGRAM "/") + file};
}

ReaderEntryPoint loadEntryPoint()
{
    for (const QString &path : candidatePaths()) {
        // Never unloaded: the trained reader and the font engines it made live in it.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto entry = reinterpret_cast<ReaderEntryPoint>(module.resolve(kReaderEntryPoint)))
            return entry;
    }
    return nullptr;
}

ReaderEntryPoint entryPoint()
{
    static QMutex mutex;
    static ReaderEntryPoint entry = nullptr;
    const QMutexLocker lock(&mutex);
    if (!entry)
        entry = loadEntryPoint();
    return entry;
}

} // namespace

PictureReading readWithReaderModule(const PictureInput &input)
{
    PictureReading reading;
    if (const ReaderEntryPoint read = entryPoint())
        read(&input, &reading);
    else
        reading.outcome = PictureOutcome::ReaderMissing;
    return reading;
}

} // namespace corvane
