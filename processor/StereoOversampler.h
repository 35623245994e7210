#pragma once

#include <array>
#include <cstddef>
#include <vector>

/** The framework's half-band polyphase IIR oversampling (juce::dsp::Oversampling
    with filterHalfBandPolyphaseIIR, maximum quality, no integer latency), its
    stages designed with the same calls and run with the same operations in the
    same order, both channels at once in two SIMD lanes. The results are the
    framework's bit for bit, including its flushing of tiny filter states at the
    end of each call.

    The latency is not computed here: the framework's oversampler of the same
    configuration reports it.
*/
class StereoOversampler
{
public:
    /** Builds numStages 2x stages (0 to 3) for one or two channels and blocks of
        at most maxBlockSize samples, with all states cleared. Allocates.
    */
    void prepare (int numChannels, int numStages, size_t maxBlockSize);

    size_t getFactor() const noexcept { return (size_t) 1 << stages.size(); }

    /** Upsamples numSamples samples of the channels (right is null for one channel)
        into getLeft() and getRight(), numSamples x getFactor() samples each.
        With no stages it does nothing.
    */
    void processUp (const float* left, const float* right, size_t numSamples) noexcept;

    /** The upsampled channels, processed in place between processUp and processDown. */
    float* getLeft() noexcept;
    float* getRight() noexcept;

    /** Downsamples the upsampled channels into numSamples samples of left and right. */
    void processDown (float* left, float* right, size_t numSamples) noexcept;

private:
    static constexpr size_t maxCoefficients = 16;

    struct Path
    {
        std::vector<float> coefficients; // the direct path's allpass coefficients, then the delayed path's
        size_t numDirect = 0;
        std::array<std::array<float, maxCoefficients>, 2> state {};
    };

    struct Stage
    {
        Path up, down;
        std::array<float, 2> delay {};
        std::array<std::vector<float>, 2> buffer; // the stage's output at its doubled rate
    };

    std::vector<Stage> stages;
    int channels = 0;

    template <bool Stereo, size_t NumCoefficients>
    static void up (Stage&, const float* left, const float* right, size_t numSamples, int numChannels) noexcept;
    template <bool Stereo, size_t NumCoefficients>
    static void down (Stage&, float* left, float* right, size_t numSamples, int numChannels) noexcept;
};
