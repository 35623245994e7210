#pragma once

#include "processor/StereoLanes.h"

#include <array>

/** One second-order section for both channels at once, in transposed direct
    form II with the framework filter's operations in its order
    (juce::dsp::IIR::Filter::processSample), each channel with its own state.
*/
class StereoBiquad
{
public:
    /** b0 b1 b2 a0 a1 a2 as the framework's coefficient makers return them,
        normalised as juce::dsp::IIR::Coefficients does (a zero a0 gives zeros).
    */
    void setCoefficients (const std::array<float, 6>& c) noexcept
    {
        const auto a0Inverse = c[3] != 0.0f ? 1.0f / c[3] : 0.0f;
        b0 = StereoLanes::both (c[0] * a0Inverse);
        b1 = StereoLanes::both (c[1] * a0Inverse);
        b2 = StereoLanes::both (c[2] * a0Inverse);
        a1 = StereoLanes::both (c[4] * a0Inverse);
        a2 = StereoLanes::both (c[5] * a0Inverse);
    }

    void reset() noexcept { s1 = s2 = StereoLanes::both (0.0f); }

    StereoLanes process (StereoLanes x) noexcept
    {
        const auto y = (b0 * x) + s1;
        s1 = (b1 * x) - (a1 * y) + s2;
        s2 = (b2 * x) - (a2 * y);
        return y;
    }

private:
    StereoLanes b0 = StereoLanes::both (1.0f), b1 = StereoLanes::both (0.0f), b2 = StereoLanes::both (0.0f);
    StereoLanes a1 = StereoLanes::both (0.0f), a2 = StereoLanes::both (0.0f);
    StereoLanes s1 = StereoLanes::both (0.0f), s2 = StereoLanes::both (0.0f);
};
