// picture_paste.h: the picture a paste or a drop offers, and its reading off the window's thread.
#pragma once

#include "picture_input.h"
#include "picture_reading.h"

#include <QFutureWatcher>
#include <QObject>

#include <functional>

class QMimeData;

namespace corvane {

// The picture in `data`: its first image format with data, else its first local file,
// else the image Qt holds for it. Encoded data is preferred to Qt's image so that a
// picture's size is checked from its header before it is decoded.
PictureInput pictureIn(const QMimeData *data);

// Reads one picture at a time on Qt's thread pool, so that the window goes on drawing
// while the reader's module loads and its digit reader trains on first use, and reads.
// A read started while another runs replaces it: the older one's result is dropped.
class PictureRead : public QObject {
public:
    using Done = std::function<void(const PictureReading &reading)>;

    explicit PictureRead(QObject *parent = nullptr);
    ~PictureRead() override;

    // `done` runs from the event loop with the reading.
    void start(PictureInput input, Done done);
    bool isRunning() const { return m_watcher.isRunning(); }

private:
    QFutureWatcher<PictureReading> m_watcher;
    Done m_done;
};

} // namespace corvane
