/*
 * Carries one stereo sample frame through arithmetic that treats left and right alike. A
 * preprocessor switch picks one of two bodies for the same class, SSE2 registers or pairs of plain
 * numbers, and both offer the same public operations, so callers compile unchanged against either.
 * Samples enter through of() or both(), pass through the operators by value, and leave through
 * left() and right(). The nested Doubles is a detour for steps that need more precision: it is
 * built from a StereoLanes and returns through toFloat().
 */
#pragma once

// A build may set CORVALEN_STEREO_LANES_SSE2 to 0 to check the plain lanes on x86.
#ifndef CORVALEN_STEREO_LANES_SSE2
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define CORVALEN_STEREO_LANES_SSE2 1
#else
#define CORVALEN_STEREO_LANES_SSE2 0
#endif
#endif

#if CORVALEN_STEREO_LANES_SSE2
#include <emmintrin.h>
#endif

#include <cmath>

/** A left and a right single-precision sample in two SIMD lanes. Every operation
    is the IEEE operation a scalar float expression would do, once per lane, so a
    channel computed here gives the same bits as computed alone. Without SSE2 the
    lanes are two plain floats.
*/
class StereoLanes
{
public:
    // A plain "StereoLanes x;" leaves the lanes indeterminate, so assign them before reading.
    StereoLanes() noexcept = default;

#if CORVALEN_STEREO_LANES_SSE2
    static StereoLanes of (float left, float right) noexcept
    {
        // Interleaving the two low lanes gives [left, right, 0, 0]; the samples sit in lanes 0 and
        // 1.
        return StereoLanes (_mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right)));
    }
    static StereoLanes both (float x) noexcept
    {
        // Fills all four register lanes, unlike of(); the upper two never reach left(), right() or
        // Doubles.
        return StereoLanes (_mm_set1_ps (x));
    }

    float left() const noexcept
    {
        return _mm_cvtss_f32 (v);
    }
    float right() const noexcept
    {
        // The scalar read only sees lane 0, so lane 1 is shuffled down first.
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
    }

    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (_mm_add_ps (a.v, b.v));
    }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (_mm_sub_ps (a.v, b.v));
    }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (_mm_mul_ps (a.v, b.v));
    }

    /** std::abs per lane: the sign bit cleared. */
    StereoLanes abs() const noexcept
    {
        // -0.0f has only its sign bit set, so and-not keeps every other bit: -3 becomes 3 and -0
        // becomes +0.
        return StereoLanes (_mm_andnot_ps (_mm_set1_ps (-0.0f), v));
    }

    /** a > b ? ifGreater : otherwise per lane (false for NaN, as the scalar comparison). */
    static StereoLanes selectGreater (StereoLanes a, StereoLanes b, StereoLanes ifGreater, StereoLanes otherwise) noexcept
    {
        // Each mask lane is all ones or all zeros, so it picks whole values without a branch. With
        // a = [2, 1] and b = [1, 1] the left lane takes ifGreater and the right takes otherwise,
        // as equal is not greater.
        const auto mask = _mm_cmpgt_ps (a.v, b.v);
        return StereoLanes (_mm_or_ps (_mm_and_ps (mask, ifGreater.v), _mm_andnot_ps (mask, otherwise.v)));
    }

    /** The two lanes widened to double, operated on, and rounded back. */
    class Doubles
    {
    public:
        // The conversion reads just the low two lanes, where left and right are kept; widening is
        // exact.
        explicit Doubles (StereoLanes x) noexcept
            : d (_mm_cvtps_pd (x.v))
        {
        }
        static Doubles both (double x) noexcept { return Doubles (_mm_set1_pd (x)); }

        // Rounding to single precision happens here, once per lane; the upper two float lanes
        // become zero.
        StereoLanes toFloat() const noexcept { return StereoLanes (_mm_cvtpd_ps (d)); }

        friend Doubles operator+ (Doubles a, Doubles b) noexcept { return Doubles (_mm_add_pd (a.d, b.d)); }
        friend Doubles operator- (Doubles a, Doubles b) noexcept { return Doubles (_mm_sub_pd (a.d, b.d)); }
        friend Doubles operator* (Doubles a, Doubles b) noexcept { return Doubles (_mm_mul_pd (a.d, b.d)); }
        friend Doubles operator/ (Doubles a, Doubles b) noexcept { return Doubles (_mm_div_pd (a.d, b.d)); }

    private:
        explicit Doubles (__m128d x) noexcept
            : d (x)
        {
        }
        __m128d d;
    };

private:
    // Private, so raw registers stay inside the class; the nested Doubles can still use it and v.
    explicit StereoLanes (__m128 x) noexcept
        : v (x)
    {
    }
    __m128 v;
#else
    // Signatures from here on must stay in step with the SSE2 branch, or callers build in only one
    // configuration.
    static StereoLanes of (float left, float right) noexcept
    {
        return StereoLanes (left, right);
    }
    static StereoLanes both (float x) noexcept
    {
        return StereoLanes (x, x);
    }

    float left() const noexcept
    {
        return l;
    }
    float right() const noexcept
    {
        return r;
    }

    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (a.l + b.l, a.r + b.r);
    }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (a.l - b.l, a.r - b.r);
    }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept
    {
        return StereoLanes (a.l * b.l, a.r * b.r);
    }

    StereoLanes abs() const noexcept
    {
        return StereoLanes (std::abs (l), std::abs (r));
    }

    static StereoLanes selectGreater (StereoLanes a, StereoLanes b, StereoLanes ifGreater, StereoLanes otherwise) noexcept
    {
        // A NaN on either side makes the comparison false and takes otherwise, matching the
        // all-zero mask of the SSE2 branch.
        return StereoLanes (a.l > b.l ? ifGreater.l : otherwise.l, a.r > b.r ? ifGreater.r : otherwise.r);
    }

    // Intermediate results stay in double until toFloat(): 1 + 2^-30 survives here but would round
    // to 1 in float lanes.
    class Doubles
    {
    public:
        explicit Doubles (StereoLanes x) noexcept
            : l ((double) x.l)
            , r ((double) x.r)
        {
        }
        static Doubles both (double x) noexcept { return Doubles (x, x); }

        StereoLanes toFloat() const noexcept { return StereoLanes ((float) l, (float) r); }

        friend Doubles operator+ (Doubles a, Doubles b) noexcept { return Doubles (a.l + b.l, a.r + b.r); }
        friend Doubles operator- (Doubles a, Doubles b) noexcept { return Doubles (a.l - b.l, a.r - b.r); }
        friend Doubles operator* (Doubles a, Doubles b) noexcept { return Doubles (a.l * b.l, a.r * b.r); }
        friend Doubles operator/ (Doubles a, Doubles b) noexcept { return Doubles (a.l / b.l, a.r / b.r); }

    private:
        Doubles (double left, double right) noexcept
            : l (left)
            , r (right)
        {
        }
        double l, r;
    };

private:
    StereoLanes (float left, float right) noexcept
        : l (left)
        , r (right)
    {
    }
    float l, r;
#endif
};
