/*
 * Compares processBlock() sample by sample with a second, plainly written form of the same signal
 * path. The test builds the model on the rig's own parameter tree, so one rig.set() between blocks
 * moves both sides. Each side then processes its own copy of the same noise, and samples and meter
 * levels must be equal. Filters, gain ramps, resamplers and followers carry memory from block to
 * block, so both sides have to see the same blocks in the same order from the start.
 */
#include "ProcessorRig.h"
#include "SignalAnalysis.h"

#include "processor/EnvelopeFollower.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ids = ParameterIds;

namespace
{
/** The signal path written out plainly from its description: the framework's
    allocating coefficient makers every block, one filter per channel and band,
    the drive curves with their own casts. From 44.1 kHz up to an oversampled
    rate of 384 kHz nothing is clamped or widened, so the processor must match
    it bit for bit.
*/
class ReferenceModel
{
public:
    // Oversampling is read only here, so it must be set before the model is built and stay put
    // afterwards; process() reads the other parameters afresh for each block.
    ReferenceModel (juce::AudioProcessorValueTreeState& parameters, double sampleRate, int blockSize, int numChannels)
        : state (parameters)
        , sr (sampleRate)
        , channels (numChannels)
    {
        // The parameter counts doublings: 2 gives a factor of 4, and 0 leaves the rate as it is.
        const auto stages = (size_t) juce::roundToInt (raw (ids::oversampling));
        using OS = juce::dsp::Oversampling<float>;
        wet = std::make_unique<OS> ((size_t) channels, stages, OS::filterHalfBandPolyphaseIIR, true, false);
        // The dry path gets an identical resampler so that its filters delay it exactly as they do
        // the wet path; otherwise the two would be out of step when added.
        dry = std::make_unique<OS> ((size_t) channels, stages, OS::filterHalfBandPolyphaseIIR, true, false);
        wet->initProcessing ((size_t) blockSize);
        dry->initProcessing ((size_t) blockSize);

        const auto factor = wet->getOversamplingFactor();
        const auto rateF = (float) factor * (float) sr;
        // The input gain runs before upsampling and is prepared at the base rate. At 48 kHz its
        // 0.02 s ramp takes 960 samples, two blocks of 480.
        input.prepare ({ sr, (juce::uint32) blockSize, (juce::uint32) channels });
        input.setRampDurationSeconds (0.02);

        // These three run on upsampled audio, so rate and block size grow with the factor: at 48
        // kHz and 4x, 192000 Hz and 1920 samples, with a ramp of 3840 samples.
        for (auto* g : { &output, &dryGain, &wetGain })
        {
            g->prepare ({ (double) rateF, (juce::uint32) (blockSize * (int) factor), (juce::uint32) channels });
            g->setRampDurationSeconds (0.02);
        }

        followers[0] = std::make_unique<EnvelopeFollower> (rateF);
        followers[1] = std::make_unique<EnvelopeFollower> (rateF);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        // Switches are read once per block, so a change takes effect at a block boundary.
        const bool heated = on (ids::driveType), drive = on (ids::driveOn), after = on (ids::prePost);
        const bool bandOn[5] { on (ids::lowCutOn), on (ids::lowOn), on (ids::midOn), on (ids::highOn), on (ids::airOn) };
        const auto db = [this] (const char* id)
        { return juce::Decibels::decibelsToGain (raw (id)); };

        input.setGainLinear (db (ids::inputGain));
        output.setGainLinear (db (ids::outputGain));
        // The two gains add up to 1: a setting of 62 gives 0.62 wet and 0.38 dry.
        const auto mix = raw (ids::dryWet) / 100.0f;
        dryGain.setGainLinear (1.0f - mix);
        wetGain.setGainLinear (mix);

        using C = juce::dsp::IIR::Coefficients<float>;
        const auto R = (double) wet->getOversamplingFactor() * sr;
        const auto h = raw (ids::heat);

        // Only the coefficients are replaced; the filters keep their memory, so a moving parameter
        // doesn't restart them. Switched-off bands get new coefficients too.
        for (auto& channel : filters)
        {
            channel[0].coefficients = C::makeHighPass (R, raw (ids::lowCutFreq));
            channel[1].coefficients = C::makePeakFilter (R, raw (ids::lowFreq), raw (ids::lowQ), db (ids::lowGain));
            channel[2].coefficients = C::makePeakFilter (R, raw (ids::midFreq), raw (ids::midQ), db (ids::midGain));
            channel[3].coefficients = C::makePeakFilter (R, raw (ids::highFreq), raw (ids::highQ), db (ids::highGain));
            channel[4].coefficients = C::makeHighShelf (R, raw (ids::airFreq), 0.9f, db (ids::airGain));
        }

        // The mix of float and double steps is part of the result: moving a cast changes the last
        // bit and breaks the exact comparison. Both curves divide by heat, which must not be 0.
        auto shape = [heated, h] (float x) -> float
        {
            if (heated)
            {
                // With h = 1 and x = 1, atan gives 0.785, a is about 0.5, and dividing by 0.5
                // returns about 1.
                const float hh = h * h;
                const float a = std::atan (x * hh) * 0.63661975f;
                return (float) (a / (hh * 0.5));
            }

            // Heat cancels here except for rounding: for x = 1, b is about h, and h / (1.2 h) is
            // about 0.833 at any heat. The steps can't be shortened, since b is rounded to float
            // in between.
            const float a = std::atan (x);
            const float b = (float) ((double) a * (double) (h + h) * 0.6366197466850281);
            return (float) (b / ((double) h * 1.2));
        };

        juce::dsp::AudioBlock<float> block (buffer);
        input.process (juce::dsp::ProcessContextReplacing<float> (block));
        // The returned block is a view of the resampler's own buffer, so the writes to it below
        // are what processSamplesDown() later reads.
        auto up = wet->processSamplesUp (block);
        auto dryUp = dry->processSamplesUp (block);

        for (size_t j = 0; j < up.getNumSamples(); ++j)
        {
            for (int ch = 0; ch < channels; ++ch)
            {
                auto x = up.getSample (ch, (int) j);

                if (drive && ! after)
                    x = shape (x);

                // A band that is off is skipped entirely, so its filter memory stands still until
                // it is switched on again.
                for (int band = 0; band < 5; ++band)
                    if (bandOn[band])
                        x = filters[(size_t) ch][(size_t) band].processSample (x);

                if (drive && after)
                    x = shape (x);

                up.setSample (ch, (int) j, x);
                // The follower sees the shaped and filtered wet signal before the mix and output
                // gains. After the loop, each meter holds the value for the block's last sample.
                meters[ch] = followers[(size_t) ch]->process (x);
            }
        }

        dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryUp));
        wetGain.process (juce::dsp::ProcessContextReplacing<float> (up));

        // Dry and wet are added at the raised rate, into the wet buffer, so only the wet resampler
        // has to come back down.
        for (int ch = 0; ch < channels; ++ch)
            for (size_t j = 0; j < up.getNumSamples(); ++j)
                up.setSample (ch, (int) j, up.getSample (ch, (int) j) + dryUp.getSample (ch, (int) j));

        output.process (juce::dsp::ProcessContextReplacing<float> (up));
        wet->processSamplesDown (block);
    }

    float meters[2] {};

private:
    float raw (const char* id) const { return state.getRawParameterValue (id)->load(); }
    bool on (const char* id) const { return raw (id) != 0.0f; }

    juce::AudioProcessorValueTreeState& state;
    double sr;
    int channels;
    std::unique_ptr<juce::dsp::Oversampling<float>> wet, dry;
    juce::dsp::Gain<float> input, output, dryGain, wetGain;
    std::array<std::array<juce::dsp::IIR::Filter<float>, 5>, 2> filters;
    std::array<std::unique_ptr<EnvelopeFollower>, 2> followers;
};

struct ModelCase
{
    double sampleRate;
    int numChannels;
    ProcessorRig::Settings settings;
};
} // namespace

TEST (SignalPath, matchesTheSignalPathModelBitForBitWhileParametersMove)
{
    // The highest oversampled rate is 96000 * 4 = 384000 Hz, the top of the range in which the
    // model holds. Parameters not listed keep their defaults, so the last case runs without
    // oversampling.
    const ModelCase cases[] {
        { 48000.0, 2, { { ids::oversampling, 2.0f }, { ids::driveOn, 1.0f }, { ids::prePost, 0.0f }, { ids::heat, 1.5f }, { ids::lowCutOn, 1.0f }, { ids::lowGain, 6.0f }, { ids::midGain, -3.0f }, { ids::highGain, 4.5f }, { ids::airGain, 2.0f }, { ids::dryWet, 62.0f }, { ids::inputGain, 3.0f }, { ids::outputGain, -2.0f } } },
        { 44100.0, 2, { { ids::oversampling, 1.0f }, { ids::driveOn, 1.0f }, { ids::driveType, 1.0f }, { ids::heat, 1.83f }, { ids::midOn, 0.0f }, { ids::highFreq, 6200.0f }, { ids::highGain, -8.0f }, { ids::highQ, 1.7f }, { ids::airFreq, 15000.0f }, { ids::airGain, 9.0f } } },
        { 96000.0, 1, { { ids::oversampling, 2.0f }, { ids::driveOn, 1.0f }, { ids::lowQ, 1.1f }, { ids::lowGain, -9.0f }, { ids::dryWet, 30.0f }, { ids::inputGain, 12.0f } } },
        { 48000.0, 2, { { ids::driveOn, 1.0f }, { ids::driveType, 1.0f }, { ids::prePost, 0.0f }, { ids::lowCutOn, 1.0f }, { ids::lowCutFreq, 75.0f }, { ids::airGain, -10.0f }, { ids::dryWet, 99.0f } } },
    };

    constexpr int blockSize = 480;

    for (const auto& c : cases)
    {
        ProcessorRig rig (c.sampleRate, blockSize, c.numChannels);
        rig.set (c.settings);
        rig.prepare();
        ReferenceModel model (rig.processor.getValueTreeState(), c.sampleRate, blockSize, c.numChannels);

        juce::AudioBuffer<float> buffer (c.numChannels, blockSize), expected (c.numChannels, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < 200; ++block)
        {
            // Parameters move between blocks, as automation does.
            if (block == 60)
                rig.set ({ { ids::lowFreq, 180.0f }, { ids::highGain, -6.0f }, { ids::dryWet, 45.0f }, { ids::inputGain, -6.0f } });
            // This step changes the structure as well: the low band drops out and the drive moves
            // behind the bands where it was in front.
            if (block == 120)
                rig.set ({ { ids::prePost, 1.0f }, { ids::heat, 1.2f }, { ids::lowOn, 0.0f }, { ids::outputGain, 6.0f } });

            for (int ch = 0; ch < c.numChannels; ++ch)
            {
                // The seed differs for each block and channel: 1 and 2 for block 0, 8 and 9 for
                // block 1. Equal channels could hide a mix-up between them.
                const auto signal = SignalAnalysis::noise ((size_t) blockSize, 0.8f, (std::uint32_t) (block * 7 + ch + 1));
                buffer.copyFrom (ch, 0, signal.data(), blockSize);
                expected.copyFrom (ch, 0, signal.data(), blockSize);
            }

            rig.processor.processBlock (buffer, midi);
            model.process (expected);

            // Stops at the first difference, because later samples depend on earlier ones and
            // would mostly differ as well.
            for (int ch = 0; ch < c.numChannels; ++ch)
                for (int n = 0; n < blockSize; ++n)
                    ASSERT_EQ (buffer.getSample (ch, n), expected.getSample (ch, n))
                        << c.sampleRate << " Hz, block " << block << ", channel " << ch << ", sample " << n;

            ASSERT_EQ (rig.processor.meterLevels[6].load(), model.meters[0]) << block;

            // With one channel the second follower never runs, so there is no second level to
            // compare.
            if (c.numChannels == 2)
            {
                ASSERT_EQ (rig.processor.meterLevels[8].load(), model.meters[1]) << block;
            }
        }
    }
}
