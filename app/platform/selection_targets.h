// selection_targets.h: which of the formats a selection's holder offers a read asks for, and in which order.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

namespace corvane::x11 {

using TargetNames = std::vector<QByteArray>;

// Text in the encodings that say what they are, then Latin-1 (STRING), then HTML.
const TargetNames &textTargets();

// image/png first, as every screenshot tool offers it and it loses nothing; then the other
// image types of `readable` (Qt's image plugins, QImageReader::supportedMimeTypes()), in
// its order, each once.
TargetNames pictureTargets(const QList<QByteArray> &readable);

// The targets of `wished` to ask for, in its order: those the holder `offered` (its
// TARGETS), or every one in turn where it did not say (nullopt).
TargetNames targetsToAsk(const TargetNames &wished, const std::optional<TargetNames> &offered);

} // namespace corvane::x11
