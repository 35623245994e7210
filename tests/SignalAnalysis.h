#pragma once

// Small measurements on rendered audio, shared by the unit and host-side tests.

#include <cmath>
#include <cstdint>
#include <vector>

namespace SignalAnalysis
{
inline constexpr double pi = 3.14159265358979323846;

struct Sinusoid
{
    double amplitude = 0.0;
    double phase = 0.0; // radians, of cos (w n + phase)
};

/** Least-squares fit of a cos (w n) + b sin (w n) over samples [start, end). */
inline Sinusoid fitSinusoid (const std::vector<float>& x, std::size_t start, std::size_t end, double frequency, double rate)
{
    const auto w = 2.0 * pi * frequency / rate;
    double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;

    for (auto n = start; n < end; ++n)
    {
        const auto c = std::cos (w * (double) n);
        const auto s = std::sin (w * (double) n);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        xc += x[n] * c;
        xs += x[n] * s;
    }

    const auto det = cc * ss - cs * cs;
    const auto a = (xc * ss - xs * cs) / det;
    const auto b = (xs * cc - xc * cs) / det;
    return { std::hypot (a, b), std::atan2 (-b, a) };
}

/** Delay in samples of out relative to in at one frequency, folded into [0, one period). */
inline double delayAt (const std::vector<float>& in, const std::vector<float>& out, std::size_t start, std::size_t end, double frequency, double rate)
{
    const auto w = 2.0 * pi * frequency / rate;
    auto lag = fitSinusoid (in, start, end, frequency, rate).phase - fitSinusoid (out, start, end, frequency, rate).phase;
    lag = std::fmod (lag, 2.0 * pi);

    if (lag < 0)
        lag += 2.0 * pi;

    return lag / w;
}

inline double toDecibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

inline std::vector<float> sine (std::size_t length, double frequency, double rate, float amplitude = 1.0f)
{
    std::vector<float> x (length);

    for (std::size_t n = 0; n < length; ++n)
        x[n] = amplitude * (float) std::sin (2.0 * pi * frequency * (double) n / rate);

    return x;
}

/** Uniform white noise in [-amplitude, amplitude], reproducible from the seed. */
inline std::vector<float> noise (std::size_t length, float amplitude = 1.0f, std::uint32_t seed = 1)
{
    std::vector<float> x (length);

    for (auto& sample : x)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }

    return x;
}

inline float peakOf (const std::vector<float>& x, std::size_t start = 0)
{
    float peak = 0.0f;

    for (auto n = start; n < x.size(); ++n)
        peak = std::fmax (peak, std::fabs (x[n]));

    return peak;
}

inline bool allFinite (const std::vector<float>& x)
{
    for (auto sample : x)
        if (! std::isfinite (sample))
            return false;

    return true;
}
} // namespace SignalAnalysis
