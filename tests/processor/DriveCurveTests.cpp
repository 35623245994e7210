/*
 * Pins the two drive curves by their known values: the output at 0 and 1, the limits at very large
 * input, the slope near zero, and odd symmetry with a steady rise in between. Heat moves the limit
 * of the heated curve but leaves that of the plain curve alone.
 */
#include "processor/DriveCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

TEST (DriveCurve, heatedCurvePassesUnityAtHeatOneAndSaturatesAtTwoOverHeatSquared)
{
    EXPECT_EQ (DriveCurve::heated (1.0f, 1.0f), 1.0f);
    EXPECT_EQ (DriveCurve::heated (0.0f, 2.0f), 0.0f);

    for (auto heat : { 1.0f, 1.5f, 2.0f })
    {
        // Heat 1 gives a limit of 2, heat 1.5 about 0.889 and heat 2 gives 0.5.
        const auto limit = 2.0f / (heat * heat);
        EXPECT_NEAR (DriveCurve::heated (1.0e6f, heat), limit, 1.0e-5f) << heat;
        EXPECT_NEAR (DriveCurve::heated (-1.0e6f, heat), -limit, 1.0e-5f) << heat;
    }

    EXPECT_NEAR (DriveCurve::heated (1.0e6f, 2.0f), 0.5f, 1.0e-6f);
}

TEST (DriveCurve, plainCurveGivesFiveSixthsAtOneAndFiveThirdsAtLargeInputForEveryHeat)
{
    for (auto heat : { 1.0f, 1.37f, 1.5f, 2.0f })
    {
        EXPECT_NEAR (DriveCurve::plain (1.0f, heat), 5.0f / 6.0f, 1.0e-7f) << heat;
        EXPECT_NEAR (DriveCurve::plain (1.0e6f, heat), 5.0f / 3.0f, 1.0e-5f) << heat;
        EXPECT_NEAR (DriveCurve::plain (-1.0e6f, heat), -5.0f / 3.0f, 1.0e-5f) << heat;
    }

    EXPECT_FLOAT_EQ (DriveCurve::plain (1.0f, 1.0f), 0.8333333f);
}

TEST (DriveCurve, smallSignalSlopesAreFourOverPiAndTenOverThreePi)
{
    // With an input this small the curve is almost a straight line, so output divided by input is
    // its slope at zero.
    constexpr float x = 1.0e-4f;

    for (auto heat : { 1.0f, 2.0f })
    {
        EXPECT_NEAR (DriveCurve::heated (x, heat) / x, 4.0 / pi, 1.0e-4) << heat;
        EXPECT_NEAR (DriveCurve::plain (x, heat) / x, 10.0 / (3.0 * pi), 1.0e-4) << heat;
    }
}

TEST (DriveCurve, bothCurvesAreOddAndRising)
{
    // The start value lies below both curves, whose limits at heat 1.6 are about -0.78 and -1.67,
    // so the first comparison passes.
    float previousHeated = -10.0f, previousPlain = -10.0f;

    // The step of 0.125 is exact in binary, so x reaches 0 and 8 without rounding drift.
    for (auto x = -8.0f; x <= 8.0f; x += 0.125f)
    {
        EXPECT_EQ (DriveCurve::heated (-x, 1.6f), -DriveCurve::heated (x, 1.6f)) << x;
        EXPECT_EQ (DriveCurve::plain (-x, 1.6f), -DriveCurve::plain (x, 1.6f)) << x;
        EXPECT_GT (DriveCurve::heated (x, 1.6f), previousHeated) << x;
        EXPECT_GT (DriveCurve::plain (x, 1.6f), previousPlain) << x;
        previousHeated = DriveCurve::heated (x, 1.6f);
        previousPlain = DriveCurve::plain (x, 1.6f);
    }
}
