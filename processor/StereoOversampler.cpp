#include "processor/StereoOversampler.h"

#include "processor/StereoLanes.h"

#include <juce_dsp/juce_dsp.h>

#include <type_traits>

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

/** Four lanes: left and right of the direct path, then left and right of the
    delayed path. Each lane does the scalar IEEE operations of its own path.
*/
struct Lanes
{
#if CORVALEN_STEREO_LANES_SSE2
    using Vector = __m128;

    static Vector add (Vector a, Vector b) noexcept
    {
        return _mm_add_ps (a, b);
    }
    static Vector sub (Vector a, Vector b) noexcept
    {
        return _mm_sub_ps (a, b);
    }
    static Vector mul (Vector a, Vector b) noexcept
    {
        return _mm_mul_ps (a, b);
    }
    static Vector set (float a, float b, float c, float d) noexcept
    {
        return _mm_setr_ps (a, b, c, d);
    }
    template <int I>
    static float lane (Vector v) noexcept
    {
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (I, I, I, I)));
    }
    /** Lanes 0 and 1 from a where mask is set, else from b. */
    static Vector select (Vector mask, Vector a, Vector b) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
    }
    static Vector directMask() noexcept
    {
        return _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
    }

    /** [l, r, l, r] */
    static Vector both (float l, float r) noexcept
    {
        const auto pair = _mm_unpacklo_ps (_mm_set_ss (l), _mm_set_ss (r));
        return _mm_movelh_ps (pair, pair);
    }
    /** [l[0], r[0], l[1], r[1]] */
    static Vector pairs (const float* l, const float* r) noexcept
    {
        const auto zero = _mm_setzero_ps();
        const auto left = _mm_loadl_pi (zero, (const __m64*) (const void*) l);
        const auto right = _mm_loadl_pi (zero, (const __m64*) (const void*) r);
        return _mm_unpacklo_ps (left, right);
    }
    /** l[0], l[1] = lanes 0, 2; r[0], r[1] = lanes 1, 3 */
    static void storePairs (Vector v, float* l, float* r) noexcept
    {
        _mm_storel_pi ((__m64*) (void*) l, _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 2, 0)));

        if (r != nullptr)
            _mm_storel_pi ((__m64*) (void*) r, _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 0, 3, 1)));
    }
    /** lanes 2, 3 moved to 0, 1 */
    static Vector delayedToDirect (Vector v) noexcept
    {
        return _mm_movehl_ps (v, v);
    }
#else
    struct Vector
    {
        float x[4];
    };

    static Vector add (Vector a, Vector b) noexcept
    {
        return { { a.x[0] + b.x[0], a.x[1] + b.x[1], a.x[2] + b.x[2], a.x[3] + b.x[3] } };
    }
    static Vector sub (Vector a, Vector b) noexcept
    {
        return { { a.x[0] - b.x[0], a.x[1] - b.x[1], a.x[2] - b.x[2], a.x[3] - b.x[3] } };
    }
    static Vector mul (Vector a, Vector b) noexcept
    {
        return { { a.x[0] * b.x[0], a.x[1] * b.x[1], a.x[2] * b.x[2], a.x[3] * b.x[3] } };
    }
    static Vector set (float a, float b, float c, float d) noexcept
    {
        return { { a, b, c, d } };
    }
    template <int I>
    static float lane (Vector v) noexcept
    {
        return v.x[I];
    }
    static Vector select (Vector, Vector a, Vector b) noexcept
    {
        return { { a.x[0], a.x[1], b.x[2], b.x[3] } };
    }
    static Vector directMask() noexcept
    {
        return {};
    }
    static Vector both (float l, float r) noexcept
    {
        return { { l, r, l, r } };
    }
    static Vector pairs (const float* l, const float* r) noexcept
    {
        return { { l[0], r[0], l[1], r[1] } };
    }
    static void storePairs (Vector v, float* l, float* r) noexcept
    {
        l[0] = v.x[0];
        l[1] = v.x[2];

        if (r != nullptr)
        {
            r[0] = v.x[1];
            r[1] = v.x[3];
        }
    }
    static Vector delayedToDirect (Vector v) noexcept
    {
        return { { v.x[2], v.x[3], v.x[2], v.x[3] } };
    }
#endif
};

/** The allpass sections of one path direction with N coefficients, in lanes for
    one call and back afterwards. N is fixed at compile time so that the states
    stay in registers.
*/
template <size_t N>
struct PathLanes : Lanes
{
    static constexpr size_t numDirect = N - N / 2; // the framework splits by count, the larger half direct
    static constexpr size_t numDelayed = N / 2;
    static constexpr size_t numSections = numDirect;

    /** Section k pairs the direct path's k-th allpass with the delayed path's
        k-th; a direct path one longer ends with a section whose delayed lanes
        pass their input through unchanged.
    */
    template <typename Path>
    explicit PathLanes (const Path& path) noexcept
    {
        jassert (path.coefficients.size() == N && path.numDirect == numDirect);

        for (size_t k = 0; k < numSections; ++k)
        {
            const auto delayed = k < numDelayed;
            const auto d = path.coefficients[k];
            const auto m = delayed ? path.coefficients[numDirect + k] : 0.0f;
            alpha[k] = set (d, d, m, m);
            state[k] = set (path.state[0][k], path.state[1][k],
                            delayed ? path.state[0][numDirect + k] : 0.0f,
                            delayed ? path.state[1][numDirect + k] : 0.0f);
        }
    }

    /** The cascades of both paths over one sample of each. */
    Vector process (Vector input) noexcept
    {
        for (size_t k = 0; k < numDelayed; ++k)
        {
            const auto output = add (mul (alpha[k], input), state[k]);
            state[k] = sub (input, mul (alpha[k], output));
            input = output;
        }

        if constexpr (numSections > numDelayed)
        {
            const auto k = numSections - 1;
            const auto output = add (mul (alpha[k], input), state[k]);
            state[k] = sub (input, mul (alpha[k], output));
            input = select (directMask(), output, input);
        }

        return input;
    }

    /** Stores the states back, flushed as the framework flushes them after each call. */
    template <typename Path>
    void storeTo (Path& path, int numChannels) const noexcept
    {
        for (size_t k = 0; k < numSections; ++k)
        {
            path.state[0][k] = lane<0> (state[k]);
            path.state[1][k] = lane<1> (state[k]);

            if (k < numDelayed)
            {
                path.state[0][numDirect + k] = lane<2> (state[k]);
                path.state[1][numDirect + k] = lane<3> (state[k]);
            }
        }

        for (int channel = 0; channel < numChannels; ++channel)
            for (size_t n = 0; n < path.coefficients.size(); ++n)
                juce::dsp::util::snapToZero (path.state[(size_t) channel][n]);
    }

    Vector alpha[numSections], state[numSections];
};

/** f (std::integral_constant<size_t, N>) for N = count, from 1 to 16. */
template <size_t N = 1, typename Function>
void withCount (size_t count, Function&& f) noexcept
{
    if constexpr (N <= 16)
    {
        if (count == N)
            f (std::integral_constant<size_t, N>());
        else
            withCount<N + 1> (count, f);
    }
}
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

template <bool Stereo, size_t N>
void StereoOversampler::up (Stage& stage, const float* left, const float* right, size_t numSamples, int numChannels) noexcept
{
    PathLanes<N> path (stage.up);
    auto* outLeft = stage.buffer[0].data();
    auto* outRight = Stereo ? stage.buffer[1].data() : nullptr;

    // Both paths start from the same input sample; the direct one gives the
    // even output sample, the delayed one the odd.
    for (size_t i = 0; i < numSamples; ++i)
        Lanes::storePairs (path.process (Lanes::both (left[i], Stereo ? right[i] : 0.0f)),
                           outLeft + (i << 1),
                           Stereo ? outRight + (i << 1) : nullptr);

    path.storeTo (stage.up, numChannels);
}

template <bool Stereo, size_t N>
void StereoOversampler::down (Stage& stage, float* left, float* right, size_t numSamples, int numChannels) noexcept
{
    PathLanes<N> path (stage.down);
    const auto* inLeft = stage.buffer[0].data();
    const auto* inRight = stage.buffer[Stereo ? 1 : 0].data();
    auto delay = Lanes::set (stage.delay[0], stage.delay[1], 0.0f, 0.0f);
    const auto half = Lanes::set (0.5f, 0.5f, 0.5f, 0.5f);

    for (size_t i = 0; i < numSamples; ++i)
    {
        // Even input samples through the direct path, odd ones through the
        // delayed (with one channel the right lanes repeat the left and are unused).
        const auto output = path.process (Lanes::pairs (inLeft + (i << 1), inRight + (i << 1)));
        const auto sum = Lanes::mul (Lanes::add (delay, output), half);
        left[i] = Lanes::lane<0> (sum);

        if constexpr (Stereo)
            right[i] = Lanes::lane<1> (sum);

        delay = Lanes::delayedToDirect (output);
    }

    stage.delay = { Lanes::lane<0> (delay), Lanes::lane<1> (delay) };
    path.storeTo (stage.down, numChannels);
}

void StereoOversampler::processUp (const float* left, const float* right, size_t numSamples) noexcept
{
    for (auto& stage : stages)
    {
        withCount (stage.up.coefficients.size(), [&] (auto n)
                   {
                       if (right != nullptr)
                           up<true, decltype (n)::value> (stage, left, right, numSamples, channels);
                       else
                           up<false, decltype (n)::value> (stage, left, right, numSamples, channels); });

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

        withCount (stage.down.coefficients.size(), [&] (auto n)
                   {
                       if (stereo)
                           down<true, decltype (n)::value> (stage, outLeft, outRight, count, channels);
                       else
                           down<false, decltype (n)::value> (stage, outLeft, outRight, count, channels); });
    }
}
