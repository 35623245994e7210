// processBlock at 48 kHz stereo in 512-sample blocks, with every stage on for
// each oversampling factor, the EQ alone and every stage off, beside the same
// chain written plainly with the same framework classes (PlainChain), so the
// ratio of the two shows in one run. The bare per-frame work of the chain
// (drive, five biquads and the follower per channel) as a tight loop and the
// framework's oversamplers alone are timed too.
//
// Run: bench/run.sh, or build/bench/corvalen_bench (Release build)

#include "BenchmarkCases.h"
#include "PlainChain.h"
#include "processor/DriveCurve.h"
#include "processor/EnvelopeFollower.h"
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace BenchmarkCases;

void applySettings (juce::AudioProcessorValueTreeState& parameters, const Settings& settings)
{
    for (const auto& [id, value] : settings)
    {
        auto* param = parameters.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }
}

/** Times processBlock of either implementation on the same input, block after block. */
template <typename Process>
void timeBlocks (benchmark::State& state, Process&& process)
{
    const std::array<std::vector<float>, 2> input { noise (blockSize, 1), noise (blockSize, 2) };
    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data(), blockSize);

        process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setRateCounters (state);
    state.SetLabel (std::to_string (1 << state.range (1)) + "x");
}

void corvalenProcessBlock (benchmark::State& state)
{
    GuipluginAudioProcessor processor;
    applySettings (processor.getValueTreeState(), settingsFor ((Configuration) state.range (0), (int) state.range (1)));
    processor.setRateAndBufferSizeDetails (hostRate, blockSize);
    processor.prepareToPlay (hostRate, blockSize);
    juce::MidiBuffer midi;

    timeBlocks (state, [&] (juce::AudioBuffer<float>& buffer)
                { processor.processBlock (buffer, midi); });
}

void plainProcessBlock (benchmark::State& state)
{
    // A processor only for its parameter tree, which the plain chain reads as the plug-in does.
    GuipluginAudioProcessor parameterSource;
    applySettings (parameterSource.getValueTreeState(), settingsFor ((Configuration) state.range (0), (int) state.range (1)));
    auto& tree = parameterSource.getValueTreeState();
    PlainChain plain ([&tree] (const char* id)
                      { return tree.getRawParameterValue (id); },
                      hostRate,
                      blockSize,
                      numChannels);

    timeBlocks (state, [&] (juce::AudioBuffer<float>& buffer)
                { plain.process (buffer); });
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

BENCHMARK (corvalenProcessBlock)->Apply (BenchmarkCases::configurations)->Unit (benchmark::kMicrosecond);
BENCHMARK (plainProcessBlock)->Apply (BenchmarkCases::configurations)->Unit (benchmark::kMicrosecond);
BENCHMARK (bareChainPerFrame)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
BENCHMARK (oversamplersAlone)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);

namespace
{
/** Processes a fixed number of blocks without timing, for instruction counts under
    callgrind (bench/run.sh): "--blocks corvalen|plain CONFIG STAGES COUNT".
*/
void runFixedBlocks (char** argv)
{
    const auto plain = std::string (argv[2]) == "plain";
    const auto settings = settingsFor ((Configuration) std::atoi (argv[3]), std::atoi (argv[4]));
    const auto count = std::atoi (argv[5]);

    GuipluginAudioProcessor processor;
    applySettings (processor.getValueTreeState(), settings);
    processor.setRateAndBufferSizeDetails (hostRate, blockSize);
    processor.prepareToPlay (hostRate, blockSize);
    auto& tree = processor.getValueTreeState();
    PlainChain plainChain ([&tree] (const char* id)
                           { return tree.getRawParameterValue (id); },
                           hostRate,
                           blockSize,
                           numChannels);

    const std::array<std::vector<float>, 2> input { noise (blockSize, 1), noise (blockSize, 2) };
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int n = 0; n < count; ++n)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data(), blockSize);

        if (plain)
            plainChain.process (buffer);
        else
            processor.processBlock (buffer, midi);
    }
}
} // namespace

int main (int argc, char** argv)
{
    // The processor writes its "Default" preset under HOME: keep that out of the user's folder.
    char home[] = "/tmp/corvalen-bench-XXXXXX";

    if (mkdtemp (home) != nullptr)
        setenv ("HOME", home, 1);

    if (argc == 6 && std::string (argv[1]) == "--blocks")
    {
        juce::ScopedJuceInitialiser_GUI juce;
        runFixedBlocks (argv);
        juce::File (home).deleteRecursively();
        return 0;
    }

    benchmark::Initialize (&argc, argv);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }

    benchmark::Shutdown();
    juce::File (home).deleteRecursively();
    return 0;
}
