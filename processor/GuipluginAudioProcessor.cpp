#include "processor/GuipluginAudioProcessor.h"

#include "editor/GuipluginAudioProcessorEditor.h"
#include "processor/BoundedValueTreeReader.h"
#include "processor/DriveCurve.h"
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
    lookUpRawParameters();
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
namespace
{
// The parameter tree's node of one parameter and the property holding its real value.
const juce::Identifier parameterNodeType { "PARAM" };
const juce::Identifier parameterValueProperty { "value" };
} // namespace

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

    if (! tree.isValid())
        return;

    // The parameters clamp every stored value to their ranges except NaN, which
    // would reach the audio as it is: it restores as a missing value does.
    for (auto child : tree)
        if (child.hasType (parameterNodeType) && std::isnan ((float) child[parameterValueProperty]))
            child.removeProperty (parameterValueProperty, nullptr);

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

namespace
{
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

constexpr double gainRampSeconds = 0.02;

// The coefficient makers turn unstable as a design frequency nears the Nyquist
// frequency of the filter's rate (infinite output from the air shelf at
// 16 kHz run at 22.05 kHz), so no filter is designed above 0.45 of its rate.
// From 44.1 kHz up, whatever the oversampling, nothing is ever clamped.
constexpr double maxDesignFrequencyRatio = 0.45;

// Above this oversampled rate single-precision coefficients cannot hold the low
// cut and the low bands any more: a 31 Hz low cut rounds to poles outside the
// unit circle from about 700 kHz (infinite output), and responses drift by
// decibels. There the bands run in double precision; at and below it, which
// covers every factor at 44.1 and 48 kHz, they run exactly as designed.
constexpr double maxSinglePrecisionRate = 384000.0;

float designFrequency (float frequency, double rate) noexcept
{
    return juce::jmin (frequency, (float) (maxDesignFrequencyRatio * rate));
}

bool isOn (const std::atomic<float>* value) noexcept
{
    return value->load() != 0.0f;
}

float decibelsToGain (const std::atomic<float>* decibels) noexcept
{
    return juce::Decibels::decibelsToGain (decibels->load());
}

// Copies freshly designed values into both filters' existing coefficient
// objects: the same numbers the allocating makers give, without allocating
// on the audio thread; the filters' states carry on.
void setCoefficients (juce::dsp::IIR::Filter<float>& left,
                      juce::dsp::IIR::Filter<float>& right,
                      const std::array<float, 6>& values) noexcept
{
    *left.coefficients = values;
    *right.coefficients = values;
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (int numChannels, int stages, int maxBlockSize)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) numChannels,
                                                                         (size_t) stages,
                                                                         juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                                         true,
                                                                         false);
    oversampler->initProcessing ((size_t) maxBlockSize);
    return oversampler;
}
} // namespace

void GuipluginAudioProcessor::lookUpRawParameters()
{
    auto raw = [this] (const char* id)
    { return valueTreeState->getRawParameterValue (id); };

    rawParameters.power = raw (ParameterIds::power);
    rawParameters.oversampling = raw (ParameterIds::oversampling);
    rawParameters.driveType = raw (ParameterIds::driveType);
    rawParameters.driveOn = raw (ParameterIds::driveOn);
    rawParameters.lowCutOn = raw (ParameterIds::lowCutOn);
    rawParameters.lowOn = raw (ParameterIds::lowOn);
    rawParameters.midOn = raw (ParameterIds::midOn);
    rawParameters.highOn = raw (ParameterIds::highOn);
    rawParameters.airOn = raw (ParameterIds::airOn);
    rawParameters.prePost = raw (ParameterIds::prePost);
    rawParameters.inputGain = raw (ParameterIds::inputGain);
    rawParameters.outputGain = raw (ParameterIds::outputGain);
    rawParameters.dryWet = raw (ParameterIds::dryWet);
    rawParameters.lowCutFreq = raw (ParameterIds::lowCutFreq);
    rawParameters.lowFreq = raw (ParameterIds::lowFreq);
    rawParameters.lowQ = raw (ParameterIds::lowQ);
    rawParameters.lowGain = raw (ParameterIds::lowGain);
    rawParameters.midFreq = raw (ParameterIds::midFreq);
    rawParameters.midQ = raw (ParameterIds::midQ);
    rawParameters.midGain = raw (ParameterIds::midGain);
    rawParameters.highFreq = raw (ParameterIds::highFreq);
    rawParameters.highQ = raw (ParameterIds::highQ);
    rawParameters.highGain = raw (ParameterIds::highGain);
    rawParameters.airFreq = raw (ParameterIds::airFreq);
    rawParameters.airGain = raw (ParameterIds::airGain);
    rawParameters.heat = raw (ParameterIds::heat);
}

int GuipluginAudioProcessor::getOversamplingChoice()
{
    return juce::roundToInt (rawParameters.oversampling->load());
}

void GuipluginAudioProcessor::resetFilters()
{
    for (auto* filter : { &lowPeakLeft, &lowPeakRight, &midPeakLeft, &midPeakRight, &highPeakLeft,
                          &highPeakRight, &lowCutLeft, &lowCutRight, &airShelfLeft, &airShelfRight })
        filter->reset();

    for (auto& channel : preciseBands)
        for (auto& band : channel)
            band.reset();
}

void GuipluginAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto stages = getOversamplingChoice();
    const auto maxBlockSize = juce::jmax (0, maximumExpectedSamplesPerBlock);
    const auto numChannels = getTotalNumOutputChannels();

    wetOversampler = makeOversampler (numChannels, stages, maxBlockSize);
    dryOversampler = makeOversampler (numChannels, stages, maxBlockSize);
    oversamplingIndex = stages;
    preparedBlockSize = maxBlockSize;

    setLatencySamples ((int) wetOversampler->getLatencyInSamples());

    resetFilters();

    inputGain.prepare ({ sampleRate, (juce::uint32) maxBlockSize, (juce::uint32) numChannels });
    inputGain.setRampDurationSeconds (gainRampSeconds);

    // The gains and followers take the oversampled rate in single precision.
    const auto factor = wetOversampler->getOversamplingFactor();
    const auto oversampledRate = (float) factor * (float) sampleRate;

    for (auto* gain : { &outputGain, &dryGain, &wetGain })
    {
        gain->prepare ({ (double) oversampledRate, (juce::uint32) (maxBlockSize * (int) factor), (juce::uint32) numChannels });
        gain->setRampDurationSeconds (gainRampSeconds);
    }

    if (leftFollower == nullptr)
    {
        leftFollower = std::make_unique<EnvelopeFollower> (oversampledRate);
        rightFollower = std::make_unique<EnvelopeFollower> (oversampledRate);
    }
    else
    {
        leftFollower->setSampleRate (oversampledRate);
        rightFollower->setSampleRate (oversampledRate);
    }
}

void GuipluginAudioProcessor::releaseResources()
{
    resetFilters();
}

void GuipluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    const auto& p = rawParameters;

    if (p.power->load() == 0.0f)
        return;

    // Rebuilding the oversamplers allocates; it happens here only when "os"
    // changed or the host sent a longer block than the last preparation allows.
    if (getOversamplingChoice() != oversamplingIndex || numSamples > preparedBlockSize)
        prepareToPlay (getSampleRate(), juce::jmax (getBlockSize(), numSamples));

    const auto heatedCurve = isOn (p.driveType);
    const auto driveOn = isOn (p.driveOn);
    const auto lowCutOn = isOn (p.lowCutOn);
    const auto lowOn = isOn (p.lowOn);
    const auto midOn = isOn (p.midOn);
    const auto highOn = isOn (p.highOn);
    const auto airOn = isOn (p.airOn);
    const auto driveAfterFilters = isOn (p.prePost);
    const auto preDrive = driveOn && ! driveAfterFilters;
    const auto postDrive = driveOn && driveAfterFilters;

    inputGain.setGainLinear (decibelsToGain (p.inputGain));
    outputGain.setGainLinear (decibelsToGain (p.outputGain));
    const auto wet = p.dryWet->load() / 100.0f;
    dryGain.setGainLinear (1.0f - wet);
    wetGain.setGainLinear (wet);

    const auto lowCutFreq = p.lowCutFreq->load();
    const auto lowFreq = p.lowFreq->load();
    const auto lowQ = p.lowQ->load();
    const auto lowGain = decibelsToGain (p.lowGain);
    const auto midFreq = p.midFreq->load();
    const auto midQ = p.midQ->load();
    const auto midGain = decibelsToGain (p.midGain);
    const auto highFreq = p.highFreq->load();
    const auto highQ = p.highQ->load();
    const auto highGain = decibelsToGain (p.highGain);
    const auto airFreq = p.airFreq->load();
    const auto airGain = decibelsToGain (p.airGain);
    const auto heat = p.heat->load();

    const auto rate = (double) wetOversampler->getOversamplingFactor() * getSampleRate();
    const auto precise = rate > maxSinglePrecisionRate;

    if (precise)
    {
        using DoubleCoefficients = juce::dsp::IIR::ArrayCoefficients<double>;
        const auto design = [rate] (float frequency)
        { return (double) designFrequency (frequency, rate); };
        const std::array<std::array<double, 6>, 5> bands {
            DoubleCoefficients::makeHighPass (rate, design (lowCutFreq)),
            DoubleCoefficients::makePeakFilter (rate, design (lowFreq), lowQ, lowGain),
            DoubleCoefficients::makePeakFilter (rate, design (midFreq), midQ, midGain),
            DoubleCoefficients::makePeakFilter (rate, design (highFreq), highQ, highGain),
            DoubleCoefficients::makeHighShelf (rate, design (airFreq), (double) 0.9f, airGain)
        };

        for (auto& channel : preciseBands)
            for (size_t band = 0; band < bands.size(); ++band)
                channel[band].setCoefficients (bands[band]);
    }
    else
    {
        setCoefficients (lowCutLeft, lowCutRight, ArrayCoefficients::makeHighPass (rate, designFrequency (lowCutFreq, rate)));
        setCoefficients (lowPeakLeft, lowPeakRight, ArrayCoefficients::makePeakFilter (rate, designFrequency (lowFreq, rate), lowQ, lowGain));
        setCoefficients (midPeakLeft, midPeakRight, ArrayCoefficients::makePeakFilter (rate, designFrequency (midFreq, rate), midQ, midGain));
        setCoefficients (highPeakLeft, highPeakRight, ArrayCoefficients::makePeakFilter (rate, designFrequency (highFreq, rate), highQ, highGain));
        setCoefficients (airShelfLeft, airShelfRight, ArrayCoefficients::makeHighShelf (rate, designFrequency (airFreq, rate), 0.9f, airGain));
    }

    juce::dsp::AudioBlock<float> block (buffer);
    inputGain.process (juce::dsp::ProcessContextReplacing<float> (block));

    auto up = wetOversampler->processSamplesUp (block);
    auto dryUp = dryOversampler->processSamplesUp (block);

    const auto stereo = numOutputs >= 2;
    auto* left = up.getChannelPointer (0);
    auto* right = stereo ? up.getChannelPointer (1) : nullptr;
    auto drive = [heatedCurve, heat] (float x)
    { return DriveCurve::apply (heatedCurve, x, heat); };

    // One channel's work per oversampled frame; the switches hold for the whole block.
    const bool bandOn[] { lowCutOn, lowOn, midOn, highOn, airOn };
    auto chain = [&] (float x, const auto& bands) noexcept
    {
        if (preDrive)
            x = drive (x);

        for (size_t band = 0; band < 5; ++band)
            if (bandOn[band])
                x = bands[band]->processSample (x);

        if (postDrive)
            x = drive (x);

        return x;
    };

    auto processFrames = [&] (const auto& leftBands, const auto& rightBands) noexcept
    {
        for (size_t frame = 0; frame < up.getNumSamples(); ++frame)
        {
            left[frame] = chain (left[frame], leftBands);
            meterLevels[6].store (leftFollower->process (left[frame]));

            if (stereo)
            {
                right[frame] = chain (right[frame], rightBands);
                meterLevels[8].store (rightFollower->process (right[frame]));
            }
        }
    };

    if (precise)
    {
        auto& [l, r] = preciseBands;
        processFrames (std::array { &l[0], &l[1], &l[2], &l[3], &l[4] },
                       std::array { &r[0], &r[1], &r[2], &r[3], &r[4] });
    }
    else
    {
        processFrames (std::array { &lowCutLeft, &lowPeakLeft, &midPeakLeft, &highPeakLeft, &airShelfLeft },
                       std::array { &lowCutRight, &lowPeakRight, &midPeakRight, &highPeakRight, &airShelfRight });
    }

    dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryUp));
    wetGain.process (juce::dsp::ProcessContextReplacing<float> (up));
    up.add (dryUp);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (up));

    wetOversampler->processSamplesDown (block);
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
