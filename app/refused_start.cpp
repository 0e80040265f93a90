// refused_start.cpp: tells the user an instance runs, then asks that instance to come forward.
#include "refused_start.h"

#include "restore_channel.h"

#include <QMessageBox>

namespace corvane {

std::unique_ptr<QMessageBox> makeAlreadyRunningBox()
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("メッセージ"),
                                             QStringLiteral("既に起動しています。\r\nAlready Running."),
                                             QMessageBox::Ok);
    // The running window stays above ordinary windows; a box that did not would open
    // under it wherever the two overlap, and wait there unseen for its OK.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

void runRefusedStart(const QString &channelPath, const std::function<void()> &afterMessage,
                     const std::function<bool()> &instanceGone)
{
    makeAlreadyRunningBox()->exec();
    if (afterMessage)
        afterMessage();
    // Whether the running instance answered changes nothing: this start ends either way.
    requestRestore(channelPath, kRestoreWait, instanceGone);
}

} // namespace corvane
