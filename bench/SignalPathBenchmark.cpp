// processBlock at 48 kHz stereo in 512-sample blocks with every stage on, for
// each oversampling factor, beside the bare per-frame work of the chain (drive,
// five biquads and the follower per channel) written as a tight loop, so the
// cost of the oversamplers, gains and framework calls above that floor shows.
//
// The framework's oversamplers alone are timed too, being most of the rest.
//
// Run: build/bench/corvalen_bench   (Release build)

#include "processor/DriveCurve.h"
#include "processor/EnvelopeFollower.h"
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

void setRateCounters (benchmark::State& state)
{
    const auto hostSamples = (double) state.iterations() * blockSize;
    // Time per host sample, and seconds of audio processed per second (the real-time factor).
    state.counters["per_host_sample"] = benchmark::Counter (hostSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (hostSamples / hostRate, benchmark::Counter::kIsRate);
}

std::vector<float> noise (int length, unsigned seed)
{
    std::vector<float> x ((size_t) length);

    for (auto& sample : x)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.5f * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }

    return x;
}

void processBlockEveryStageOn (benchmark::State& state)
{
    GuipluginAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();

    const std::pair<const char*, float> settings[] {
        { ParameterIds::oversampling, (float) state.range (0) },
        { ParameterIds::driveOn, 1.0f },
        { ParameterIds::prePost, 1.0f },
        { ParameterIds::driveType, 1.0f },
        { ParameterIds::heat, 1.5f },
        { ParameterIds::lowCutOn, 1.0f },
        { ParameterIds::lowOn, 1.0f },
        { ParameterIds::midOn, 1.0f },
        { ParameterIds::highOn, 1.0f },
        { ParameterIds::airOn, 1.0f },
        { ParameterIds::lowGain, 4.0f },
        { ParameterIds::midGain, -3.0f },
        { ParameterIds::highGain, 5.0f },
        { ParameterIds::airGain, 2.0f },
        { ParameterIds::dryWet, 70.0f },
    };

    for (const auto& [id, value] : settings)
    {
        auto* param = parameters.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    processor.setRateAndBufferSizeDetails (hostRate, blockSize);
    processor.prepareToPlay (hostRate, blockSize);

    const std::array<std::vector<float>, 2> input { noise (blockSize, 1), noise (blockSize, 2) };
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data(), blockSize);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setRateCounters (state);
    state.SetLabel (std::to_string (1 << state.range (0)) + "x");
}

/** Transposed direct form II, as the framework's filter computes it. */
struct Biquad
{
    float b0, b1, b2, a1, a2, s1 = 0.0f, s2 = 0.0f;

    float process (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

void bareChainPerFrame (benchmark::State& state)
{
    const auto factor = 1 << state.range (0);
    const auto rate = hostRate * factor;
    const auto frames = blockSize * factor;

    std::array<std::array<Biquad, 5>, 2> filters;
    const auto peak = juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (rate, 1000.0f, 0.7f, 1.5f);

    for (auto& channel : filters)
        for (auto& biquad : channel)
            biquad = { peak[0] / peak[3], peak[1] / peak[3], peak[2] / peak[3], peak[4] / peak[3], peak[5] / peak[3] };

    std::array<EnvelopeFollower, 2> followers { EnvelopeFollower ((float) rate), EnvelopeFollower ((float) rate) };
    std::array<std::vector<float>, 2> audio { noise (frames, 1), noise (frames, 2) };
    std::array<float, 2> meters {};

    for (auto _ : state)
    {
        for (int j = 0; j < frames; ++j)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto x = audio[(size_t) ch][(size_t) j];

                for (auto& biquad : filters[(size_t) ch])
                    x = biquad.process (x);

                x = DriveCurve::heated (x, 1.5f);
                meters[(size_t) ch] = followers[(size_t) ch].process (x);
                audio[(size_t) ch][(size_t) j] = x;
            }
        }

        benchmark::DoNotOptimize (audio[0].data());
        benchmark::DoNotOptimize (meters.data());
    }

    setRateCounters (state);
    state.SetLabel (std::to_string (factor) + "x, " + std::to_string (frames) + " frames per block");
}
/** The framework's oversamplers alone, as the block uses them: two upsamplers, one downsampler. */
void oversamplersAlone (benchmark::State& state)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    const auto stages = (size_t) state.range (0);
    Oversampling wet (numChannels, stages, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    Oversampling dry (numChannels, stages, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    wet.initProcessing (blockSize);
    dry.initProcessing (blockSize);

    const std::array<std::vector<float>, 2> input { noise (blockSize, 1), noise (blockSize, 2) };
    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data(), blockSize);

        juce::dsp::AudioBlock<float> block (buffer);
        auto up = wet.processSamplesUp (block);
        auto dryUp = dry.processSamplesUp (block);
        up.add (dryUp);
        wet.processSamplesDown (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setRateCounters (state);
    state.SetLabel (std::to_string (1 << stages) + "x");
}
} // namespace

BENCHMARK (processBlockEveryStageOn)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
BENCHMARK (bareChainPerFrame)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
BENCHMARK (oversamplersAlone)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The processor writes its "Default" preset under HOME: keep that out of the user's folder.
    char home[] = "/tmp/corvalen-bench-XXXXXX";

    if (mkdtemp (home) != nullptr)
        setenv ("HOME", home, 1);

    benchmark::Initialize (&argc, argv);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }

    benchmark::Shutdown();
    juce::File (home).deleteRecursively();
    return 0;
}
