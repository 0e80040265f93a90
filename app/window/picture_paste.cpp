// picture_paste.cpp: a picture from a QMimeData, read through QtConcurrent by the reader's module.
#include "picture_paste.h"

#include "reader_loader.h"

#include <QMimeData>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace corvane {

PictureInput pictureIn(const QMimeData *data)
{
    PictureInput input;
    if (!data)
        return input;
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        input.data = data->data(format);
        if (!input.data.isEmpty())
            return input;
    }
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile()) {
            input.path = url.toLocalFile();
            return input;
        }
    }
    if (data->hasImage())
        input.image = qvariant_cast<QImage>(data->imageData());
    return input;
}

PictureRead::PictureRead(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<PictureReading>::finished, this, [this] {
        if (m_watcher.future().isCanceled() || !m_done)
            return;
        std::exchange(m_done, nullptr)(m_watcher.result());
    });
}

PictureRead::~PictureRead()
{
    // The read holds no pointer into this object; waiting keeps the thread pool from
    // outliving the program's last event loop with work of ours.
    m_watcher.waitForFinished();
}

void PictureRead::start(PictureInput input, Done done)
{
    m_done = std::move(done);
    m_watcher.setFuture(QtConcurrent::run([input = std::move(input)] { return readWithReaderModule(input); }));
}

} // namespace corvane
