// message_place_test.cpp: the places of refused starts' message boxes: the middle first, then a grid, all whole on the screen.
#include "message_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace corvane {
namespace {

struct PlaceRow {
    const char *name;
    QRect area;
    QSize outer;
    int slot;
    QPoint place;
};

void PrintTo(const PlaceRow &row, std::ostream *os)
{
    *os << row.name;
}

class MessagePlace : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(MessagePlace, IsTheCellTheSlotGives)
{
    const PlaceRow &row = GetParam();
    EXPECT_EQ(messagePlace(row.area, row.outer, row.slot), row.place);
}

// On 1280 x 1000 a 264 x 107 box has its middle cell at 508, 446 and cells 280 and 123
// apart: 1 to the left and right of it, 3 above and below, 3 x 7 in all.
constexpr QRect kScreen{0, 0, 1280, 1000};
constexpr QSize kBox{264, 107};

INSTANTIATE_TEST_SUITE_P(
    Slots, MessagePlace,
    ::testing::Values(
        PlaceRow{"FirstInTheMiddle", kScreen, kBox, 0, {508, 446}},
        PlaceRow{"SecondRightOfIt", kScreen, kBox, 1, {788, 446}},
        PlaceRow{"ThirdStartsTheRowBelow", kScreen, kBox, 2, {228, 569}},
        PlaceRow{"LastCellBottomRight", kScreen, kBox, 10, {788, 815}},
        PlaceRow{"ThenTheTopLeftCell", kScreen, kBox, 11, {228, 77}},
        PlaceRow{"RoundAgainAfterAllCells", kScreen, kBox, 21, {508, 446}},
        // A monitor right of another, below the root's top: its own middle.
        PlaceRow{"SecondMonitor", {1280, 80, 1920, 1000}, kBox, 0, {2108, 526}},
        PlaceRow{"LargerThanTheArea", {0, 0, 200, 100}, kBox, 3, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// However many boxes, every place lies whole in the area, and as many places as fit are
// all different.
TEST(MessagePlaces, LieWholeInTheAreaAndApart)
{
    std::set<std::pair<int, int>> places;
    for (int slot = 0; slot < 21; ++slot) {
        const QPoint p = messagePlace(kScreen, kBox, slot);
        EXPECT_TRUE(kScreen.contains(QRect(p, kBox))) << "slot " << slot;
        places.insert({p.x(), p.y()});
    }
    EXPECT_EQ(places.size(), 21u);
}

} // namespace
} // namespace corvane
