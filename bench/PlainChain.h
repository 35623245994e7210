/*
 * Runs a block through input gain, drive, five filters, a level follower, the dry/wet mix and
 * output gain, oversampled from after the input gain up to the final downsampling. The constructor
 * looks up the parameter pointers and sizes the stages from the oversampling factor; process then
 * reads current values through those pointers and recomputes gains and coefficients. Filter, ramp
 * and oversampler state carries over between calls, so blocks must arrive in audio order.
 */
#pragma once

// The signal path written the obvious way, for the benchmarks to compare with.

#include "processor/DriveCurve.h"
#include "processor/EnvelopeFollower.h"
#include "processor/ParameterIds.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>

/** The same chain written the obvious way with the same framework classes: a
    filter object per band and channel run sample by sample, the framework's
    oversamplers for the wet and the dry path, a gain object per gain stage, a
    follower per channel publishing into an atomic every frame.
*/
class PlainChain
{
public:
    /** lookUp gives the raw value of a parameter ID, read once per block as the plug-in reads it. */
    PlainChain (const std::function<const std::atomic<float>*(const char*)>& lookUp, double sampleRate, int maxBlockSize, int channels)
        : sr (sampleRate)
        , numChannels (channels)
    {
        // Must come first: raw reads through these pointers unchecked, starting with the stage
        // count below, so lookUp has to return a valid pointer for each ID.
        for (size_t i = 0; i < std::size (ids); ++i)
            values[i] = lookUp (ids[i]);

        using OS = juce::dsp::Oversampling<float>;
        // Read only here, so a later change of the parameter does not alter the factor. Each stage
        // doubles the rate: 3 stages give 8x, 0 give 1x.
        const auto stages = (size_t) juce::roundToInt (raw (ParameterIds::oversampling));
        // Two instances, because processSamplesUp returns a view into the oversampler's own buffer
        // and a second call would overwrite the wet signal with the dry one. Equal settings give
        // both paths the same filter delay, so they line up when added.
        wet = std::make_unique<OS> ((size_t) channels, stages, OS::filterHalfBandPolyphaseIIR, true, false);
        dry = std::make_unique<OS> ((size_t) channels, stages, OS::filterHalfBandPolyphaseIIR, true, false);
        wet->initProcessing ((size_t) maxBlockSize);
        dry->initProcessing ((size_t) maxBlockSize);

        const auto factor = wet->getOversamplingFactor();
        const auto rate = (float) factor * (float) sr;
        input.prepare ({ sr, (juce::uint32) maxBlockSize, (juce::uint32) channels });
        input.setRampDurationSeconds (0.02);

        // These three run on oversampled frames and need the raised rate for a true 20 ms ramp: at
        // 48 kHz and 8x that is 7680 frames, against 960 for the input gain.
        for (auto* g : { &output, &dryGain, &wetGain })
        {
            g->prepare ({ (double) rate, (juce::uint32) (maxBlockSize * (int) factor), (juce::uint32) channels });
            g->setRampDurationSeconds (0.02);
        }

        // Each filter gets a coefficient object of its own, a second-order pass-through that
        // process overwrites in place.
        for (auto& channel : filters)
            for (auto& filter : channel)
                filter.coefficients = new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);

        followers.fill (EnvelopeFollower (rate));
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        using namespace ParameterIds;
        const auto on = [this] (const char* id)
        { return raw (id) != 0.0f; };
        const auto db = [this] (const char* id)
        { return juce::Decibels::decibelsToGain (raw (id)); };

        const bool heated = on (driveType), preDrive = on (driveOn) && ! on (prePost), postDrive = on (driveOn) && on (prePost);
        const bool bandOn[5] { on (lowCutOn), on (lowOn), on (midOn), on (highOn), on (airOn) };

        input.setGainLinear (db (inputGain));
        output.setGainLinear (db (outputGain));
        // A dryWet of 70 gives gains of 0.3 for dry and 0.7 for wet.
        const auto mix = raw (dryWet) / 100.0f;
        dryGain.setGainLinear (1.0f - mix);
        wetGain.setGainLinear (mix);

        using C = juce::dsp::IIR::ArrayCoefficients<float>;
        const auto rate = (double) wet->getOversamplingFactor() * sr;
        const auto h = raw (heat);

        // Computed for bands that are off as well. Assigning through the pointer replaces the
        // coefficients and keeps the filter's history, so the signal continues across blocks.
        for (auto& channel : filters)
        {
            *channel[0].coefficients = C::makeHighPass (rate, raw (lowCutFreq));
            *channel[1].coefficients = C::makePeakFilter (rate, raw (lowFreq), raw (lowQ), db (lowGain));
            *channel[2].coefficients = C::makePeakFilter (rate, raw (midFreq), raw (midQ), db (midGain));
            *channel[3].coefficients = C::makePeakFilter (rate, raw (highFreq), raw (highQ), db (highGain));
            *channel[4].coefficients = C::makeHighShelf (rate, raw (airFreq), 0.9f, db (airGain));
        }

        juce::dsp::AudioBlock<float> block (buffer);
        input.process (juce::dsp::ProcessContextReplacing<float> (block));
        auto up = wet->processSamplesUp (block);
        auto dryUp = dry->processSamplesUp (block);

        for (size_t j = 0; j < up.getNumSamples(); ++j)
        {
            for (size_t ch = 0; ch < (size_t) numChannels; ++ch)
            {
                auto x = up.getSample ((int) ch, (int) j);

                if (preDrive)
                    x = DriveCurve::apply (heated, x, h);

                for (size_t band = 0; band < 5; ++band)
                    if (bandOn[band])
                        x = filters[ch][band].processSample (x);

                if (postDrive)
                    x = DriveCurve::apply (heated, x, h);

                up.setSample ((int) ch, (int) j, x);
                meters[ch].store (followers[ch].process (x));
            }
        }

        dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryUp));
        wetGain.process (juce::dsp::ProcessContextReplacing<float> (up));
        up.add (dryUp);
        output.process (juce::dsp::ProcessContextReplacing<float> (up));
        // up is a view into wet's buffer, so the mix made there is what gets downsampled into
        // block, and with it into buffer.
        wet->processSamplesDown (block);
    }

private:
    static constexpr const char* ids[] {
        ParameterIds::oversampling, ParameterIds::driveType, ParameterIds::driveOn, ParameterIds::prePost,
        ParameterIds::lowCutOn, ParameterIds::lowOn, ParameterIds::midOn, ParameterIds::highOn, ParameterIds::airOn,
        ParameterIds::inputGain, ParameterIds::outputGain, ParameterIds::dryWet, ParameterIds::lowCutFreq,
        ParameterIds::lowFreq, ParameterIds::lowQ, ParameterIds::lowGain, ParameterIds::midFreq, ParameterIds::midQ,
        ParameterIds::midGain, ParameterIds::highFreq, ParameterIds::highQ, ParameterIds::highGain,
        ParameterIds::airFreq, ParameterIds::airGain, ParameterIds::heat
    };

    float raw (const char* id) const
    {
        // Compares addresses, not text: id must be the same ParameterIds constant that ids holds,
        // and anything else yields 0.
        for (size_t i = 0; i < std::size (ids); ++i)
            if (ids[i] == id)
                return values[i]->load();

        return 0.0f;
    }

    // In the same order as ids. The atomics belong to the caller and must outlive the chain.
    std::array<const std::atomic<float>*, std::size (ids)> values {};
    double sr;
    int numChannels;
    std::unique_ptr<juce::dsp::Oversampling<float>> wet, dry;
    juce::dsp::Gain<float> input, output, dryGain, wetGain;
    // numChannels must not exceed the two channels held here and in followers and meters.
    std::array<std::array<juce::dsp::IIR::Filter<float>, 5>, 2> filters;
    std::array<EnvelopeFollower, 2> followers { EnvelopeFollower (1.0f), EnvelopeFollower (1.0f) };
    std::array<std::atomic<float>, 2> meters {};
};
