#include "processor/StereoOversampler.h"

#include "processor/StereoLanes.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
/** The allpass coefficients of one path direction as the framework's stage collects
    them: every section of the direct path, then the delayed path's after its first.
*/
void design (std::vector<float>& coefficients, size_t& numDirect, float transitionWidth, float stopbandDb)
{
    auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopbandDb);
    coefficients.clear();

    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);

    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // The framework splits the list by count, not by path: the larger half is "direct".
    numDirect = coefficients.size() - coefficients.size() / 2;
}

/** A cascade of first-order allpass sections over one sample of both lanes. */
inline StereoLanes allpasses (StereoLanes input, const StereoLanes* alpha, StereoLanes* state, size_t begin, size_t end) noexcept
{
    for (auto n = begin; n < end; ++n)
    {
        const auto output = alpha[n] * input + state[n];
        state[n] = input - alpha[n] * output;
        input = output;
    }

    return input;
}

template <bool Stereo>
StereoLanes load (const float* left, const float* right, size_t i) noexcept
{
    return StereoLanes::of (left[i], Stereo ? right[i] : 0.0f);
}

template <bool Stereo>
void store (float* left, float* right, size_t i, StereoLanes x) noexcept
{
    left[i] = x.left();

    if constexpr (Stereo)
        right[i] = x.right();
}

/** A path's coefficients and states in lanes for one call, and back afterwards. */
struct PathLanes
{
    template <typename Path>
    explicit PathLanes (const Path& path) noexcept
        : size (path.coefficients.size())
    {
        for (size_t n = 0; n < size; ++n)
        {
            alpha[n] = StereoLanes::both (path.coefficients[n]);
            state[n] = StereoLanes::of (path.state[0][n], path.state[1][n]);
        }
    }

    /** Stores the states back, flushed as the framework flushes them after each call. */
    template <typename Path>
    void storeTo (Path& path, int numChannels) const noexcept
    {
        for (size_t n = 0; n < size; ++n)
        {
            path.state[0][n] = state[n].left();
            path.state[1][n] = state[n].right();
        }

        for (int channel = 0; channel < numChannels; ++channel)
            for (size_t n = 0; n < size; ++n)
                juce::dsp::util::snapToZero (path.state[(size_t) channel][n]);
    }

    size_t size;
    StereoLanes alpha[16], state[16]; // StereoOversampler::maxCoefficients
};
} // namespace

void StereoOversampler::prepare (int numChannels, int numStages, size_t maxBlockSize)
{
    channels = numChannels;
    stages.clear();
    stages.resize ((size_t) juce::jmax (0, numStages));

    for (size_t n = 0; n < stages.size(); ++n)
    {
        // The framework's parameters for each stage at maximum quality.
        const auto twUp = 0.10f * (n == 0 ? 0.5f : 1.0f);
        const auto twDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
        auto& stage = stages[n];
        design (stage.up.coefficients, stage.up.numDirect, twUp, -90.0f + 10.0f * (float) n);
        design (stage.down.coefficients, stage.down.numDirect, twDown, -75.0f + 10.0f * (float) n);
        jassert (stage.up.coefficients.size() <= maxCoefficients && stage.down.coefficients.size() <= maxCoefficients);

        for (auto& channel : stage.buffer)
            channel.assign (maxBlockSize << (n + 1), 0.0f);
    }
}

float* StereoOversampler::getLeft() noexcept
{
    return stages.back().buffer[0].data();
}
float* StereoOversampler::getRight() noexcept
{
    return stages.back().buffer[1].data();
}

template <bool Stereo>
void StereoOversampler::up (Stage& stage, const float* left, const float* right, size_t numSamples, int numChannels) noexcept
{
    PathLanes path (stage.up);
    const auto numDirect = stage.up.numDirect;
    auto* outLeft = stage.buffer[0].data();
    auto* outRight = stage.buffer[1].data();

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto x = load<Stereo> (left, right, i);
        store<Stereo> (outLeft, outRight, i << 1, allpasses (x, path.alpha, path.state, 0, numDirect));
        store<Stereo> (outLeft, outRight, (i << 1) + 1, allpasses (x, path.alpha, path.state, numDirect, path.size));
    }

    path.storeTo (stage.up, numChannels);
}

template <bool Stereo>
void StereoOversampler::down (Stage& stage, float* left, float* right, size_t numSamples, int numChannels) noexcept
{
    PathLanes path (stage.down);
    const auto numDirect = stage.down.numDirect;
    const auto* inLeft = stage.buffer[0].data();
    const auto* inRight = stage.buffer[1].data();
    auto delay = StereoLanes::of (stage.delay[0], stage.delay[1]);
    const auto half = StereoLanes::both (0.5f);

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto directOut = allpasses (load<Stereo> (inLeft, inRight, i << 1), path.alpha, path.state, 0, numDirect);
        const auto delayedOut = allpasses (load<Stereo> (inLeft, inRight, (i << 1) + 1), path.alpha, path.state, numDirect, path.size);
        store<Stereo> (left, right, i, (delay + directOut) * half);
        delay = delayedOut;
    }

    stage.delay = { delay.left(), delay.right() };
    path.storeTo (stage.down, numChannels);
}

void StereoOversampler::processUp (const float* left, const float* right, size_t numSamples) noexcept
{
    for (auto& stage : stages)
    {
        if (right != nullptr)
            up<true> (stage, left, right, numSamples, channels);
        else
            up<false> (stage, left, right, numSamples, channels);

        left = stage.buffer[0].data();
        right = right != nullptr ? stage.buffer[1].data() : nullptr;
        numSamples <<= 1;
    }
}

void StereoOversampler::processDown (float* left, float* right, size_t numSamples) noexcept
{
    const auto stereo = right != nullptr;

    for (auto n = stages.size(); n-- > 0;)
    {
        auto& stage = stages[n];
        auto* outLeft = n > 0 ? stages[n - 1].buffer[0].data() : left;
        auto* outRight = n > 0 ? (stereo ? stages[n - 1].buffer[1].data() : nullptr) : right;
        const auto count = numSamples << n;

        if (stereo)
            down<true> (stage, outLeft, outRight, count, channels);
        else
            down<false> (stage, outLeft, outRight, count, channels);
    }
}
