// selection_targets.cpp: the formats a read wishes for, matched against those the holder offers.
#include "selection_targets.h"

#include <algorithm>
#include <iterator>

namespace corvane::x11 {

// Builds ordered wish lists of target names, one for text and one for pictures, and narrows a wish
// list to what the selection's holder offers, keeping its order.
const TargetNames &textTargets()
{
    static const TargetNames names{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "text/html"};
    return names;
}

TargetNames pictureTargets(const QList<QByteArray> &readable)
{
    TargetNames names{"image/png"};
    for (const QByteArray &type : readable) {
        // The search covers the seeded image/png too, so a PNG entry in the readable list is not
        // added twice.
        if (type.startsWith("image/") && std::find(names.begin(), names.end(), type) == names.end())
            names.push_back(type);
    }
    return names;
}

TargetNames targetsToAsk(const TargetNames &wished, const std::optional<TargetNames> &offered)
{
    // Only nullopt means the holder did not say; an empty offer counts as an answer and leaves
    // nothing to ask.
    if (!offered)
        return wished;
    TargetNames asked;
    std::copy_if(wished.begin(), wished.end(), std::back_inserter(asked), [&](const QByteArray &name) {
        return std::find(offered->begin(), offered->end(), name) != offered->end();
    });
    return asked;
}

} // namespace corvane::x11
