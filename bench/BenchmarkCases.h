#pragma once

// The settings and signals both benchmark programs time the signal path with.

#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace BenchmarkCases
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

inline void setRateCounters (benchmark::State& state)
{
    const auto hostSamples = (double) state.iterations() * blockSize;
    // Time per host sample, and seconds of audio processed per second (the real-time factor).
    state.counters["per_host_sample"] = benchmark::Counter (hostSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (hostSamples / hostRate, benchmark::Counter::kIsRate);
}

inline std::vector<float> noise (int length, unsigned seed)
{
    std::vector<float> x ((size_t) length);

    for (auto& sample : x)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.5f * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }

    return x;
}

using Settings = std::vector<std::pair<const char*, float>>;

enum Configuration
{
    everyStageOn,
    eqAlone,
    everyStageOff
};

/** Every stage on: drive after the filters, heated curve, all four bands, low cut,
    mix 70 %. The EQ alone: the same with the drive off and mix 100 %. Every stage
    off: no drive, no band, no low cut, mix 100 % (what is left is the ramps, the
    mix, the meters and the oversamplers).
*/
inline Settings settingsFor (Configuration configuration, int stages)
{
    Settings settings {
        { ParameterIds::oversampling, (float) stages },
        { ParameterIds::driveOn, configuration == everyStageOn ? 1.0f : 0.0f },
        { ParameterIds::prePost, 1.0f },
        { ParameterIds::driveType, 1.0f },
        { ParameterIds::heat, 1.5f },
        { ParameterIds::lowGain, 4.0f },
        { ParameterIds::midGain, -3.0f },
        { ParameterIds::highGain, 5.0f },
        { ParameterIds::airGain, 2.0f },
        { ParameterIds::dryWet, configuration == everyStageOn ? 70.0f : 100.0f },
    };

    for (const auto* id : { ParameterIds::lowCutOn, ParameterIds::lowOn, ParameterIds::midOn, ParameterIds::highOn, ParameterIds::airOn })
        settings.push_back ({ id, configuration == everyStageOff ? 0.0f : 1.0f });

    return settings;
}

/** Arguments: configuration (0 every stage on, 1 the EQ alone, 2 every stage off), oversampling stages. */
inline void configurations (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "config", "os" });

    for (int stages = 0; stages <= 3; ++stages)
        b->Args ({ everyStageOn, stages });

    b->Args ({ eqAlone, 0 });
    b->Args ({ everyStageOff, 0 });
    b->Args ({ eqAlone, 3 });
    b->Args ({ everyStageOff, 3 });
}
} // namespace BenchmarkCases
