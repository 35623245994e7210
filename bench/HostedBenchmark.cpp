// processBlock of the built Corvalen.vst3 loaded through JUCE's VST3 hosting, as a
// DAW runs it, beside the plain chain (PlainChain) in the same host and run, for
// the configurations of corvalen_bench. CORVALEN_BASELINE_BUNDLE may name another
// Corvalen.vst3 (an earlier build) to time in the same run too.
//
// Run: bench/run.sh, or build/bench/corvalen_host_bench (Release build)

#include "BenchmarkCases.h"
#include "HostedPlugin.h"
#include "PlainChain.h"

#include <cstdlib>
#include <map>
#include <string>

namespace
{
using namespace BenchmarkCases;

/** Every parameter the plain chain reads, at its default, then the case's settings. */
std::map<std::string, std::atomic<float>> plainParameters (const Settings& settings)
{
    using namespace ParameterIds;
    const std::pair<const char*, float> defaults[] {
        { oversampling, 0.0f }, { driveType, 0.0f }, { driveOn, 0.0f }, { prePost, 1.0f }, { lowCutOn, 0.0f }, { lowOn, 1.0f }, { midOn, 1.0f }, { highOn, 1.0f }, { airOn, 1.0f }, { inputGain, 0.0f }, { outputGain, 0.0f }, { dryWet, 100.0f }, { lowCutFreq, 30.0f }, { lowFreq, 50.0f }, { lowQ, 0.2f }, { lowGain, 0.0f }, { midFreq, 100.0f }, { midQ, 0.2f }, { midGain, 0.0f }, { highFreq, 1000.0f }, { highQ, 0.2f }, { highGain, 0.0f }, { airFreq, 8000.0f }, { airGain, 0.0f }, { heat, 1.0f }
    };

    std::map<std::string, std::atomic<float>> values;

    for (const auto& [id, value] : defaults)
        values[id].store (value);

    for (const auto& [id, value] : settings)
        values[id].store (value);

    return values;
}

void setHosted (juce::AudioPluginInstance& plugin, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        if (auto* param = HostedPlugin::findParameter (plugin, id))
            param->setValueNotifyingHost (param->isDiscrete() ? value / (float) (param->getNumSteps() - 1)
                                                              : param->getValueForText (juce::String (value)));
}

template <typename Process>
void timeBlocks (benchmark::State& state, Process&& process)
{
    const std::array<std::vector<float>, 2> input { noise (blockSize, 1), noise (blockSize, 2) };
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    // A few blocks first: hosted parameter changes arrive with the first ones.
    for (int n = 0; n < 8; ++n)
        process (buffer, midi);

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data(), blockSize);

        process (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setRateCounters (state);
    state.SetLabel (std::to_string (1 << state.range (1)) + "x");
}

void timeBundle (benchmark::State& state, const juce::File& bundle)
{
    juce::String error;
    auto plugin = HostedPlugin::load (bundle, hostRate, blockSize, error);

    if (plugin == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    setHosted (*plugin, settingsFor ((Configuration) state.range (0), (int) state.range (1)));
    plugin->prepareToPlay (hostRate, blockSize);

    timeBlocks (state, [&] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
                { plugin->processBlock (buffer, midi); });

    plugin->releaseResources();
}

void hostedCorvalen (benchmark::State& state)
{
    timeBundle (state, HostedPlugin::builtBundle());
}

void hostedBaseline (benchmark::State& state)
{
    timeBundle (state, juce::File (std::getenv ("CORVALEN_BASELINE_BUNDLE")));
}

void hostedPlain (benchmark::State& state)
{
    auto values = plainParameters (settingsFor ((Configuration) state.range (0), (int) state.range (1)));
    PlainChain plain ([&values] (const char* id)
                      { return &values.at (id); },
                      hostRate,
                      blockSize,
                      numChannels);

    timeBlocks (state, [&] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
                { plain.process (buffer); });
}
} // namespace

int main (int argc, char** argv)
{
    // The plug-in writes its "Default" preset under HOME: keep that out of the user's folder.
    char home[] = "/tmp/corvalen-bench-XXXXXX";

    if (mkdtemp (home) != nullptr)
        setenv ("HOME", home, 1);

    benchmark::RegisterBenchmark ("hostedCorvalen", hostedCorvalen)->Apply (configurations)->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("hostedPlain", hostedPlain)->Apply (configurations)->Unit (benchmark::kMicrosecond);

    if (std::getenv ("CORVALEN_BASELINE_BUNDLE") != nullptr)
        benchmark::RegisterBenchmark ("hostedBaseline", hostedBaseline)->Apply (configurations)->Unit (benchmark::kMicrosecond);

    benchmark::Initialize (&argc, argv);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }

    benchmark::Shutdown();
    juce::File (home).deleteRecursively();
    return 0;
}
