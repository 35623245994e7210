#pragma once

#include <cmath>

/** The two transfer curves of the drive stage ("Heat"), one call per sample and
    channel at the oversampled rate. heat is "knob16" (1 to 2).

    The mix of single and double precision is deliberate: it is part of the
    sound, so keep every cast where it is.
*/
namespace DriveCurve
{
/** 2/pi rounded to single precision. */
inline constexpr float twoOverPi = 0.63661975f;

/** "driveType power" on: (4/pi) atan (heat^2 x) / heat^2. Slope 4/pi at 0,
    tends to +-2/heat^2, so more Heat squashes harder.
*/
inline float heated (float x, float heat) noexcept
{
    const auto hh = heat * heat;
    const auto a = std::atan (x * hh) * twoOverPi;
    return (float) ((double) a / ((double) hh * 0.5));
}

/** "driveType power" off: (2/pi) (5/3) atan (x); Heat cancels out. Tends to +-5/3. */
inline float plain (float x, float heat) noexcept
{
    const auto a = std::atan (x);
    const auto h = (double) heat;
    const auto b = (float) ((double) a * (h + h) * (double) twoOverPi);
    return (float) ((double) b / (h * 1.2));
}

/** The curve selected by "driveType power". */
inline float apply (bool heatedType, float x, float heat) noexcept
{
    return heatedType ? heated (x, heat) : plain (x, heat);
}
} // namespace DriveCurve
