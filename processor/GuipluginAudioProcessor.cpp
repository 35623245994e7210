#include "processor/GuipluginAudioProcessor.h"

#include "editor/GuipluginAudioProcessorEditor.h"
#include "processor/BoundedValueTreeReader.h"
#include "processor/DriveCurve.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorPresetManager.h"

#include <cmath>

namespace
{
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
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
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

/** The drive over a whole channel, sample by sample: a loop of its own, so the
    audio loop keeps its SIMD states in registers instead of saving them around
    every std::atan call.
*/
void drive (const float* in, float* out, size_t numSamples, bool heatedCurve, float heat) noexcept
{
    if (heatedCurve)
        for (size_t i = 0; i < numSamples; ++i)
            out[i] = DriveCurve::heated (in[i], heat);
    else
        for (size_t i = 0; i < numSamples; ++i)
            out[i] = DriveCurve::plain (in[i], heat);
}

/** What one block's frame loop needs besides the bands. */
struct FrameLoop
{
    const float* sourceLeft; // the bands' input: the upsampled input, or it driven
    const float* sourceRight;
    float* left;      // the upsampled input (the dry path), where the result goes
    float* right;     // null for a mono layout
    float* bandsLeft; // where the bands' output goes when the drive follows them
    float* bandsRight;
    size_t numFrames;
    EnvelopeFollower* followers[2];
    std::atomic<float>* meters[2];
    juce::SmoothedValue<float>*wetGain, *dryGain, *outputGain;
    juce::SmoothedValue<float>* inputGain; // applied here by the withInputGain pass only
};

/** What a frame loop does after the bands. */
enum Pass
{
    bandsOnlyPass,    // leaves the bands' output for the drive
    fullPass,         // followers, mix, output gain
    withInputGainPass // the input gain first too: without oversampling and drive the frames are the host's samples
};

/** Every oversampled frame of a block, both channels at once: the active bands,
    then (unless BandsOnly, which leaves the bands' output for the drive) the
    followers, the mix and the output gain.

    Per channel and frame this is what the framework's objects would compute in
    their separate passes: wet = y x wetGain, dry = x x dryGain (x being the
    upsampled input, as the dry path's oversampler would give it), up = wet + dry,
    up x outputGain, each gain's ramp stepped once per frame as juce::dsp::Gain
    steps it. The active bands are copied in and out so their states stay in
    registers; everything else the loop reads is copied into locals, as stores
    into the audio and the meters could otherwise alias it and force reloads.
*/
template <size_t NumBands, bool Ramping, bool Stereo, Pass PassKind, typename Band>
void runFrames (const FrameLoop& loop, Band* const (&active)[5]) noexcept
{
    constexpr auto BandsOnly = PassKind == bandsOnlyPass;
    constexpr auto WithInputGain = PassKind == withInputGainPass;

    std::array<Band, NumBands> chain;

    for (size_t i = 0; i < NumBands; ++i)
        chain[i] = *active[i];

    auto& leftFollower = *loop.followers[0];
    auto& rightFollower = *loop.followers[Stereo ? 1 : 0];
    const auto attack = StereoLanes::of (leftFollower.getAttackCoefficient(), Stereo ? rightFollower.getAttackCoefficient() : 1.0f);
    const auto release = StereoLanes::of (leftFollower.getReleaseCoefficient(), Stereo ? rightFollower.getReleaseCoefficient() : 1.0f);
    auto envelope = StereoLanes::of (leftFollower.getEnvelope(), Stereo ? rightFollower.getEnvelope() : 0.0f);

    auto& wetGain = *loop.wetGain;
    auto& dryGain = *loop.dryGain;
    auto& outputGain = *loop.outputGain;
    auto& inputGain = *loop.inputGain;
    auto input = StereoLanes::both (inputGain.getTargetValue());
    auto wet = StereoLanes::both (wetGain.getTargetValue());
    auto dry = StereoLanes::both (dryGain.getTargetValue());
    auto output = StereoLanes::both (outputGain.getTargetValue());

    const auto* const sourceLeft = loop.sourceLeft;
    const auto* const sourceRight = loop.sourceRight;
    auto* const left = loop.left;
    auto* const right = loop.right;
    auto* const bandsLeft = loop.bandsLeft;
    auto* const bandsRight = loop.bandsRight;
    auto* const leftMeter = loop.meters[0];
    auto* const rightMeter = loop.meters[1];
    const auto numFrames = loop.numFrames;

    // With no band between them the input is loaded once, not again after the
    // meter stores (which the compiler must assume may alias it).
    constexpr auto inputUpFront = NumBands == 0 && ! BandsOnly;
    const auto sourceIsInput = sourceLeft == left;

    for (size_t frame = 0; frame < numFrames; ++frame)
    {
        StereoLanes x, in;

        // x juce::dsp::Gain's way: sample x gain, the ramp stepped once per frame.
        if constexpr (WithInputGain && Ramping)
            input = StereoLanes::both (inputGain.getNextValue());

        auto load = [&] (const float* l, const float* r)
        {
            const auto sample = StereoLanes::of (l[frame], Stereo ? r[frame] : 0.0f);

            if constexpr (WithInputGain)
                return sample * input;
            else
                return sample;
        };

        if constexpr (inputUpFront)
        {
            in = load (left, right);
            x = sourceIsInput ? in : load (sourceLeft, sourceRight);
        }
        else
        {
            x = load (sourceLeft, sourceRight);
        }

        for (auto& band : chain)
            x = band.process (x);

        if constexpr (BandsOnly)
        {
            bandsLeft[frame] = x.left();

            if constexpr (Stereo)
                bandsRight[frame] = x.right();
        }
        else
        {
            const auto level = x.abs();
            envelope = (level - envelope) * StereoLanes::selectGreater (level, envelope, attack, release) + envelope;
            leftMeter->store (envelope.left(), std::memory_order_relaxed);

            if constexpr (Stereo)
                rightMeter->store (envelope.right(), std::memory_order_relaxed);

            if constexpr (Ramping)
            {
                dry = StereoLanes::both (dryGain.getNextValue());
                wet = StereoLanes::both (wetGain.getNextValue());
                output = StereoLanes::both (outputGain.getNextValue());
            }

            if constexpr (! inputUpFront)
                in = load (left, right);

            const auto out = ((x * wet) + (in * dry)) * output;
            left[frame] = out.left();

            if constexpr (Stereo)
                right[frame] = out.right();
        }
    }

    if constexpr (! BandsOnly)
    {
        leftFollower.setEnvelope (envelope.left());

        if constexpr (Stereo)
            rightFollower.setEnvelope (envelope.right());
    }

    for (size_t i = 0; i < NumBands; ++i)
        *active[i] = chain[i];
}

template <bool Ramping, bool Stereo, Pass PassKind, typename Band>
void runFrames (const FrameLoop& loop, Band* const (&active)[5], size_t numActive) noexcept
{
    switch (numActive)
    {
        case 0:
            runFrames<0, Ramping, Stereo, PassKind> (loop, active);
            break;
        case 1:
            runFrames<1, Ramping, Stereo, PassKind> (loop, active);
            break;
        case 2:
            runFrames<2, Ramping, Stereo, PassKind> (loop, active);
            break;
        case 3:
            runFrames<3, Ramping, Stereo, PassKind> (loop, active);
            break;
        case 4:
            runFrames<4, Ramping, Stereo, PassKind> (loop, active);
            break;
        default:
            runFrames<5, Ramping, Stereo, PassKind> (loop, active);
            break;
    }
}

template <Pass PassKind, typename Band>
void runFrames (const FrameLoop& loop, Band* const (&active)[5], size_t numActive, bool ramping) noexcept
{
    const auto stereo = loop.right != nullptr;

    if (PassKind == bandsOnlyPass || ! ramping)
    {
        if (stereo)
            runFrames<false, true, PassKind> (loop, active, numActive);
        else
            runFrames<false, false, PassKind> (loop, active, numActive);
    }
    else
    {
        if (stereo)
            runFrames<true, true, PassKind> (loop, active, numActive);
        else
            runFrames<true, false, PassKind> (loop, active, numActive);
    }
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (int numChannels, int stages)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) numChannels,
                                                                         (size_t) stages,
                                                                         juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                                         true,
                                                                         false);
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
    for (auto& band : bands)
        band.reset();

    for (auto& band : preciseBands)
        band.reset();
}

void GuipluginAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto stages = getOversamplingChoice();
    const auto maxBlockSize = juce::jmax (0, maximumExpectedSamplesPerBlock);
    const auto numChannels = getTotalNumOutputChannels();

    wetOversampler = makeOversampler (numChannels, stages);
    oversampler.prepare (numChannels, stages, (size_t) maxBlockSize);

    for (auto& channel : driveBuffers)
        channel.assign ((size_t) maxBlockSize << stages, 0.0f);

    oversamplingIndex = stages;
    preparedBlockSize = maxBlockSize;

    setLatencySamples ((int) wetOversampler->getLatencyInSamples());

    resetFilters();

    // As juce::dsp::Gain's prepare and setRampDurationSeconds leave its ramp.
    if (sampleRate > 0.0)
        inputGain.reset (sampleRate, gainRampSeconds);

    // The gains and followers take the oversampled rate in single precision.
    const auto factor = wetOversampler->getOversamplingFactor();
    const auto oversampledRate = (float) factor * (float) sampleRate;

    if (oversampledRate > 0.0f)
        for (auto* gain : { &outputGain, &dryGain, &wetGain })
            gain->reset ((double) oversampledRate, gainRampSeconds);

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

    inputGain.setTargetValue (decibelsToGain (p.inputGain));
    outputGain.setTargetValue (decibelsToGain (p.outputGain));
    const auto wet = p.dryWet->load() / 100.0f;
    dryGain.setTargetValue (1.0f - wet);
    wetGain.setTargetValue (wet);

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

    // Both channels of a band share one design: the makers are pure functions
    // of their arguments, so a second call would give the same numbers. A band
    // that is off filters nothing this block and is designed afresh before it
    // filters again, so it is not designed at all.
    if (precise)
    {
        using DoubleCoefficients = juce::dsp::IIR::ArrayCoefficients<double>;
        const auto design = [rate] (float frequency)
        { return (double) designFrequency (frequency, rate); };

        if (lowCutOn)
            preciseBands[0].setCoefficients (DoubleCoefficients::makeHighPass (rate, design (lowCutFreq)));
        if (lowOn)
            preciseBands[1].setCoefficients (DoubleCoefficients::makePeakFilter (rate, design (lowFreq), lowQ, lowGain));
        if (midOn)
            preciseBands[2].setCoefficients (DoubleCoefficients::makePeakFilter (rate, design (midFreq), midQ, midGain));
        if (highOn)
            preciseBands[3].setCoefficients (DoubleCoefficients::makePeakFilter (rate, design (highFreq), highQ, highGain));
        if (airOn)
            preciseBands[4].setCoefficients (DoubleCoefficients::makeHighShelf (rate, design (airFreq), (double) 0.9f, airGain));
    }
    else
    {
        if (lowCutOn)
            bands[0].setCoefficients (ArrayCoefficients::makeHighPass (rate, designFrequency (lowCutFreq, rate)));
        if (lowOn)
            bands[1].setCoefficients (ArrayCoefficients::makePeakFilter (rate, designFrequency (lowFreq, rate), lowQ, lowGain));
        if (midOn)
            bands[2].setCoefficients (ArrayCoefficients::makePeakFilter (rate, designFrequency (midFreq, rate), midQ, midGain));
        if (highOn)
            bands[3].setCoefficients (ArrayCoefficients::makePeakFilter (rate, designFrequency (highFreq, rate), highQ, highGain));
        if (airOn)
            bands[4].setCoefficients (ArrayCoefficients::makeHighShelf (rate, designFrequency (airFreq, rate), 0.9f, airGain));
    }

    juce::dsp::AudioBlock<float> block (buffer);
    const auto numChannels = (int) block.getNumChannels();
    const auto factor = oversampler.getFactor();

    // Without oversampling and drive the frame loop applies the input gain itself.
    const auto fuseInputGain = factor == 1 && ! driveOn;

    // Otherwise the input gain on every channel of the block first, x gain as
    // juce::dsp::Gain multiplies, its ramp stepped once per sample frame.
    if (! fuseInputGain)
    {
        if (inputGain.isSmoothing())
        {
            for (int frame = 0; frame < numSamples; ++frame)
            {
                const auto gain = inputGain.getNextValue();

                for (int channel = 0; channel < numChannels; ++channel)
                    block.getChannelPointer ((size_t) channel)[frame] *= gain;
            }
        }
        else
        {
            for (int channel = 0; channel < numChannels; ++channel)
                juce::FloatVectorOperations::multiply (block.getChannelPointer ((size_t) channel), inputGain.getTargetValue(), numSamples);
        }
    }

    const auto stereo = numOutputs >= 2;
    auto* left = block.getChannelPointer (0);
    auto* right = stereo ? block.getChannelPointer (1) : nullptr;

    // Without oversampling the frames are processed in place.
    if (factor > 1)
        oversampler.processUp (left, right, (size_t) numSamples);

    const auto numFrames = (size_t) numSamples * factor;
    auto* upLeft = factor > 1 ? oversampler.getLeft() : left;
    auto* upRight = factor > 1 && stereo ? oversampler.getRight() : right;
    auto* driveLeft = driveBuffers[0].data();
    auto* driveRight = stereo ? driveBuffers[1].data() : nullptr;

    auto driveChannels = [&] (const float* inLeft, const float* inRight)
    {
        drive (inLeft, driveLeft, numFrames, heatedCurve, heat);

        if (stereo)
            drive (inRight, driveRight, numFrames, heatedCurve, heat);
    };

    if (preDrive)
        driveChannels (upLeft, upRight);

    FrameLoop loop { preDrive ? driveLeft : upLeft,
                     preDrive ? driveRight : upRight,
                     upLeft,
                     upRight,
                     driveLeft,
                     driveRight,
                     numFrames,
                     { leftFollower.get(), rightFollower.get() },
                     { &meterLevels[6], &meterLevels[8] },
                     &wetGain,
                     &dryGain,
                     &outputGain,
                     &inputGain };

    const auto ramping = wetGain.isSmoothing() || dryGain.isSmoothing() || outputGain.isSmoothing() || (fuseInputGain && inputGain.isSmoothing());
    const bool bandOn[] { lowCutOn, lowOn, midOn, highOn, airOn };

    auto run = [&] (auto& bandSet)
    {
        using Band = std::remove_reference_t<decltype (bandSet[0])>;
        Band* active[5] {};
        size_t numActive = 0;

        for (size_t band = 0; band < bandSet.size(); ++band)
            if (bandOn[band])
                active[numActive++] = &bandSet[band];

        if (postDrive)
        {
            // Bands, then the drive on their output, then the rest.
            runFrames<bandsOnlyPass> (loop, active, numActive, ramping);
            driveChannels (driveLeft, driveRight);
            loop.sourceLeft = driveLeft;
            loop.sourceRight = driveRight;
            runFrames<fullPass> (loop, active, 0, ramping);
        }
        else if (fuseInputGain)
        {
            runFrames<withInputGainPass> (loop, active, numActive, ramping);
        }
        else
        {
            runFrames<fullPass> (loop, active, numActive, ramping);
        }
    };

    if (precise)
        run (preciseBands);
    else
        run (bands);

    if (factor > 1)
        oversampler.processDown (left, right, (size_t) numSamples);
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
