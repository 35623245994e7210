#include "processor/GuipluginAudioProcessor.h"

#include "editor/GuipluginAudioProcessorEditor.h"
#include "processor/BoundedValueTreeReader.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorPresetManager.h"

#include <cmath>

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// Starting coefficients only give each filter its second-order form: every
// block replaces them before any audio is filtered.
constexpr double startingRate = 44100.0;

auto flatPeak() { return Coefficients::makePeakFilter (startingRate, 20.0f, 1.0f, 1.0f); }
auto startingHighPass() { return Coefficients::makeHighPass (startingRate, 20.0f); }
auto flatShelf() { return Coefficients::makeHighShelf (startingRate, 12000.0f, 1.0f, 1.0f); }

struct FloatParameterSpec
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
};

constexpr FloatParameterSpec floatParameters[] {
    { ParameterIds::inputGain,  "Input Gain",  "Knob13", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f },
    { ParameterIds::outputGain, "Output Gain", "Knob14", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f },
    { ParameterIds::dryWet,     "Dry/Wet",     "Knob15", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f },
    { ParameterIds::lowFreq,    "LBandFreq",   "Knob1", 50.0f, 200.0f, 1.0f, 1.0f, 50.0f },
    { ParameterIds::midFreq,    "MBandFreq",   "Knob2", 100.0f, 820.0f, 1.0f, 1.0f, 100.0f },
    { ParameterIds::highFreq,   "HBandFreq",   "Knob3", 1000.0f, 8000.0f, 1.0f, 1.0f, 1000.0f },
    { ParameterIds::airFreq,    "AirBandFreq", "Knob4", 8000.0f, 16000.0f, 1.0f, 1.0f, 8000.0f },
    { ParameterIds::lowGain,    "LBandGain",   "Knob5", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f },
    { ParameterIds::midGain,    "MBandGain",   "Knob6", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f },
    { ParameterIds::highGain,   "HBandGain",   "Knob7", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f },
    { ParameterIds::airGain,    "AirBandGain", "Knob8", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f },
    { ParameterIds::lowQ,       "LBandQ",      "Knob9", 0.2f, 2.0f, 0.001f, 1.0f, 0.2f },
    { ParameterIds::midQ,       "MBandQ",      "Knob10", 0.2f, 2.0f, 0.001f, 1.0f, 0.2f },
    { ParameterIds::highQ,      "HBandQ",      "Knob11", 0.2f, 2.0f, 0.001f, 1.0f, 0.2f },
    { ParameterIds::lowCutFreq, "LoFreq Cut",  "Knob12", 30.0f, 80.0f, 1.0f, 1.0f, 30.0f },
    { ParameterIds::heat,       "Heat",        "Knob16", 1.0f, 2.0f, 0.01f, 1.0f, 1.0f },
};

struct BoolParameterSpec
{
    const char* id;
    const char* name;
    bool defaultValue;
};

constexpr BoolParameterSpec boolParameters[] {
    { ParameterIds::power,     "poweR  Power",     true },
    { ParameterIds::driveType, "driveType Power",  false },
    { ParameterIds::prePost,   "prePost Power",    true },
    { ParameterIds::driveOn,   "dswitcH Power",    false },
    { ParameterIds::lowCutOn,  "lcutswitcH Power", false },
    { ParameterIds::lowOn,     "lswitcH Power",    true },
    { ParameterIds::midOn,     "mswitcH Power",    true },
    { ParameterIds::highOn,    "hswitcH Power",    true },
    { ParameterIds::airOn,     "aswitcH Power",    true },
};
} // namespace

GuipluginAudioProcessor::GuipluginAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      lowPeakLeft (flatPeak()), lowPeakRight (flatPeak()),
      midPeakLeft (flatPeak()), midPeakRight (flatPeak()),
      highPeakLeft (flatPeak()), highPeakRight (flatPeak()),
      lowCutLeft (startingHighPass()), lowCutRight (startingHighPass()),
      airShelfLeft (flatShelf()), airShelfRight (flatShelf())
{
    for (auto& level : meterLevels)
        level.store (0.0f);

    oversamplingChoices.addArray ({ "off", "2x", "4x", "8x" });

    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Corvalen", createParameterLayout());
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *valueTreeState, getPresetFolder(), ".rcp");
}

GuipluginAudioProcessor::~GuipluginAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout GuipluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& p : floatParameters)
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { p.id, 0 },
                                                                 p.name,
                                                                 juce::NormalisableRange<float> (p.start, p.end, p.interval, p.skew, false),
                                                                 p.defaultValue,
                                                                 p.label,
                                                                 juce::AudioProcessorParameter::genericParameter,
                                                                 nullptr,
                                                                 nullptr));

    // A bool parameter's label is its name.
    for (const auto& p : boolParameters)
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { p.id, 0 },
                                                                p.name,
                                                                p.defaultValue,
                                                                p.name,
                                                                nullptr,
                                                                nullptr));

    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParameterIds::oversampling, 0 },
                                                              "OverSampling",
                                                              oversamplingChoices,
                                                              0,
                                                              "Oversampling Factor",
                                                              nullptr,
                                                              nullptr));
    return layout;
}

juce::File GuipluginAudioProcessor::getPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Veltrane/Presets/Corvalen/");
}

const juce::String GuipluginAudioProcessor::getName() const { return "Corvalen"; }

bool GuipluginAudioProcessor::acceptsMidi() const { return false; }
bool GuipluginAudioProcessor::producesMidi() const { return false; }
bool GuipluginAudioProcessor::isMidiEffect() const { return false; }
double GuipluginAudioProcessor::getTailLengthSeconds() const { return 0.0; }

int GuipluginAudioProcessor::getNumPrograms() { return 1; }
int GuipluginAudioProcessor::getCurrentProgram() { return 0; }
void GuipluginAudioProcessor::setCurrentProgram (int) {}
const juce::String GuipluginAudioProcessor::getProgramName (int) { return {}; }
void GuipluginAudioProcessor::changeProgramName (int, const juce::String&) {}

bool GuipluginAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* GuipluginAudioProcessor::createEditor()
{
    return new GuipluginAudioProcessorEditor (*this);
}

//==============================================================================
void GuipluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState flushes parameter changes the tree's timer has not copied yet,
    // so a host that saves right after a change gets the value it just set.
    juce::MemoryOutputStream stream (destData, false);
    valueTreeState->copyState().writeToStream (stream);
}

void GuipluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Host states and preset files may be damaged or hostile: read them with a
    // reader that cannot be made to exhaust memory, time or the stack.
    auto tree = BoundedValueTreeReader::read (data, (size_t) juce::jmax (0, sizeInBytes));

    if (tree.isValid())
        valueTreeState->replaceState (tree);
}

//==============================================================================
bool GuipluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void GuipluginAudioProcessor::prepareToPlay (double, int)
{
    // The signal path is not wired yet: audio passes through unchanged.
}

void GuipluginAudioProcessor::releaseResources()
{
}

void GuipluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

float GuipluginAudioProcessor::polynomialCurve (double x)
{
    auto y = 0.3941142 * x + 0.000265126;
    y += 1.47376 * x * x;
    y += std::pow (x, 3.0) * -2.784559;
    y += std::pow (x, 4.0) * 3.744436;
    y += std::pow (x, 5.0) * -1.828593;
    return juce::jlimit (0.0f, 1.0f, (float) y);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new GuipluginAudioProcessor();
}
