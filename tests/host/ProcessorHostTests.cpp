// The built Corvalen.vst3 seen from outside, through JUCE's VST3 hosting.

#include "BusLayoutCases.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One row of the expected parameter list, with range and default in plain units. The skew is the
// exponent that turns a position in the range into the normalised value.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    double start, end, skew, defaultValue;
};

// Host order; bools as 0..1 ranges, "os" as its four choices.
const ExpectedParameter expectedParameters[] {
    { "knob13", "Input Gain", -48, 24, 1.8, 0 },
    { "knob14", "Output Gain", -48, 24, 1.8, 0 },
    { "knob15", "Dry/Wet", 0, 100, 1, 100 },
    { "knob1", "LBandFreq", 50, 200, 1, 50 },
    { "knob2", "MBandFreq", 100, 820, 1, 100 },
    { "knob3", "HBandFreq", 1000, 8000, 1, 1000 },
    { "knob4", "AirBandFreq", 8000, 16000, 1, 8000 },
    { "knob5", "LBandGain", -10, 10, 1, 0 },
    { "knob6", "MBandGain", -10, 10, 1, 0 },
    { "knob7", "HBandGain", -10, 10, 1, 0 },
    { "knob8", "AirBandGain", -10, 10, 1, 0 },
    { "knob9", "LBandQ", 0.2, 2, 1, 0.2 },
    { "knob10", "MBandQ", 0.2, 2, 1, 0.2 },
    { "knob11", "HBandQ", 0.2, 2, 1, 0.2 },
    { "knob12", "LoFreq Cut", 30, 80, 1, 30 },
    { "knob16", "Heat", 1, 2, 1, 1 },
    { "poweR power", "poweR  Power", 0, 1, 1, 1 },
    { "driveType power", "driveType Power", 0, 1, 1, 0 },
    { "prePost power", "prePost Power", 0, 1, 1, 1 },
    { "dswitcH power", "dswitcH Power", 0, 1, 1, 0 },
    { "lcutswitcH power", "lcutswitcH Power", 0, 1, 1, 0 },
    { "lswitcH power", "lswitcH Power", 0, 1, 1, 1 },
    { "mswitcH power", "mswitcH Power", 0, 1, 1, 1 },
    { "hswitcH power", "hswitcH Power", 0, 1, 1, 1 },
    { "aswitcH power", "aswitcH Power", 0, 1, 1, 1 },
    { "os", "OverSampling", 0, 3, 1, 0 },
};

// The linear position in the range raised to the skew. For Input Gain, 0 dB lies at (0 + 48) / 72
// = 0.667, and 0.667 to the power 1.8 is about 0.482. With a skew of 1 the position is the result.
double normalisedDefault (const ExpectedParameter& p)
{
    return std::pow ((p.defaultValue - p.start) / (p.end - p.start), p.skew);
}

/** The 31-based hash of the ID's characters with the top bit cleared. */
juce::uint32 vst3Id (const char* id)
{
    // Unsigned arithmetic lets long IDs wrap modulo 2^32 without undefined behaviour. For "os", 31
    // * 111 + 115 gives 3556.
    juce::uint32 hash = 0;
    for (auto* c = id; *c != 0; ++c)
        hash = 31u * hash + (juce::uint8) *c;
    // VST3 leaves plug-ins the parameter numbers up to 0x7fffffff, hence the cleared top bit.
    return hash & 0x7fffffffu;
}

// Records a failure but still returns null when loading fails, so callers must assert on the
// result before using it.
std::unique_ptr<juce::AudioPluginInstance> loadCorvalen()
{
    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// Only builds the path; the folder need not exist and is not created here.
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Veltrane/Presets/Corvalen");
}
} // namespace

TEST (HostedCorvalen, describesItselfAsAStereoEffectByVeltrane)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, HostedPlugin::scanPath (HostedPlugin::builtBundle()));
    // Must stop the test here, because the first description is dereferenced next.
    ASSERT_EQ (descriptions.size(), 1);

    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, "Corvalen");
    EXPECT_EQ (d.manufacturerName, "Veltrane");
    EXPECT_EQ (d.version, "3");
    EXPECT_EQ (d.category, "Fx");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
    EXPECT_EQ (d.pluginFormatName, "VST3");
}

/** A loaded instance and its host-side parameters: the 26 of Corvalen, then "Bypass". */
class HostedParameters : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running. The size check is what makes the
    // indices 0 to 26 valid in the tests below.
    void SetUp() override
    {
        plugin = loadCorvalen();
        ASSERT_NE (plugin, nullptr);
        ASSERT_EQ (plugin->getParameters().size(), 27);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (HostedParameters, showsTheTwentySixParametersThenBypassWithNamesAndDefaults)
{
    const auto& params = plugin->getParameters();

    // The table's order is the host's order, so a parameter inserted or moved in the plug-in makes
    // the rows from there on disagree. The current value is compared with the default too, as a
    // fresh instance has had nothing restored or changed.
    for (int i = 0; i < 26; ++i)
    {
        const auto& expected = expectedParameters[i];
        EXPECT_EQ (params[i]->getName (100), expected.name) << i;
        EXPECT_NEAR (params[i]->getDefaultValue(), normalisedDefault (expected), 1.0e-6) << expected.id;
        EXPECT_NEAR (params[i]->getValue(), normalisedDefault (expected), 1.0e-6) << expected.id;
    }

    EXPECT_EQ (params[26]->getName (100), "Bypass");
    EXPECT_EQ (params[26]->getValue(), 0.0f);
    EXPECT_NEAR (params[0]->getDefaultValue(), 0.482, 1.0e-3) << "0 dB sits below the middle of the gain knobs";
    EXPECT_EQ (params[25]->getNumSteps(), 4);
    EXPECT_EQ (params[25]->getCurrentValueAsText(), "off");
}

TEST_F (HostedParameters, numbersParametersByTheHashOfTheirIds)
{
    const auto& params = plugin->getParameters();

    for (int i = 0; i < 26; ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
        ASSERT_NE (hosted, nullptr);
        // The host reports the VST3 number as decimal text, so "os" appears as "3556" and not by
        // its name.
        EXPECT_EQ (hosted->getParameterID(), juce::String (vst3Id (expectedParameters[i].id))) << expectedParameters[i].id;
        EXPECT_EQ (HostedPlugin::findParameter (*plugin, expectedParameters[i].id), params[i]);
    }

    // Ties the helper above to JUCE's own string hash, so that a mistake in the helper is not
    // taken for one in the plug-in.
    EXPECT_EQ (vst3Id ("knob13"), (juce::uint32) juce::String ("knob13").hashCode() & 0x7fffffffu);
    auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[26]);
    ASSERT_NE (bypass, nullptr);
    // Bypass has a fixed number of its own, not a hash of its name: four ASCII characters packed
    // into one integer, 1652125811 in decimal.
    EXPECT_EQ (bypass->getParameterID(), juce::String (0x62797073)) << "'byps'";
}

TEST (HostedCorvalen, hasOneInputAndOneOutputAndAcceptsOnlyMatchingMonoOrStereo)
{
    auto plugin = loadCorvalen();
    ASSERT_NE (plugin, nullptr);
    // Bus layouts are negotiated while a VST3 plug-in is inactive, so it is released before the
    // checks and the switch below.
    plugin->releaseResources();

    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());

    for (const auto& c : busLayoutCases())
        EXPECT_EQ (plugin->checkBusesLayoutSupported (c.layout()), c.accepted) << c.description();

    // Relies on the first case being an accepted mono layout: after switching to it, one output
    // channel must remain. Reordering the cases can break this.
    EXPECT_TRUE (plugin->setBusesLayout (busLayoutCases().front().layout()));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 1);
}

TEST (HostedCorvalen, stateSavedRightAfterAChangeRestoresInAnotherInstance)
{
    // Normalised values that lie on each parameter's grid, so they come back exactly.
    const std::pair<const char*, float> changes[] {
        { "knob1", 0.5f }, { "knob15", 0.25f }, { "knob16", 1.0f }, { "poweR power", 0.0f },
        { "dswitcH power", 1.0f }, { "os", 1.0f },
    };

    // The changes listed above all differ from the defaults, so a restore that did nothing could
    // not pass. On knob1's range of 50 to 200, for example, 0.5 is 125 while the default is 0.0.
    auto first = loadCorvalen();
    ASSERT_NE (first, nullptr);

    for (const auto& [id, value] : changes)
    {
        auto* param = HostedPlugin::findParameter (*first, id);
        ASSERT_NE (param, nullptr) << id;
        param->setValueNotifyingHost (value);
    }

    // Saved at once: no message loop runs between the changes and the save.
    juce::MemoryBlock state;
    first->getStateInformation (state);

    auto second = loadCorvalen();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    for (const auto& [id, value] : changes)
        EXPECT_NEAR (HostedPlugin::findParameter (*second, id)->getValue(), value, 1.0e-6) << id;

    // The default of knob2 is the bottom of its range, 100 of 100 to 820, hence 0.0.
    EXPECT_NEAR (HostedPlugin::findParameter (*second, "knob2")->getValue(), 0.0f, 1.0e-6) << "untouched parameters keep their defaults";
}

TEST (HostedCorvalen, loadingWritesTheDefaultPresetWhenItIsMissing)
{
    // The folder has to go before the plug-in loads; otherwise a Default.rcp left by an earlier
    // run would satisfy the checks below.
    auto vendorFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Veltrane");
    vendorFolder.deleteRecursively();

    auto plugin = loadCorvalen();
    ASSERT_NE (plugin, nullptr);

    const auto defaultPreset = presetFolder().getChildFile ("Default.rcp");
    ASSERT_TRUE (defaultPreset.existsAsFile());

    juce::MemoryBlock bytes;
    defaultPreset.loadFileAsData (bytes);
    const auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    EXPECT_EQ (tree.getType().toString(), "Corvalen");
    EXPECT_EQ (tree["Current_Selected_Preset"], juce::var ("Default"));
    EXPECT_EQ (tree["Preset_Has_Been_Modified"], juce::var (false));
    // One child for each row of the parameter table. The host's 27th parameter, Bypass, is not
    // among them; the VST3 state carries it in the trailer.
    EXPECT_EQ (tree.getNumChildren(), 26);
}

TEST (HostedCorvalen, vst3StateIsThePluginStateFollowedByTheFrameworksTrailer)
{
    // Makes the load below write a new Default.rcp, which then serves as the reference for the
    // plug-in's part of the state.
    auto vendorFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Veltrane");
    vendorFolder.deleteRecursively();

    auto plugin = loadCorvalen();
    ASSERT_NE (plugin, nullptr);

    // The host keeps the component's VST3 state base64-encoded in its own XML.
    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    ASSERT_NE (xml, nullptr);
    auto* component = xml->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);
    juce::MemoryBlock vst3State;
    ASSERT_TRUE (vst3State.fromBase64Encoding (component->getAllSubText()));

    // A fresh instance's plug-in state is what it wrote as Default.rcp.
    juce::MemoryBlock pluginState;
    ASSERT_TRUE (presetFolder().getChildFile ("Default.rcp").loadFileAsData (pluginState));

    juce::MemoryOutputStream privateData;
    // Lengths are passed explicitly because the data contains zero bytes. This leading text counts
    // 16 bytes with its terminator, unlike the closing copy, which is 15 bytes without one.
    privateData.write ("JUCEPrivateData\0", 16);
    // The literal is split before "Bypass" because B is a hexadecimal digit and would otherwise be
    // read as part of the escape. The pieces add up to 2 + 7 + 3 + 1 = 13 bytes.
    privateData.write ("\x01\x01" "Bypass\0" "\x01\x01\x03" "\x00", 13);

    juce::MemoryOutputStream expected;
    expected << pluginState;
    expected.writeInt64 (0);
    expected << privateData.getMemoryBlock();
    // Counts the private data alone, 16 + 13 = 29 bytes, and leaves out the eight zero bytes
    // written before it. JUCE streams write the number little-endian.
    expected.writeInt64 ((juce::int64) privateData.getDataSize());
    expected.write ("JUCEPrivateData", 15);

    // An exact comparison: the plug-in's state followed by 8 + 29 + 8 + 15 = 60 bytes. A change in
    // the tree's order or in the trailer's format shows up here.
    EXPECT_EQ (vst3State, expected.getMemoryBlock());
}
