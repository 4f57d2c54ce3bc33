/*
 * Tests that FigureHeight gives whole centimetres from metres, rounding ties to even and tiny
 * negatives to zero.
 */
#include "scene/Placement.h"

#include <gtest/gtest.h>

using velquor::scene::FigureHeight;

TEST(FigureHeight, RoundsCentimetresTiesToEven) {
    EXPECT_EQ(FigureHeight(0.0), 0);
    // 12.5 cm is a tie and goes down to the even 12, while 37.5 cm goes up to 38.
    EXPECT_EQ(FigureHeight(0.125), 12);
    EXPECT_EQ(FigureHeight(0.375), 38);
    EXPECT_EQ(FigureHeight(-0.0000026), 0);
    EXPECT_EQ(FigureHeight(3.2278579), 323);
}
