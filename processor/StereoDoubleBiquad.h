#pragma once

#include "processor/StereoLanes.h"

#include <array>

/** DoubleBiquad for both channels at once: each channel's sample widened to
    double, filtered in transposed direct form II with DoubleBiquad's operations
    in its order, and rounded back to single precision.
*/
class StereoDoubleBiquad
{
public:
    using Doubles = StereoLanes::Doubles;

    /** b0 b1 b2 a0 a1 a2, as the framework's coefficient makers return them. */
    void setCoefficients (const std::array<double, 6>& c) noexcept
    {
        const auto a0 = 1.0 / c[3];
        b0 = Doubles::both (c[0] * a0);
        b1 = Doubles::both (c[1] * a0);
        b2 = Doubles::both (c[2] * a0);
        a1 = Doubles::both (c[4] * a0);
        a2 = Doubles::both (c[5] * a0);
    }

    void reset() noexcept { s1 = s2 = Doubles::both (0.0); }

    StereoLanes process (StereoLanes sample) noexcept
    {
        const Doubles x (sample);
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y.toFloat();
    }

private:
    Doubles b0 = Doubles::both (1.0), b1 = Doubles::both (0.0), b2 = Doubles::both (0.0);
    Doubles a1 = Doubles::both (0.0), a2 = Doubles::both (0.0);
    Doubles s1 = Doubles::both (0.0), s2 = Doubles::both (0.0);
};
