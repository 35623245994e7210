/*
 * Renders generated sines and noise through the built plugin and judges the result from outside,
 * by comparing samples, measured delay and fitted sine amplitude. Every test makes its own rig,
 * sets parameters by string id and then renders, so settings and audio history carry over between
 * renders on one rig. The order of set and render calls is therefore part of each test.
 */
#include "BlockRender.h"
#include "HostedPlugin.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

using namespace SignalAnalysis;

namespace
{
/** The built Corvalen.vst3 loaded as a DAW loads it, rendering block by block. */
struct HostedRig
{
    explicit HostedRig (double rate = 48000.0, int block = 512)
        : sampleRate (rate)
        , blockSize (block)
    {
        juce::String error;
        // A constructor cannot use a fatal assertion, so a failed load is only recorded here and
        // leaves plugin null. Each test must check plugin before calling set or render, which
        // dereference it.
        plugin = HostedPlugin::load (HostedPlugin::builtBundle(), sampleRate, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;

        // Activation, as a host does before it sends audio.
        if (plugin != nullptr)
            plugin->prepareToPlay (sampleRate, blockSize);
    }

    /** Real values for floats, 0/1 for switches, the choice index for "os". */
    void set (const char* id, float value)
    {
        auto* param = HostedPlugin::findParameter (*plugin, id);
        // This returns from set alone; the calling test carries on with the parameter unchanged.
        ASSERT_NE (param, nullptr) << id;

        // Hosts pass values normalised to 0..1. A discrete value is an index divided by the last
        // index, so index 2 of four steps becomes 2/3. Other values go through the parameter's own
        // text conversion, which applies its range.
        if (param->isDiscrete())
            param->setValueNotifyingHost (value / (float) (param->getNumSteps() - 1));
        else
            param->setValueNotifyingHost (param->getValueForText (juce::String (value)));
    }

    // The audio is replaced in place, so callers that need the input afterwards keep a copy.
    void render (std::vector<std::vector<float>>& audio)
    {
        BlockRender::render (*plugin, audio, blockSize);

        // Latency changes reach the host through the message loop.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    std::vector<float> renderMono (const std::vector<float>& input)
    {
        std::vector<std::vector<float>> audio (2, input);
        render (audio);
        return audio.front();
    }

    void setFlat()
    {
        for (auto* id : { "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power", "lcutswitcH power", "dswitcH power" })
            set (id, 0.0f);
    }

    double sampleRate;
    int blockSize;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

TEST (HostedSignalPath, powerOffPassesAudioThroughBitExact)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr);

    for (auto [id, value] : { std::pair { "dswitcH power", 1.0f }, { "knob16", 2.0f }, { "knob7", 10.0f }, { "lcutswitcH power", 1.0f }, { "os", 3.0f }, { "knob15", 40.0f }, { "poweR power", 0.0f } })
        rig.set (id, value);

    const std::vector<std::vector<float>> input { noise (24000, 0.9f, 3), noise (24000, 0.9f, 4) };
    auto output = input;
    rig.render (output);
    // Exact equality also rules out any delay, even though an oversampling choice is set.
    EXPECT_EQ (output, input);

    // The same settings must be audible with the power on, or the check above would prove nothing.
    rig.set ("poweR power", 1.0f);
    output = input;
    rig.render (output);
    EXPECT_NE (output, input) << "with the power on the same settings change the sound";
}

TEST (HostedSignalPath, hostSeesTheLatencyOfEachOversamplingFactorAsItIsMeasured)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr);
    rig.setFlat();
    int previous = -1;

    for (auto stages : { 0, 1, 2, 3, 0 })
    {
        rig.set ("os", (float) stages);
        rig.renderMono (std::vector<float> (512, 0.0f)); // the os change takes effect here

        // One period is 240 samples, so the measured half from 24000 to 48000 holds 100 whole
        // periods and leaves out the start.
        const auto input = sine (48000, 200.0, 48000.0, 0.5f);
        const auto output = rig.renderMono (input);
        const auto measured = delayAt (input, output, 24000, 48000, 200.0, 48000.0);

        EXPECT_EQ (rig.plugin->getLatencySamples(), (int) measured) << stages << ": measured " << measured;

        // From 1 to 3 the latency may not fall below that of the step before, and must be at least
        // one sample. The final 0 checks that it returns to zero.
        if (stages == 0)
            EXPECT_EQ (rig.plugin->getLatencySamples(), 0);
        else
            EXPECT_GE (rig.plugin->getLatencySamples(), juce::jmax (1, previous)) << stages;

        previous = rig.plugin->getLatencySamples();
    }
}

TEST (HostedSignalPath, highBandBoostsItsCentreByItsGainAndLeavesDistantFrequencies)
{
    struct Probe
    {
        double frequency, expectedDb, toleranceDb;
    };

    for (auto stages : { 0, 2 })
    {
        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr);
        rig.setFlat();

        for (auto [id, value] : { std::pair { "hswitcH power", 1.0f }, { "knob3", 4000.0f }, { "knob7", 10.0f }, { "knob11", 1.0f }, { "os", (float) stages } })
            rig.set (id, value);

        for (const auto& probe : { Probe { 4000.0, 10.0, 0.02 }, Probe { 100.0, 0.0, 0.05 } })
        {
            const auto output = rig.renderMono (sine (28800, probe.frequency, 48000.0, 0.25f));
            // The first 14400 samples are left to settle. The rest holds 1200 periods at 4000 Hz
            // or 30 at 100 Hz, and a 10 dB boost lifts 0.25 to about 0.79.
            const auto gain = fitSinusoid (output, 14400, 28800, probe.frequency, 48000.0).amplitude / 0.25;

            EXPECT_NEAR (toDecibels (gain), probe.expectedDb, probe.toleranceDb) << probe.frequency << " Hz, " << (1 << stages) << "x";
        }
    }
}
