// refused_start.h: the path of a start that finds Corvane already running.
#pragma once

#include "message_box_placement.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;

namespace corvane {

// How long a refused start waits for the running instance to answer its restore request.
inline constexpr std::chrono::milliseconds kRestoreWait{3000};

// The message of a refused start: two lines joined by CR LF, caption "メッセージ", one
// OK button and no icon; above ordinary windows, as the running window is; wide enough
// for the window manager to show its caption whole.
std::unique_ptr<QMessageBox> makeAlreadyRunningBox();

// Shows that message and waits until the user dismisses it; runs `afterMessage` (the
// caller lets go of the single-instance marker there); then asks the instance serving
// `channelPath` to bring its window forward and waits (bounded) until it did, or until
// `instanceGone` (when given) tells that no instance holds the marker any more. Shows no
// window of its own beyond the message box, which goes to the place `slot` gives among
// the boxes of other refused starts and stays above the running window
// (MessageBoxPlacement).
void runRefusedStart(const QString &channelPath, std::optional<MessageSlot> slot,
                     const std::function<void()> &afterMessage = {},
                     const std::function<bool()> &instanceGone = {});

} // namespace corvane
