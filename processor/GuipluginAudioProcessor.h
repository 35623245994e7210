#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "processor/EnvelopeFollower.h"
#include "processor/StereoBiquad.h"
#include "processor/StereoDoubleBiquad.h"
#include "processor/StereoOversampler.h"

class ProcessorPresetManager;

/** The plug-in's audio processor: parameters, signal path, level followers,
    state and presets of one plug-in instance.
*/
class GuipluginAudioProcessor : public juce::AudioProcessor
{
public:
    GuipluginAudioProcessor();
    ~GuipluginAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return *valueTreeState; }
    ProcessorPresetManager& getPresetManager() noexcept { return *presetManager; }

    /** <user documents>/Veltrane/Presets/Corvalen/ */
    static juce::File getPresetFolder();

    /** An unused response curve, kept as part of the processor's interface. */
    static float polynomialCurve (double x);

    /** Meter values for the editor: the audio thread stores the processed
        channels' peak envelopes at [6] (left) and [8] (right).
    */
    std::array<std::atomic<float>, 9> meterLevels;

    /** The choices of "os" and the items of the editor's oversampling box. */
    juce::StringArray oversamplingChoices;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The five bands (low cut, low, mid, high, air), left and right in two lanes. */
    std::array<StereoBiquad, 5> bands;

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<ProcessorPresetManager> presetManager;

    int oversamplingIndex = -1;
    /** The framework's oversampler of the configuration in use, built for its
        latency and factor; the audio passes through oversampler, which computes
        what it would. The dry path needs no oversampler of its own: one of the
        same design fed the same blocks would upsample to exactly the wet path's
        input, which the frame loop still has.
    */
    std::unique_ptr<juce::dsp::Oversampling<float>> wetOversampler;
    StereoOversampler oversampler;

    /** The drive's output for each channel at the oversampled rate. */
    std::array<std::vector<float>, 2> driveBuffers;
    std::unique_ptr<EnvelopeFollower> leftFollower;
    std::unique_ptr<EnvelopeFollower> rightFollower;
    /** The gains' ramps, as juce::dsp::Gain holds and steps them: once per frame,
        the input gain at the host rate, the others at the oversampled rate inside
        the frame loop.
    */
    juce::SmoothedValue<float> inputGain, outputGain, dryGain, wetGain;

    /** The block size the oversamplers were last built for. */
    int preparedBlockSize = 0;

    /** The five bands in double precision, used instead of the bands above at
        oversampled rates above 384 kHz.
    */
    std::array<StereoDoubleBiquad, 5> preciseBands;

    /** The parameter tree's raw values, looked up at construction and read once per block. */
    struct RawParameters
    {
        std::atomic<float>* power = nullptr;
        std::atomic<float>* oversampling = nullptr;
        std::atomic<float>* driveType = nullptr;
        std::atomic<float>* driveOn = nullptr;
        std::atomic<float>* lowCutOn = nullptr;
        std::atomic<float>* lowOn = nullptr;
        std::atomic<float>* midOn = nullptr;
        std::atomic<float>* highOn = nullptr;
        std::atomic<float>* airOn = nullptr;
        std::atomic<float>* prePost = nullptr;
        std::atomic<float>* inputGain = nullptr;
        std::atomic<float>* outputGain = nullptr;
        std::atomic<float>* dryWet = nullptr;
        std::atomic<float>* lowCutFreq = nullptr;
        std::atomic<float>* lowFreq = nullptr;
        std::atomic<float>* lowQ = nullptr;
        std::atomic<float>* lowGain = nullptr;
        std::atomic<float>* midFreq = nullptr;
        std::atomic<float>* midQ = nullptr;
        std::atomic<float>* midGain = nullptr;
        std::atomic<float>* highFreq = nullptr;
        std::atomic<float>* highQ = nullptr;
        std::atomic<float>* highGain = nullptr;
        std::atomic<float>* airFreq = nullptr;
        std::atomic<float>* airGain = nullptr;
        std::atomic<float>* heat = nullptr;
    };

    RawParameters rawParameters;

    void lookUpRawParameters();
    int getOversamplingChoice();
    void resetFilters();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuipluginAudioProcessor)
};
