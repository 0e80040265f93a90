// form_layout.cpp: the window's bars and board for a client size.
#include "form_layout.h"

#include <algorithm>

namespace corvane {

FormLayout formLayoutFor(QSize client)
{
    const int width = std::max(0, client.width());
    const int height = std::max(0, client.height());
    // At the design size, 579 x 430, this is 406: the left bar becomes 134 x 406 and the board 445
    // x 406.
    const int aboveBottomBar = std::max(0, height - kBottomBarHeight);
    const int leftBarWidth = std::min(kLeftBarWidth, width);

    FormLayout layout;
    // Below 24 pixels of height the top goes negative, keeping the bar's lower edge on the
    // client's.
    layout.bottomBar = QRect(0, height - kBottomBarHeight, width, kBottomBarHeight);
    layout.leftBar = QRect(0, 0, leftBarWidth, aboveBottomBar);
    layout.board = QRect(leftBarWidth, 0, width - leftBarWidth, aboveBottomBar);
    return layout;
}

} // namespace corvane
