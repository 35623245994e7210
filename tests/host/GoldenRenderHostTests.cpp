// The built Corvalen.vst3's rendered audio compared bit for bit with a table of
// fingerprints recorded from an earlier build, so any change to the signal path's
// arithmetic (a reordered sum, a contracted multiply-add, another atan) shows.
//
// To record the table again after an intended change of the sound:
//   CORVALEN_RECORD_GOLDEN=1 build/tests/host/HostTests --gtest_filter='GoldenRender*'
// (with CORVALEN_GOLDEN_BUNDLE=path/Corvalen.vst3 to record from another build's bundle).

#include "BlockRender.h"
#include "HostedPlugin.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace
{
using Settings = std::vector<std::pair<const char*, float>>;

// One render to fingerprint. The start settings go in before the plug-in is prepared and the
// change settings between the two halves of the audio. The name is the key of the case's row in
// the recorded table, so it must be unique and hold no space, since the table is split at spaces.
struct GoldenCase
{
    std::string name;
    double rate;
    int channels;
    int block;
    Settings start, change;
    bool specialValues = false;
};

// Every stage engaged and each knob away from its default.
const Settings everyStageOn {
    { "dswitcH power", 1.0f }, { "lcutswitcH power", 1.0f }, { "lswitcH power", 1.0f }, { "mswitcH power", 1.0f }, { "hswitcH power", 1.0f }, { "aswitcH power", 1.0f }, { "knob12", 62.0f }, { "knob1", 120.0f }, { "knob9", 0.9f }, { "knob5", 6.0f }, { "knob2", 450.0f }, { "knob10", 1.4f }, { "knob6", -4.0f }, { "knob3", 3000.0f }, { "knob11", 0.6f }, { "knob7", 5.0f }, { "knob4", 12000.0f }, { "knob8", 3.0f }, { "knob16", 1.6f }, { "knob13", 4.0f }, { "knob14", -2.0f }, { "knob15", 70.0f }
};

// Moved halfway through, so every gain ramps and the coefficients change while playing.
const Settings automation {
    { "knob13", -3.0f }, { "knob14", 2.5f }, { "knob15", 35.0f }, { "knob3", 5200.0f }, { "knob16", 1.9f }, { "knob12", 41.0f }
};

// Sets the switches alone; whatever a case doesn't name stays as a freshly loaded instance has it.
const Settings everyStageOff {
    { "dswitcH power", 0.0f }, { "lcutswitcH power", 0.0f }, { "lswitcH power", 0.0f }, { "mswitcH power", 0.0f }, { "hswitcH power", 0.0f }, { "aswitcH power", 0.0f }
};

// Settings are applied in order, so an entry of b overrides an earlier one of a with the same id:
// everyStageOn joined with "dswitcH power" 0 sets that switch to 1, then to 0. Taking a by value
// leaves the shared constants as they are.
Settings joined (Settings a, const Settings& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;

    // 3 rates, 2 channel counts, 4 block sizes, 4 "os" values and two on/off choices make 384
    // cases; the loops below add 2 x 2 x 2 x 6 = 48, so the table holds 432 rows.
    for (auto rate : { 44100.0, 48000.0, 96000.0 })
        for (auto channels : { 1, 2 })
            for (auto block : { 1, 37, 512, 4096 })
                for (auto stages : { 0, 1, 2, 3 })
                    for (auto heated : { 0, 1 })
                        for (auto post : { 0, 1 })
                        {
                            // Each loop variable appears in the name, which keeps the names
                            // distinct. Changing this format orphans the rows already recorded.
                            const auto name = "os" + std::to_string (stages) + (heated ? "-heated" : "-plain") + (post ? "-post-" : "-pre-") + std::to_string ((int) rate) + (channels == 2 ? "-stereo" : "-mono") + "-b" + std::to_string (block);
                            cases.push_back ({ name, rate, channels, block,
                                               joined (everyStageOn, { { "os", (float) stages }, { "driveType power", (float) heated }, { "prePost power", (float) post } }),
                                               automation });
                        }

    // The mix at its ends and the stages switched off, where a shortcut would be tempting;
    // one input carries signed zeros, subnormals, huge values and an infinity.
    for (auto stages : { 0, 3 })
        for (auto channels : { 1, 2 })
            for (auto block : { 37, 512 })
            {
                // The rate is left out because these cases all run at 48000.
                const auto prefix = "os" + std::to_string (stages) + (channels == 2 ? "-stereo" : "-mono") + "-b" + std::to_string (block);
                const Settings factor { { "os", (float) stages } };
                const auto on = joined (everyStageOn, factor);
                const auto off = joined (everyStageOff, factor);
                const auto add = [&] (const char* name, Settings start, Settings change, bool specialValues)
                { cases.push_back ({ prefix + name, 48000.0, channels, block, std::move (start), std::move (change), specialValues }); };

                add ("-eq-alone", joined (on, { { "dswitcH power", 0.0f }, { "knob15", 100.0f } }), { { "knob7", -7.0f }, { "knob13", -5.0f } }, false);
                // Starts with knob15 at 0 and moves it to 20 for the second half, so leaving the
                // end of the range is rendered as well as sitting on it.
                add ("-all-dry", joined (on, { { "knob15", 0.0f } }), { { "knob15", 20.0f } }, false);
                add ("-every-stage-off", off, { { "knob14", -6.0f }, { "knob13", 7.0f } }, false);
                add ("-special-values-off", off, {}, true);
                add ("-special-values-drive", joined (off, { { "dswitcH power", 1.0f } }), {}, true);
                add ("-special-values-on", on, {}, true);
            }

    return cases;
}

// Counted in samples whatever the rate: about 102 ms at 44100 and 47 ms at 96000. It is no
// multiple of 37, 512 or 4096 (23, 404 and 404 samples are left over), so those block sizes don't
// divide a half evenly.
constexpr size_t halfLength = 4500;

// Depends on the channel and the flag alone, so cases at different rates get the same samples. The
// channels differ in noise seed and tone (97 Hz and 137 Hz), which lets swapped or merged channels
// show in the hash.
std::vector<float> inputFor (int channel, bool specialValues)
{
    auto x = SignalAnalysis::noise (2 * halfLength, 0.7f, (std::uint32_t) channel + 11);
    const auto tone = SignalAnalysis::sine (2 * halfLength, 97.0 + 40.0 * channel, 48000.0, 0.8f);

    for (size_t n = 0; n < x.size(); ++n)
        x[n] += tone[n];

    if (specialValues)
    {
        const float specials[] { -0.0f, 0.0f, 1.0e-40f, -1.0e-40f, 3.0e30f, -3.0e30f, -0.0f };

        // Every second run of 300 samples is replaced, each value held for 7 samples. On channel
        // 0, n = 300 gives 42 % 7 = 0, the first entry; channel 1 is one entry ahead.
        for (size_t n = 0; n < x.size(); ++n)
            if ((n / 300) % 2 == 1)
                x[n] = specials[(n / 7 + (size_t) channel) % std::size (specials)];

        // Index 8800 of 9000, late in the second half, so the other special values are fed in long
        // before the infinity.
        x[x.size() - 200] = std::numeric_limits<float>::infinity();
    }

    return x;
}

// Hashes the bits rather than the values, so 0.0 and -0.0 differ and a NaN can be compared. Bytes
// are taken by shifting, lowest first, whatever the machine's byte order; the multiplication is
// meant to wrap at 64 bits.
std::uint64_t fingerprint (const BlockRender::Channels& audio)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a

    for (const auto& channel : audio)
        for (auto sample : channel)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof bits);

            for (int byte = 0; byte < 4; ++byte)
                hash = (hash ^ ((bits >> (8 * byte)) & 0xffu)) * 1099511628211ull;
        }

    return hash;
}

void setParameter (juce::AudioPluginInstance& plugin, const char* id, float value)
{
    auto* param = HostedPlugin::findParameter (plugin, id);
    ASSERT_NE (param, nullptr) << id;

    // Discrete parameters take a step index, scaled to 0..1: with four steps, index 3 becomes 3 /
    // 3 = 1.0. The others take the value as the text a user would enter, so the plug-in's own
    // range mapping applies.
    if (param->isDiscrete())
        param->setValueNotifyingHost (value / (float) (param->getNumSteps() - 1));
    else
        param->setValueNotifyingHost (param->getValueForText (juce::String (value)));
}

/** The bundle this build made, or CORVALEN_GOLDEN_BUNDLE (an earlier build's, to record new cases from). */
juce::File bundle()
{
    const auto* path = std::getenv ("CORVALEN_GOLDEN_BUNDLE");
    return path != nullptr ? juce::File (path) : HostedPlugin::builtBundle();
}

// Loads a new instance for each case, so no filter or ramp state leaks from one fingerprint into
// another.
std::uint64_t render (const GoldenCase& c)
{
    juce::String error;
    auto plugin = HostedPlugin::load (bundle(), c.rate, c.block, error);

    if (plugin == nullptr)
    {
        ADD_FAILURE() << error;
        return 0;
    }

    const auto set = c.channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    EXPECT_TRUE (plugin->setBusesLayout (layout)) << c.name;

    for (const auto& [id, value] : c.start)
        setParameter (*plugin, id, value);

    plugin->prepareToPlay (c.rate, c.block);

    BlockRender::Channels audio;

    for (int ch = 0; ch < c.channels; ++ch)
        audio.push_back (inputFor (ch, c.specialValues));

    BlockRender::Channels halves[2];

    for (int half = 0; half < 2; ++half)
    {
        for (const auto& channel : audio)
            halves[half].emplace_back (channel.begin() + (long) (half * halfLength), channel.begin() + (long) ((half + 1) * halfLength));

        // Set between the two render calls without preparing again, so the plug-in meets the new
        // values with the first half's state still in it.
        if (half == 1)
            for (const auto& [id, value] : c.change)
                setParameter (*plugin, id, value);

        BlockRender::render (*plugin, halves[half], c.block);
    }

    // Joins the halves per channel before hashing, so the hash runs through all of channel 0, then
    // channel 1.
    for (int ch = 0; ch < c.channels; ++ch)
        halves[0][(size_t) ch].insert (halves[0][(size_t) ch].end(), halves[1][(size_t) ch].begin(), halves[1][(size_t) ch].end());

    plugin->releaseResources();
    return fingerprint (halves[0]);
}

juce::File goldenFile()
{
    return juce::File (CORVALEN_GOLDEN_RENDERS);
}

juce::String hex (std::uint64_t value)
{
    // Padding keeps leading zeros, so each hash is 16 digits wide: 0x1a becomes 000000000000001a.
    return juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 16);
}
} // namespace

TEST (GoldenRender, everySettingRendersBitForBitAsRecorded)
{
    const auto cases = goldenCases();

    // One instance held throughout keeps the bundle's module loaded between the cases.
    juce::String error;
    const auto keepLoaded = HostedPlugin::load (bundle(), 48000.0, 512, error);
    ASSERT_NE (keepLoaded, nullptr) << error;

    // Being set is what counts, whatever the value. This branch overwrites the table and skips the
    // comparison.
    if (std::getenv ("CORVALEN_RECORD_GOLDEN") != nullptr)
    {
        juce::String table ("# Case, then the FNV-1a 64 hash of the rendered float samples, channel by channel.\n");

        for (const auto& c : cases)
            table << juce::String (c.name) << " " << hex (render (c)) << "\n";

        ASSERT_TRUE (goldenFile().replaceWithText (table));
        GTEST_SKIP() << "recorded " << cases.size() << " cases in " << goldenFile().getFullPathName();
    }

    std::map<juce::String, juce::String> golden;
    juce::StringArray lines;
    goldenFile().readLines (lines);

    for (const auto& line : lines)
        if (line.isNotEmpty() && ! line.startsWith ("#"))
            golden[line.upToFirstOccurrenceOf (" ", false, false)] = line.fromLastOccurrenceOf (" ", false, false);

    // Equal sizes plus every case being found below mean that the names match one to one. A
    // missing or empty table stops here with size 0, as does a duplicate name, which the map folds
    // into one entry.
    ASSERT_EQ (golden.size(), cases.size()) << "the table in " << goldenFile().getFullPathName() << " does not match the cases";

    for (const auto& c : cases)
    {
        const auto found = golden.find (juce::String (c.name));
        ASSERT_NE (found, golden.end()) << c.name;
        // Doesn't stop at a mismatch, so one run lists every case that changed.
        EXPECT_EQ (hex (render (c)), found->second) << c.name;
    }
}
