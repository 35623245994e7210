// Crafted VST3 component states whose framework trailer lies about the size of
// its private data, restored into the built Corvalen.vst3 as a host restoring a
// shared project would. Without a bounds check the VST3 client reads outside the
// state before Corvalen's own code runs; run under AddressSanitizer to see the
// smaller overreads, which do not crash.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The trailer ends with the private-data size (little-endian, 8 bytes) and this text.
const juce::String trailerText ("JUCEPrivateData");
constexpr size_t trailerTextSize = 15;
constexpr size_t sizeFieldSize = 8;

using ParameterValues = std::vector<std::pair<const char*, float>>;

// Normalised values on each parameter's grid, none of them a default.
const ParameterValues savedValues { { "knob1", 0.5f }, { "knob15", 0.25f }, { "os", 1.0f } };
const ParameterValues valuesBefore { { "knob1", 0.2f }, { "knob15", 0.5f }, { "os", 1.0f / 3.0f } };

std::unique_ptr<juce::AudioPluginInstance> loadCorvalen()
{
    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

juce::AudioProcessorParameter& bypassOf (juce::AudioPluginInstance& plugin)
{
    return *plugin.getParameters().getLast();
}

void setValues (juce::AudioPluginInstance& plugin, const ParameterValues& values, bool bypassed)
{
    for (const auto& [id, value] : values)
        HostedPlugin::findParameter (plugin, id)->setValueNotifyingHost (value);

    bypassOf (plugin).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
}

std::vector<float> allValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;

    for (auto* param : plugin.getParameters())
        values.push_back (param->getValue());

    return values;
}

/** The VST3 component state, which the host keeps base64-encoded in its own XML. */
juce::MemoryBlock componentState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    juce::MemoryBlock state;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            state.fromBase64Encoding (component->getAllSubText());

    return state;
}

/** Hands these bytes to the plug-in's component exactly as they are. */
void restoreComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());

    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (hostState, bytes);
    plugin.setStateInformation (bytes.getData(), (int) bytes.getSize());
}

juce::uint64 sizeField (const juce::MemoryBlock& state)
{
    const auto* end = static_cast<const char*> (state.getData()) + state.getSize();
    return juce::ByteOrder::littleEndianInt64 (end - trailerTextSize - sizeFieldSize);
}

/** A state that is the saved state's private data alone, followed by the given size and the text. */
juce::MemoryBlock privateDataOnly (const juce::MemoryBlock& saved, juce::uint64 claimedSize)
{
    const auto privateSize = (size_t) sizeField (saved);
    const auto privateStart = saved.getSize() - trailerTextSize - sizeFieldSize - privateSize;

    juce::MemoryOutputStream out;
    out.write (static_cast<const char*> (saved.getData()) + privateStart, privateSize);
    out.writeInt64 ((juce::int64) claimedSize);
    out.write (trailerText.toRawUTF8(), trailerTextSize);
    return out.getMemoryBlock();
}

juce::MemoryBlock asSaved (const juce::MemoryBlock& saved)
{
    return saved;
}

/** The saved private data alone, claiming a size this many bytes above the one that fits. */
template <juce::uint64 excess>
juce::MemoryBlock claimingFittingSizePlus (const juce::MemoryBlock& saved)
{
    return privateDataOnly (saved, sizeField (saved) + excess);
}

/** The saved private data alone, claiming this size. */
template <juce::uint64 claimed>
juce::MemoryBlock claiming (const juce::MemoryBlock& saved)
{
    return privateDataOnly (saved, claimed);
}

enum class Outcome
{
    refused,        // nothing changes
    bypassRestored, // the private data is read; no plug-in state precedes it
    restored        // the plug-in's parameters and Bypass
};

struct HostileTrailer
{
    const char* name;
    juce::MemoryBlock (*makeState) (const juce::MemoryBlock& saved);
    Outcome outcome;
};

void PrintTo (const HostileTrailer& trailer, std::ostream* os)
{
    *os << trailer.name;
}

const HostileTrailer hostileTrailers[] {
    { "AsSaved", asSaved, Outcome::restored },
    { "LargestSizeThatFits", claimingFittingSizePlus<0>, Outcome::bypassRestored },
    { "OneByteMoreThanFits", claimingFittingSizePlus<1>, Outcome::refused },
    { "Size1000", claiming<1000>, Outcome::refused },
    { "Size2Pow20", claiming<(1ull << 20)>, Outcome::refused },
    { "Size2Pow30", claiming<(1ull << 30)>, Outcome::refused },
    { "Size2Pow63", claiming<(1ull << 63)>, Outcome::refused },
    { "SizeAllOnes", claiming<~0ull>, Outcome::refused },
};

/** One restore of a crafted state into a fresh instance whose values differ from the saved ones. */
class HostedHostileTrailer : public ::testing::TestWithParam<HostileTrailer>
{
protected:
    static void SetUpTestSuite()
    {
        auto source = loadCorvalen();
        ASSERT_NE (source, nullptr);
        setValues (*source, savedValues, true);
        saved = componentState (*source);
    }

    static juce::MemoryBlock saved;
};

juce::MemoryBlock HostedHostileTrailer::saved;
} // namespace

TEST_P (HostedHostileTrailer, isRefusedWhenItsSizeDoesNotFitAndRestoresOtherwise)
{
    const auto& trailer = GetParam();

    ASSERT_GT (saved.getSize(), trailerTextSize + sizeFieldSize);
    const auto* savedEnd = static_cast<const char*> (saved.getData()) + saved.getSize();
    ASSERT_EQ (juce::String (savedEnd - trailerTextSize, trailerTextSize), trailerText);

    auto plugin = loadCorvalen();
    ASSERT_NE (plugin, nullptr);
    setValues (*plugin, valuesBefore, false);
    const auto stateBefore = componentState (*plugin); // also hands the values over to the component
    const auto before = allValues (*plugin);

    restoreComponentState (*plugin, trailer.makeState (saved));

    const auto after = allValues (*plugin);

    if (trailer.outcome == Outcome::restored)
    {
        for (const auto& [id, value] : savedValues)
            EXPECT_NEAR (HostedPlugin::findParameter (*plugin, id)->getValue(), value, 1.0e-6) << id;
    }
    else
    {
        for (size_t i = 0; i + 1 < before.size(); ++i)
            EXPECT_EQ (after[i], before[i]) << plugin->getParameters()[(int) i]->getName (100);
    }

    if (trailer.outcome == Outcome::refused)
        EXPECT_EQ (componentState (*plugin), stateBefore) << "the next saved state";

    EXPECT_EQ (bypassOf (*plugin).getValue() > 0.5f, trailer.outcome != Outcome::refused) << "Bypass";
}

INSTANTIATE_TEST_SUITE_P (Trailers,
                          HostedHostileTrailer,
                          ::testing::ValuesIn (hostileTrailers),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
