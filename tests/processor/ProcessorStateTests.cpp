/*
 * Pins down how the processor saves and restores its state, then its fixed properties, bus layouts
 * and lifetime. Most state tests build a byte stream with StreamBytes or save one from a first
 * processor, restore it, and compare parameter values, the tree or a second save. Values go in
 * through the parameters and are read back as raw values, with no message loop in between.
 * freshStateBytes() is the expected save of an untouched processor and serves as the baseline for
 * several tests.
 */
#include "BusLayoutCases.h"
#include "HostileStates.h"
#include "StreamBytes.h"

#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
struct ParamDefault
{
    const char* id;
    float value;
};

// Ascending code-point order of the IDs, the order of the "PARAM" children.
const ParamDefault defaultsInIdOrder[] {
    { "aswitcH power", 1.0f }, { "driveType power", 0.0f }, { "dswitcH power", 0.0f },
    { "hswitcH power", 1.0f }, { "knob1", 50.0f }, { "knob10", 0.2f }, { "knob11", 0.2f },
    { "knob12", 30.0f }, { "knob13", 0.0f }, { "knob14", 0.0f }, { "knob15", 100.0f },
    { "knob16", 1.0f }, { "knob2", 100.0f }, { "knob3", 1000.0f }, { "knob4", 8000.0f },
    { "knob5", 0.0f }, { "knob6", 0.0f }, { "knob7", 0.0f }, { "knob8", 0.0f },
    { "knob9", 0.2f }, { "lcutswitcH power", 0.0f }, { "lswitcH power", 1.0f },
    { "mswitcH power", 1.0f }, { "os", 0.0f }, { "poweR power", 1.0f }, { "prePost power", 1.0f },
};

StreamBytes freshStateBytes()
{
    // The order of the calls is the stream's layout: type name, property count, name and value
    // pairs, child count, then the children in the same form. The 26 has to equal the length of
    // defaultsInIdOrder, because the loop writes one child per entry; a new parameter changes
    // both.
    StreamBytes b;
    b.text ("Corvalen").count (2)
        .text ("Current_Selected_Preset").stringValue ("Default")
        .text ("Preset_Has_Been_Modified").boolValue (false)
        .count (26);

    // The float defaults are widened to double here, so 0.2f is written as about 0.200000003 and
    // not as the double nearest 0.2. A table of doubles would give different bytes. The closing
    // zero says that a PARAM has no children of its own.
    for (const auto& p : defaultsInIdOrder)
        b.text ("PARAM").count (2)
            .text ("id").stringValue (p.id)
            .text ("value").doubleValue ((double) p.value)
            .count (0);

    return b;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// The ID has to belong to an existing parameter, since the returned pointer is dereferenced at
// once. The same holds for setValue().
float valueOf (GuipluginAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

void setValue (GuipluginAudioProcessor& processor, const char* id, float realValue)
{
    // The parameter is notified with a value from 0 to 1, so the real value goes through its range
    // first.
    auto* param = processor.getValueTreeState().getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (realValue));
}
} // namespace

TEST (ProcessorState, freshStateIsTheTreeStreamFormByteForByte)
{
    GuipluginAudioProcessor processor;
    const auto expected = freshStateBytes();

    // Starts as the example does: type, zero byte, 01 02 for two properties.
    ASSERT_GE (expected.size(), 11u);
    // The length is passed explicitly because the text contains a zero byte: 8 letters, the
    // terminator and 2 count bytes make 11.
    EXPECT_EQ (juce::MemoryBlock (expected.data(), 11), juce::MemoryBlock ("Corvalen\0\x01\x02", 11));

    EXPECT_EQ (stateOf (processor), expected.block());
}

TEST (ProcessorState, writingReplacesWhatTheBlockHeld)
{
    GuipluginAudioProcessor processor;
    // The block starts far larger than a saved state, so both appending to it and leaving old
    // bytes at its end would fail the comparison.
    juce::MemoryBlock block (100000, true);
    processor.getStateInformation (block);
    EXPECT_EQ (block, freshStateBytes().block());
}

TEST (ProcessorState, savedStateHoldsAParameterSetJustBefore)
{
    // No message loop runs between the change and the save, as when a host
    // saves right after automation: the saved value must be the new one.
    GuipluginAudioProcessor first;
    setValue (first, ParameterIds::lowFreq, 123.0f);
    setValue (first, ParameterIds::power, 0.0f);
    const auto saved = stateOf (first);

    GuipluginAudioProcessor second;
    restore (second, saved);
    EXPECT_EQ (valueOf (second, ParameterIds::lowFreq), 123.0f);
    EXPECT_EQ (valueOf (second, ParameterIds::power), 0.0f);
}

TEST (ProcessorState, stateRestoredInAnotherInstanceReproducesValuesAndPresetProperties)
{
    // The values mix negative and fractional numbers, switches and a choice index, so each kind of
    // parameter makes the round trip.
    const std::pair<const char*, float> changes[] {
        { ParameterIds::inputGain, -12.5f }, { ParameterIds::dryWet, 40.0f }, { ParameterIds::midQ, 1.234f },
        { ParameterIds::heat, 1.5f }, { ParameterIds::driveOn, 1.0f }, { ParameterIds::airOn, 0.0f },
        { ParameterIds::oversampling, 3.0f },
    };

    GuipluginAudioProcessor first;
    for (const auto& [id, value] : changes)
        setValue (first, id, value);

    first.getValueTreeState().state.setProperty ("Current_Selected_Preset", "Warm", nullptr);
    first.getValueTreeState().state.setProperty ("Preset_Has_Been_Modified", true, nullptr);
    const auto saved = stateOf (first);

    GuipluginAudioProcessor second;
    restore (second, saved);

    // Walks every parameter, not just the changed ones, so a value that lands on the wrong
    // parameter is noticed too. The cast result is used unchecked, which requires each parameter
    // to be a RangedAudioParameter.
    for (auto* param : first.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        EXPECT_EQ (valueOf (second, ranged->getParameterID().toRawUTF8()),
                   valueOf (first, ranged->getParameterID().toRawUTF8())) << ranged->getParameterID();
    }

    EXPECT_EQ (second.getValueTreeState().state["Current_Selected_Preset"], juce::var ("Warm"));
    EXPECT_EQ (second.getValueTreeState().state["Preset_Has_Been_Modified"], juce::var (true));
    // Saving again has to give the same bytes, which also covers the order of children and
    // properties that the checks above don't look at.
    EXPECT_EQ (stateOf (second), saved);
}

TEST (ProcessorState, bytesThatHoldNoTreeChangeNothing)
{
    GuipluginAudioProcessor processor;
    // Both a parameter and a tree property are moved off their defaults, so a reset to a fresh
    // state can't pass for an unchanged one.
    setValue (processor, ParameterIds::lowGain, 5.0f);
    processor.getValueTreeState().state.setProperty ("Current_Selected_Preset", "Kept", nullptr);
    const auto before = stateOf (processor);

    // Three inputs without a tree: no data at all, a valid pointer with length 0, and five bytes
    // whose leading zero ends the type name before it has begun.
    const std::uint8_t zeroFirst[] { 0, 'x', 0, 0, 0 };
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (zeroFirst, 0);
    processor.setStateInformation (zeroFirst, (int) sizeof (zeroFirst));

    EXPECT_EQ (stateOf (processor), before);
    EXPECT_EQ (valueOf (processor, ParameterIds::lowGain), 5.0f);
}

TEST (ProcessorState, restoredTreeReplacesTheStateAndMissingValuesReturnToDefaults)
{
    GuipluginAudioProcessor processor;
    // Starting from the top of each range, and with power off, makes the return to the default a
    // visible change. A value already at its default would prove nothing.
    for (auto* id : { ParameterIds::lowFreq, ParameterIds::midFreq, ParameterIds::highQ })
        setValue (processor, id, processor.getValueTreeState().getParameter (id)->getNormalisableRange().end);
    setValue (processor, ParameterIds::power, 0.0f);

    // No preset properties; one child without "value"; "knob2" and "poweR power" absent.
    const auto bytes = StreamBytes()
                           .text ("Corvalen").count (0).count (1)
                           .text ("PARAM").count (1).text ("id").stringValue ("knob1").count (0);
    restore (processor, bytes.block());

    EXPECT_EQ (valueOf (processor, ParameterIds::lowFreq), 50.0f);
    EXPECT_EQ (valueOf (processor, ParameterIds::midFreq), 100.0f);
    // Compared with a small rounding tolerance, unlike the whole numbers above, because 0.2 has no
    // exact binary form.
    EXPECT_FLOAT_EQ (valueOf (processor, ParameterIds::highQ), 0.2f);
    EXPECT_EQ (valueOf (processor, ParameterIds::power), 1.0f);

    const auto& state = processor.getValueTreeState().state;
    EXPECT_EQ (state.getNumProperties(), 0);
    EXPECT_FALSE (state.hasProperty ("Current_Selected_Preset"));
    // The stored child belongs to a parameter and is kept, so only the other 25 are added: 1 + 25
    // = 26. A count of 27 would mean that "knob1" had been added twice.
    EXPECT_EQ (state.getNumChildren(), 26) << "one child per parameter, the stored one first";
    EXPECT_EQ (state.getChild (0)["id"], juce::var ("knob1"));
}

TEST (ProcessorState, storedValuesOfOtherTypesAreAccepted)
{
    // The value field is a stream fragment holding one typed value without a name; it is spliced
    // in after the text "value" below.
    struct Case { const char* id; StreamBytes value; float expected; };
    const Case cases[] {
        { "knob1", StreamBytes().intValue (150), 150.0f },
        { "knob2", StreamBytes().int64Value (400), 400.0f },
        { "knob3", StreamBytes().stringValue ("2500"), 2500.0f },
        { "dswitcH power", StreamBytes().boolValue (true), 1.0f },
        { "os", StreamBytes().doubleValue (2.0), 2.0f },
    };

    StreamBytes bytes;
    // The child count comes from the table, so adding a case keeps the stream consistent.
    bytes.text ("Corvalen").count (0).count ((std::int64_t) std::size (cases));
    for (const auto& c : cases)
        bytes.text ("PARAM").count (2).text ("id").stringValue (c.id).text ("value").append (c.value).count (0);

    GuipluginAudioProcessor processor;
    restore (processor, bytes.block());

    // The text "2500" has to arrive as the number 2500 and the boolean true as 1.
    for (const auto& c : cases)
        EXPECT_EQ (valueOf (processor, c.id), c.expected) << c.id;
}

TEST (ProcessorState, treeOfAnotherTypeBecomesTheStateAndIsWrittenBack)
{
    // The root has a foreign type, one property and no children, so every parameter child in the
    // result must have been added on restore.
    const auto bytes = StreamBytes().text ("SomethingElse").count (1).text ("Current_Selected_Preset").stringValue ("X").count (0);

    GuipluginAudioProcessor processor;
    setValue (processor, ParameterIds::lowFreq, 150.0f);
    restore (processor, bytes.block());

    // The saved bytes are parsed with the framework's own reader, so the checks cover what was
    // written and not just the tree in memory.
    const auto written = stateOf (processor);
    const auto tree = juce::ValueTree::readFromData (written.getData(), written.getSize());
    EXPECT_EQ (tree.getType().toString(), "SomethingElse");
    EXPECT_EQ (tree["Current_Selected_Preset"], juce::var ("X"));
    EXPECT_EQ (tree.getNumChildren(), 26);
    // The 150 set before the restore is gone: the foreign tree held no value for this parameter,
    // so it went back to its default.
    EXPECT_EQ (valueOf (processor, ParameterIds::lowFreq), 50.0f);
}

TEST (ProcessorState, truncatedStateRestoresWhatWasReadAndDefaultsTheRest)
{
    GuipluginAudioProcessor first;
    setValue (first, ParameterIds::airOn, 0.0f);   // first child in ID order
    setValue (first, ParameterIds::prePost, 0.0f); // last child
    const auto saved = stateOf (first);

    GuipluginAudioProcessor second;
    // Moved off its default of 1 first, so that the 1 expected below can only come from the
    // restore.
    setValue (second, ParameterIds::prePost, 0.0f);
    // The last child ends with the name "value" (6 bytes), the typed double (11) and its child
    // count (1), 18 bytes in all. Cutting 20 therefore removes the whole stored value of prePost,
    // while the earlier children stay intact.
    restore (second, juce::MemoryBlock (saved.getData(), saved.getSize() - 20));

    EXPECT_EQ (valueOf (second, ParameterIds::airOn), 0.0f);
    EXPECT_EQ (valueOf (second, ParameterIds::prePost), 1.0f);
    EXPECT_EQ (second.getValueTreeState().state["Current_Selected_Preset"], juce::var ("Default"));
}

TEST (ProcessorState, hostileStateIsRestoredWithoutExhaustingTheHost)
{
    // A valid root claiming 2^31 - 1 children, then a property count of 2^31 - 1
    // in the first child: the framework's reader would reserve gigabytes and loop
    // for a very long time.
    const auto bytes = StreamBytes().text ("Corvalen").count (0).count (0x7fffffff)
                           .text ("PARAM").count (0x7fffffff);

    GuipluginAudioProcessor processor;
    setValue (processor, ParameterIds::lowFreq, 150.0f);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    restore (processor, bytes.block());
    // A wall-clock limit in milliseconds: generous for a stream this short, yet far below what
    // looping over the claimed counts would take.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);

    EXPECT_EQ (valueOf (processor, ParameterIds::lowFreq), 50.0f);
    // The one child that could be read carries no ID, so it matches no parameter and stays beside
    // the added ones: 1 + 26 = 27.
    EXPECT_EQ (processor.getValueTreeState().state.getNumChildren(), 27);
}

TEST (ProcessorState, hostileStatesRestoreQuicklyAndLeaveAWorkingProcessor)
{
    const auto fresh = freshStateBytes().block();

    for (const auto& c : HostileStates::cases())
    {
        // A new processor for each case keeps one case's leftovers out of the next.
        GuipluginAudioProcessor processor;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        restore (processor, c.bytes.block());
        // The save is inside the timed span, because a bloated tree could restore quickly and
        // still be slow to write.
        const auto next = stateOf (processor);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0) << c.what;

        // What was read, written back, beside the children the parameters add.
        EXPECT_LE (next.getSize(), 3 * c.bytes.size() + fresh.getSize()) << c.what;

        // A normal state must then replace everything the hostile one left, down to the exact
        // bytes.
        restore (processor, fresh);
        EXPECT_EQ (stateOf (processor), fresh) << c.what;
    }
}

TEST (ProcessorLifecycle, freshProcessorReportsItsFixedProperties)
{
    GuipluginAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Corvalen");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (7), "");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    // Asserted, not just expected, because bus 0 of each direction is dereferenced below.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());

    for (const auto& level : processor.meterLevels)
        EXPECT_EQ (level.load(), 0.0f);

    EXPECT_EQ (processor.oversamplingChoices, juce::StringArray ({ "off", "2x", "4x", "8x" }));
    EXPECT_EQ (GuipluginAudioProcessor::getPresetFolder(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Veltrane/Presets/Corvalen"));
}

TEST (ProcessorLifecycle, programCallsChangeNothing)
{
    GuipluginAudioProcessor processor;
    const auto before = stateOf (processor);
    // Index 3 lies outside the single program, and the current index has to stay 0.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (stateOf (processor), before);
}

TEST (ProcessorLifecycle, onlyMonoToMonoAndStereoToStereoAreAccepted)
{
    using Set = juce::AudioChannelSet;
    // The shared list is copied and extended with layouts where one side is disabled, which must
    // be refused in both directions.
    auto cases = busLayoutCases();
    cases.push_back ({ Set::disabled(), Set::stereo(), false });
    cases.push_back ({ Set::stereo(), Set::disabled(), false });

    GuipluginAudioProcessor processor;

    // The check only asks about a layout and doesn't apply it, so one processor can serve all
    // cases.
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (c.layout()), c.accepted) << c.description();
}

TEST (ProcessorLifecycle, unpreparedProcessorIsDestroyedWithoutTouchingTheDisk)
{
    auto folder = GuipluginAudioProcessor::getPresetFolder();
    auto processor = std::make_unique<GuipluginAudioProcessor>();
    // The listing is taken after construction, so whatever the constructor writes is already in it
    // and only the destructor is measured. If the preset file doesn't exist, both time readings
    // are the same zero time.
    const auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, true);
    const auto modified = folder.getChildFile ("Default.rcp").getLastModificationTime();

    processor.reset();
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true), files);
    EXPECT_EQ (folder.getChildFile ("Default.rcp").getLastModificationTime(), modified);
}

TEST (ProcessorLifecycle, editorIsCreatedOnTheProcessor)
{
    GuipluginAudioProcessor processor;
    // The caller owns the editor. Declared after the processor, it is destroyed first, while the
    // processor it refers to still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
}
