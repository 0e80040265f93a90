// message_place.h: where a refused start's message box goes, among the other refused starts' boxes on screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// Between two message boxes side by side or one above the other, logical pixels.
inline constexpr int kMessageGap = 16;

// Where the outer top-left corner (frame included) of the message box in place `slot`
// goes, for boxes of the outer size `outer` on the screen area `area`; logical pixels.
// Place 0 is the middle of the area, where a dialog opens by default. The others are the
// cells of a grid through it, `outer` plus kMessageGap apart, taken row by row from there
// to the right and down, then on from the area's top-left cell. Every cell lies wholly
// inside the area, so two places overlap only once the cells have run out and the places
// come round again. A box larger than the area goes to its top-left corner.
QPoint messagePlace(QRect area, QSize outer, int slot);

} // namespace corvane
