#pragma once

#include <array>

/** A second-order section in double precision (transposed direct form II, the
    framework filter's form), for oversampled rates at which single precision
    can no longer hold a low-frequency design.
*/
class DoubleBiquad
{
public:
    /** b0 b1 b2 a0 a1 a2, as the framework's coefficient makers return them. */
    void setCoefficients (const std::array<double, 6>& c) noexcept
    {
        const auto a0 = 1.0 / c[3];
        b0 = c[0] * a0;
        b1 = c[1] * a0;
        b2 = c[2] * a0;
        a1 = c[4] * a0;
        a2 = c[5] * a0;
    }

    void reset() noexcept { s1 = s2 = 0.0; }

    float processSample (float sample) noexcept
    {
        const auto x = (double) sample;
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return (float) y;
    }

private:
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double s1 = 0.0, s2 = 0.0;
};
