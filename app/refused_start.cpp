// refused_start.cpp: tells the user an instance runs, then asks that instance to come forward.
#include "refused_start.h"

#include "restore_channel.h"

#include <QMessageBox>

namespace corvane {

std::unique_ptr<QMessageBox> makeAlreadyRunningBox()
{
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("メッセージ"),
                                         QStringLiteral("既に起動しています。\r\nAlready Running."),
                                         QMessageBox::Ok);
}

void runRefusedStart(const QString &channelPath, const std::function<void()> &afterMessage)
{
    makeAlreadyRunningBox()->exec();
    if (afterMessage)
        afterMessage();
    // Whether the running instance answered changes nothing: this start ends either way.
    requestRestore(channelPath, kRestoreWait);
}

} // namespace corvane
