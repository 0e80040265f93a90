// refused_start.cpp: tells the user an instance runs, then asks that instance to come forward.
#include "refused_start.h"

#include "restore_channel.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <utility>

namespace corvane {

namespace {

// The box's width for the window manager's title bar, in widths of the caption in the
// box's own font. Breeze (kwin_x11's) needs 2.9 of them for the caption beside its
// buttons, 3.4 where it adds " <2>" to a second box with the same caption; the rest is
// for title fonts larger against the box's than Breeze's.
constexpr int kCaptionWidths = 4;

// The message box, which gets its place once its size is known, as it is about to show.
class AlreadyRunningBox : public QMessageBox {
public:
    AlreadyRunningBox()
        : QMessageBox(QMessageBox::NoIcon, QStringLiteral("メッセージ"),
                      QStringLiteral("既に起動しています。\r\nAlready Running."), QMessageBox::Ok)
    {
        // The running window stays above ordinary windows; a box that did not would open
        // under it wherever the two overlap, and wait there unseen for its OK.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        // The box sizes itself to its text and button, which left window managers too
        // little of its title bar for the caption: openbox and kwin cut it to "メッ…ジ".
        if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
            const int width = kCaptionWidths * fontMetrics().horizontalAdvance(windowTitle());
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

    MessageBoxPlacement *placement = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sets the box's size
        if (placement)
            placement->placeOnShow();
    }
};

} // namespace

std::unique_ptr<QMessageBox> makeAlreadyRunningBox()
{
    return std::make_unique<AlreadyRunningBox>();
}

void runRefusedStart(const QString &channelPath, std::optional<MessageSlot> slot,
                     const std::function<void()> &afterMessage,
                     const std::function<bool()> &instanceGone)
{
    {
        AlreadyRunningBox box;
        MessageBoxPlacement placement(box, channelPath.toUtf8(), std::move(slot));
        box.placement = &placement;
        box.exec();
    }
    if (afterMessage)
        afterMessage();
    // Whether the running instance answered changes nothing: this start ends either way.
    requestRestore(channelPath, kRestoreWait, instanceGone);
}

} // namespace corvane
