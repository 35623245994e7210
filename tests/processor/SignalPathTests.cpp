/*
 * Renders known signals through the plugin's processor and compares the audio, the meter values
 * and the reported latency with exact or calculated expectations. Apart from the bus layout test,
 * a test builds a ProcessorRig, sets parameters, usually calls prepare, and then renders, either
 * in place with render or through renderMono, which returns the output. Level and response
 * measurements skip the start of the output, where the gains still ramp up. The band tests fit a
 * sine to the output in measuredGainDb and compare it with analyticMagnitude, which calculates the
 * filter response separately. Rigs are local to a test or a loop pass, so no processor state
 * carries over between cases.
 */
#include "ProcessorRig.h"
#include "SignalAnalysis.h"

#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <set>

namespace ids = ParameterIds;
using namespace SignalAnalysis;

namespace
{
// 0.02 s * 48000 Hz = 960 samples, so this constant only suits rigs running at 48 kHz.
constexpr int rampSamplesAt48k = 960; // 20 ms

// The channels differ, so swapped or duplicated channels show up in comparisons. Tests compare
// separate renderings of this noise bit for bit, so equal arguments have to give equal samples on
// each call.
ProcessorRig::Channels stereoNoise (std::size_t length, float amplitude = 0.5f)
{
    return { noise (length, amplitude, 7), noise (length, amplitude, 11) };
}

// Everything on: drive after the filters, every band boosted or cut, low cut, a dry share.
constexpr std::pair<const char*, float> everyStageOn[] {
    { ids::driveOn, 1.0f },
    { ids::prePost, 1.0f },
    { ids::driveType, 1.0f },
    { ids::heat, 1.7f },
    { ids::lowCutOn, 1.0f },
    { ids::lowCutFreq, 60.0f },
    { ids::lowFreq, 120.0f },
    { ids::lowGain, 6.0f },
    { ids::lowQ, 0.7f },
    { ids::midFreq, 640.0f },
    { ids::midGain, -4.5f },
    { ids::midQ, 1.2f },
    { ids::highFreq, 3500.0f },
    { ids::highGain, 5.0f },
    { ids::highQ, 2.0f },
    { ids::airFreq, 12000.0f },
    { ids::airGain, 3.0f },
    { ids::inputGain, 4.0f },
    { ids::outputGain, -3.0f },
    { ids::dryWet, 70.0f },
};

// Call this before any test-specific settings, since later values replace these. The table holds
// no lowOn, midOn, highOn or airOn entry, so the band switches keep whatever state the rig starts
// with.
void setEveryStageOn (ProcessorRig& rig)
{
    for (const auto& [id, value] : everyStageOn)
        rig.set (id, value);
}
} // namespace

//==============================================================================
TEST (SignalPath, acceptsMonoAndStereoWithMatchingInputOnly)
{
    GuipluginAudioProcessor processor;
    using Set = juce::AudioChannelSet;

    struct Case
    {
        Set input, output;
        bool supported;
    };

    // Only mono to mono and stereo to stereo are accepted. Equal layouts are not enough on their
    // own: LCR to LCR matches and must still be refused.
    const Case cases[] {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::disabled(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        // A new layout for each case, because add appends a bus and would otherwise pile up buses
        // from earlier cases.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST (SignalPath, powerOffPassesAudioThroughBitExactAndFreezesMetersAndLatency)
{
    ProcessorRig rig (48000.0, 512);
    setEveryStageOn (rig);
    // Starts at 8x, the largest factor used here, so that the later switch to 2x has to lower the
    // latency.
    rig.set (ids::oversampling, 3.0f);
    rig.prepare();

    auto warmUp = stereoNoise (4800);
    rig.render (warmUp);
    const auto latency = rig.processor.getLatencySamples();
    const auto left = rig.processor.meterLevels[6].load();
    const auto right = rig.processor.meterLevels[8].load();
    // With a meter at zero, the check that it stays frozen could pass without proving anything.
    ASSERT_GT (left, 0.0f);

    rig.set (ids::power, 0.0f);
    rig.set (ids::oversampling, 1.0f); // waits for the power to come back
    // Louder than the 0.5 warm-up noise, so a meter that kept running would move away from its
    // stored value.
    const auto input = stereoNoise (48000, 0.9f);
    // render overwrites the buffer it gets, so the input is kept apart for the comparison.
    auto output = input;
    rig.render (output);

    EXPECT_EQ (output, input);
    EXPECT_EQ (rig.processor.meterLevels[6].load(), left);
    EXPECT_EQ (rig.processor.meterLevels[8].load(), right);
    EXPECT_EQ (rig.processor.getLatencySamples(), latency);

    rig.set (ids::power, 1.0f);
    // The factor chosen while the power was off takes effect with this rendering, which brings the
    // latency down from the 8x value to that of 2x.
    rig.render (output);
    EXPECT_LT (rig.processor.getLatencySamples(), latency);
}

// Equality is exact, not approximate: with the switches off and the gains at 0 dB, no stage may
// alter even the last bit of a sample.
TEST (SignalPath, flatChainEqualsTheInputOnceTheGainRampsHaveRun)
{
    ProcessorRig rig (48000.0, 512);
    rig.setFlat();
    // Drive settings must not matter while the drive switch is off.
    rig.set ({ { ids::driveType, 1.0f }, { ids::heat, 2.0f }, { ids::prePost, 0.0f } });
    rig.prepare();

    const auto input = stereoNoise (24000);
    auto output = input;
    rig.render (output);

    for (std::size_t ch = 0; ch < 2; ++ch)
    {
        EXPECT_NE (output[ch][10], input[ch][10]) << "a fresh processor ramps its gains up from 0";

        // Starts at sample 960, where the 20 ms ramps have ended and the gains have to be exactly
        // 1.
        for (std::size_t n = rampSamplesAt48k; n < input[ch].size(); ++n)
            ASSERT_EQ (output[ch][n], input[ch][n]) << "channel " << ch << " sample " << n;
    }
}

TEST (SignalPath, gainsRampOverTwentyMillisecondsAtEveryOversamplingFactor)
{
    // These are powers of two: 0 stages is 1x and 2 stages is 4x. The ramp has to last equally
    // long in host samples at both.
    for (auto stages : { 0, 2 })
    {
        ProcessorRig rig (48000.0, 512);
        rig.setFlat();
        rig.set (ids::oversampling, (float) stages);
        rig.prepare();
        const auto latency = (std::size_t) rig.processor.getLatencySamples();

        // Input, wet and output gain all ramp from 0 to 1: halfway the product is 1/8.
        const auto output = rig.renderMono (std::vector<float> (9600, 1.0f));
        // Sample 480 is halfway through the ramp, where three gains of 0.5 multiply to 0.125.
        // Adding the latency finds the same moment in the delayed output.
        EXPECT_NEAR (output[rampSamplesAt48k / 2 + latency], 0.125f, 0.01f) << stages;
        EXPECT_NEAR (output[2 * rampSamplesAt48k + latency], 1.0f, 1.0e-4f) << stages;
    }
}

TEST (SignalPath, inputAndOutputGainsAndTheMixScaleTheSignal)
{
    struct Case
    {
        float inputDb, outputDb, mix, expectedDb;
    };

    // In the third case 10 dB in and -4 dB out add up to 6 dB, and a 50 % mix of two equal signals
    // leaves that unchanged.
    const Case cases[] {
        { 6.0f, 0.0f, 100.0f, 6.0f },
        { 0.0f, -12.5f, 100.0f, -12.5f },
        { 10.0f, -4.0f, 50.0f, 6.0f }, // a flat chain makes dry and wet equal
        { -48.0f, 0.0f, 100.0f, -48.0f },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (48000.0, 512);
        rig.setFlat();
        rig.set ({ { ids::inputGain, c.inputDb }, { ids::outputGain, c.outputDb }, { ids::dryWet, c.mix } });
        rig.prepare();

        const auto output = rig.renderMono (sine (9600, 1000.0, 48000.0, 0.1f));
        // The fit covers samples 4800 to 9600, well after the 960-sample ramp. Dividing by the
        // sine's amplitude of 0.1 turns the result into a gain.
        const auto gain = fitSinusoid (output, 4800, 9600, 1000.0, 48000.0).amplitude / 0.1;
        EXPECT_NEAR (toDecibels (gain), c.expectedDb, 0.01) << c.inputDb << " " << c.outputDb << " " << c.mix;
    }
}

// Compares a rig with strong processing but a mix of 0 with a flat rig that shares its
// oversampling and gains. Equal audio shows that nothing leaks from the wet path, and the meters
// show that the wet path still runs.
TEST (SignalPath, mixAtZeroGivesTheDryPathOnlyWhileTheMetersFollowTheWetPath)
{
    const auto input = stereoNoise (24000);
    const ProcessorRig::Settings sharedSettings {
        { ids::oversampling, 2.0f }, { ids::inputGain, 5.0f }, { ids::outputGain, -7.0f }
    };

    ProcessorRig dryOnly (48000.0, 512);
    setEveryStageOn (dryOnly);
    // These calls override values from setEveryStageOn, such as the low gain going from 6 to 10 dB
    // and the mix from 70 to 0, so they have to come after it.
    dryOnly.set ({ { ids::lowGain, 10.0f }, { ids::heat, 2.0f } });
    dryOnly.set (sharedSettings);
    dryOnly.set (ids::dryWet, 0.0f);
    dryOnly.prepare();
    auto dryOutput = input;
    dryOnly.render (dryOutput);

    ProcessorRig flat (48000.0, 512);
    flat.setFlat();
    flat.set (sharedSettings);
    flat.prepare();
    auto flatOutput = input;
    flat.render (flatOutput);

    // The dry oversampler is the wet one's twin, so the dry path alone sounds
    // exactly like the flat wet path.
    EXPECT_EQ (dryOutput, flatOutput);
    // Input and output gain are the same in both rigs, so a difference here comes from the drive
    // and filters that only the first rig applies.
    EXPECT_NE (dryOnly.processor.meterLevels[6].load(), flat.processor.meterLevels[6].load());
    EXPECT_GT (dryOnly.processor.meterLevels[6].load(), 0.0f);
}

//==============================================================================
namespace
{
enum class Band
{
    lowCut,
    low,
    mid,
    high,
    air
};

struct ResponseCase
{
    // Low cut uses neither gainDb nor q, and air does not use q. The cases pass 0 for the fields
    // their band ignores.
    Band band;
    double sampleRate;
    int stages;
    float frequency, gainDb, q;
};

// Evaluates a biquad on the unit circle at the given frequency. The coefficients come in the order
// b0, b1, b2, a0, a1, a2, and a0 need not be 1, since the division takes care of the scaling.
std::complex<double> evaluate (const std::array<double, 6>& c, double frequency, double rate)
{
    const auto z1 = std::polar (1.0, -2.0 * pi * frequency / rate);
    return (c[0] + c[1] * z1 + c[2] * z1 * z1) / (c[3] + c[4] * z1 + c[5] * z1 * z1);
}

/** Magnitude of the ideal second-order section the band stands for, at rate R. */
double analyticMagnitude (const ResponseCase& c, double probe)
{
    // The filters run at the oversampled rate: 44100 Hz with 2 stages gives 176400 Hz.
    const auto rate = c.sampleRate * (1 << c.stages);
    // The design frequency is capped at 0.45 of the oversampled rate. An air band at 16000 Hz with
    // a 22050 Hz rate is designed at 9922.5 Hz, while the same rate at 2x leaves an 8000 Hz band
    // alone.
    const auto f0 = std::min ((double) c.frequency, 0.45 * rate);
    const auto w0 = 2.0 * pi * f0 / rate;

    if (c.band == Band::lowCut)
    {
        // Bilinear Butterworth: |H|^2 = 1 / (1 + (tan (pi fc / R) / tan (pi f / R))^4)
        const auto ratio = std::tan (pi * f0 / rate) / std::tan (pi * probe / rate);
        // With the probe at the corner frequency the ratio is 1 and the result is 1 / sqrt (2), or
        // -3.01 dB.
        return 1.0 / std::sqrt (1.0 + std::pow (ratio, 4.0));
    }

    // A is the square root of the linear gain, because the formulas below reach A * A at the peak
    // or plateau. For 6 dB, A is about 1.41 and the full gain about 2.
    const auto A = std::pow (10.0, c.gainDb / 40.0);

    if (c.band == Band::air)
    {
        // Shelf with the Q of the shelf slope, 0.9.
        const auto cosw = std::cos (w0), beta = std::sin (w0) * std::sqrt (A) / 0.9;
        // This high shelf has a gain of exactly 1 at 0 Hz and A * A at the Nyquist frequency,
        // whatever the design frequency.
        return std::abs (evaluate ({ A * ((A + 1) + (A - 1) * cosw + beta),
                                     -2 * A * ((A - 1) + (A + 1) * cosw),
                                     A * ((A + 1) + (A - 1) * cosw - beta),
                                     (A + 1) - (A - 1) * cosw + beta,
                                     2 * ((A - 1) - (A + 1) * cosw),
                                     (A + 1) - (A - 1) * cosw - beta },
                                   probe, rate));
    }

    // At the centre frequency the magnitude becomes (alpha * A) / (alpha / A) = A * A, so q
    // changes the width of the bell but not its height.
    const auto alpha = std::sin (w0) / (2.0 * c.q), cosw = std::cos (w0);
    return std::abs (evaluate ({ 1 + alpha * A, -2 * cosw, 1 - alpha * A, 1 + alpha / A, -2 * cosw, 1 - alpha / A },
                               probe, rate));
}

// Switches on one band and leaves the others alone, so the rig has to be flat beforehand for the
// band to be measured by itself.
void setBand (ProcessorRig& rig, const ResponseCase& c)
{
    switch (c.band)
    {
        case Band::lowCut:
            rig.set ({ { ids::lowCutOn, 1.0f }, { ids::lowCutFreq, c.frequency } });
            break;
        case Band::low:
            rig.set ({ { ids::lowOn, 1.0f }, { ids::lowFreq, c.frequency }, { ids::lowGain, c.gainDb }, { ids::lowQ, c.q } });
            break;
        case Band::mid:
            rig.set ({ { ids::midOn, 1.0f }, { ids::midFreq, c.frequency }, { ids::midGain, c.gainDb }, { ids::midQ, c.q } });
            break;
        case Band::high:
            rig.set ({ { ids::highOn, 1.0f }, { ids::highFreq, c.frequency }, { ids::highGain, c.gainDb }, { ids::highQ, c.q } });
            break;
        case Band::air:
            rig.set ({ { ids::airOn, 1.0f }, { ids::airFreq, c.frequency }, { ids::airGain, c.gainDb } });
            break;
    }
}

// Measures the gain in decibels of one band at one frequency, using a new rig per call so that no
// filter state or ramp is left from an earlier probe.
double measuredGainDb (const ResponseCase& c, double probe)
{
    ProcessorRig rig (c.sampleRate, 512);
    rig.setFlat();
    setBand (rig, c);
    rig.set (ids::oversampling, (float) c.stages);
    rig.prepare();

    // Renders 0.6 s and fits only the second half, so ramps and filter transients have 0.3 s to
    // die away. At 48 kHz that is 28800 samples, fitted from 14400 on.
    const auto length = (std::size_t) (0.6 * c.sampleRate);
    const auto output = rig.renderMono (sine (length, probe, c.sampleRate, 0.25f));
    return toDecibels (fitSinusoid (output, length / 2, length, probe, c.sampleRate).amplitude / 0.25);
}

std::vector<double> probesFor (const ResponseCase& c)
{
    // The limit uses the host rate here, not the oversampled one as in analyticMagnitude, because
    // the probe is a sine at the host rate and has to stay below its Nyquist frequency.
    const auto designed = std::min ((double) c.frequency, 0.45 * c.sampleRate);
    std::vector<double> probes;

    // Probes the design frequency and an octave to either side, dropping those at or above 0.45 of
    // the host rate. A high band at 8000 Hz with a 16000 Hz rate is limited to 7200 Hz, so only
    // 3600 Hz remains.
    for (auto factor : { 1.0, 0.5, 2.0 })
        if (designed * factor < 0.45 * c.sampleRate)
            probes.push_back (designed * factor);

    if (c.band == Band::air && c.sampleRate >= 44100.0)
        probes.push_back (0.45 * c.sampleRate); // towards the shelf's plateau

    return probes;
}
} // namespace

TEST (SignalPath, eachBandAndTheLowCutMatchTheirAnalyticResponseAtTheOversampledRate)
{
    const ResponseCase cases[] {
        { Band::lowCut, 48000.0, 0, 80.0f, 0.0f, 0.0f },
        { Band::lowCut, 44100.0, 1, 30.0f, 0.0f, 0.0f },
        { Band::low, 48000.0, 0, 120.0f, 8.0f, 0.7f },
        { Band::low, 96000.0, 0, 50.0f, -10.0f, 0.2f },
        { Band::low, 44100.0, 1, 200.0f, 10.0f, 2.0f },
        { Band::mid, 96000.0, 1, 500.0f, -6.0f, 1.5f },
        { Band::high, 48000.0, 3, 4000.0f, 10.0f, 2.0f },
        { Band::high, 44100.0, 1, 8000.0f, -7.5f, 0.9f },
        { Band::air, 48000.0, 0, 12000.0f, 6.0f, 0.0f },
        { Band::air, 44100.0, 2, 16000.0f, -10.0f, 0.0f },
        // Above 384 kHz oversampled, where single precision cannot hold these designs.
        { Band::lowCut, 96000.0, 3, 31.0f, 0.0f, 0.0f },
        { Band::lowCut, 384000.0, 3, 30.0f, 0.0f, 0.0f },
        { Band::low, 192000.0, 3, 50.0f, 10.0f, 0.7f },
        { Band::low, 384000.0, 3, 50.0f, 0.0f, 0.2f },
        { Band::mid, 384000.0, 2, 100.0f, -10.0f, 0.2f },
        // Low host rates: the design frequency stops at 0.45 of the rate.
        { Band::air, 32000.0, 0, 16000.0f, 10.0f, 0.0f },
        { Band::air, 22050.0, 0, 16000.0f, -10.0f, 0.0f },
        { Band::high, 16000.0, 0, 8000.0f, 10.0f, 2.0f },
        { Band::high, 22050.0, 1, 8000.0f, 10.0f, 2.0f },
    };

    for (const auto& c : cases)
        for (auto probe : probesFor (c))
        {
            const auto expectedDb = toDecibels (analyticMagnitude (c, probe));
            // The tolerance grows with the size of the expected value: 0.05 dB for a flat response
            // and 0.15 dB at 10 dB.
            EXPECT_NEAR (measuredGainDb (c, probe), expectedDb, 0.05 + 0.01 * std::abs (expectedDb))
                << "band " << (int) c.band << " at " << c.sampleRate << " Hz, " << (1 << c.stages)
                << "x, " << c.frequency << " Hz, probe " << probe << " Hz";
        }
}

// Checks against fixed numbers instead of analyticMagnitude, so an error shared by the formulas
// there and the processor would still be noticed.
TEST (SignalPath, peakGainAtCentreShelfPlateauAndLowCutMinusThreeDecibels)
{
    EXPECT_NEAR (measuredGainDb ({ Band::mid, 48000.0, 0, 800.0f, 7.5f, 1.0f }, 800.0), 7.5, 0.02);
    EXPECT_NEAR (measuredGainDb ({ Band::high, 48000.0, 2, 2000.0f, -9.0f, 0.5f }, 2000.0), -9.0, 0.02);
    // The tolerance is wider than for the other bands because the shelf only approaches its full
    // 10 dB at 21 kHz.
    EXPECT_NEAR (measuredGainDb ({ Band::air, 48000.0, 0, 8000.0f, 10.0f, 0.0f }, 21000.0), 10.0, 0.3);
    EXPECT_NEAR (measuredGainDb ({ Band::lowCut, 48000.0, 1, 50.0f, 0.0f, 0.0f }, 50.0), -3.01, 0.02);
}

TEST (SignalPath, airShelfAtSixteenKilohertzStaysStableAtLowHostRates)
{
    // Designed at its own frequency, this shelf has its poles on or beyond the
    // unit circle at 22.05 and 32 kHz: infinite output, or peaks in the tens of thousands.
    for (auto rate : { 22050.0, 32000.0 })
    {
        for (auto gainDb : { 10.0f, -10.0f })
        {
            ProcessorRig rig (rate, 512);
            rig.setFlat();
            rig.set ({ { ids::airOn, 1.0f }, { ids::airFreq, 16000.0f }, { ids::airGain, gainDb } });
            rig.prepare();

            // Noise, and a tone at the Nyquist frequency where the 32 kHz design has its poles.
            auto audio = stereoNoise ((std::size_t) (10.0 * rate), 0.5f);

            // Alternating +0.5 and -0.5 is a tone at exactly half the sample rate. It replaces the
            // noise on the right channel only, so one rendering tests both signals.
            for (std::size_t n = 0; n < audio[1].size(); ++n)
                audio[1][n] = (n % 2 == 0 ? 0.5f : -0.5f);

            rig.render (audio);

            EXPECT_TRUE (allFinite (audio[0]) && allFinite (audio[1])) << rate << " " << gainDb;
            EXPECT_LT (peakOf (audio[0]), 4.0f) << rate << " " << gainDb;
            // A 10 dB boost takes the 0.5 tone to about 1.58, so 2.0 leaves some headroom but
            // still catches a resonance near Nyquist.
            EXPECT_LT (peakOf (audio[1]), 2.0f) << rate << " " << gainDb;
        }
    }
}

// Looks for blow-ups rather than accuracy, across 2 frequency sets, 2 gains, 13 host rates and 4
// oversampling factors, which makes 208 renderings. The highest processing rate is 384 kHz * 8 =
// 3.072 MHz.
TEST (SignalPath, outputStaysFiniteAndBoundedAtEveryHostRateWithBandsAtTheirExtremes)
{
    const double rates[] { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                           88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

    struct Frequencies
    {
        float lowCut, low, mid, high, air;
    };

    // The top of every range, where low host rates clamp; the bottom, where high oversampled rates strain.
    for (const auto& f : { Frequencies { 80.0f, 200.0f, 820.0f, 8000.0f, 16000.0f }, Frequencies { 31.0f, 50.0f, 100.0f, 1000.0f, 8000.0f } })
    {
        for (auto gainDb : { 10.0f, -10.0f })
        {
            for (auto rate : rates)
            {
                for (auto stages : { 0, 1, 2, 3 })
                {
                    ProcessorRig rig (rate, 512);
                    // The rig is not set flat first, so parameters not listed here keep their
                    // starting values.
                    rig.set ({ { ids::lowCutOn, 1.0f }, { ids::lowCutFreq, f.lowCut }, { ids::lowFreq, f.low }, { ids::lowGain, gainDb }, { ids::lowQ, 2.0f }, { ids::midFreq, f.mid }, { ids::midGain, gainDb }, { ids::midQ, 2.0f }, { ids::highFreq, f.high }, { ids::highGain, gainDb }, { ids::highQ, 2.0f }, { ids::airFreq, f.air }, { ids::airGain, gainDb }, { ids::oversampling, (float) stages } });
                    rig.prepare();

                    auto audio = stereoNoise ((std::size_t) (0.5 * rate), 1.0f);
                    rig.render (audio);

                    const auto where = std::to_string (rate) + " Hz " + std::to_string (1 << stages) + "x " + std::to_string (gainDb) + " dB, low cut " + std::to_string (f.lowCut);
                    EXPECT_TRUE (allFinite (audio[0]) && allFinite (audio[1])) << where;
                    // A loose limit: several boosted bands overlap and full-scale noise is far
                    // above the level of a single band test, so only runaway output should reach
                    // 40.
                    EXPECT_LT (std::max (peakOf (audio[0]), peakOf (audio[1])), 40.0f) << where;
                }
            }
        }
    }
}

//==============================================================================
TEST (SignalPath, driveShapesTheSignalAtItsCurvesKnownPointsBeforeOrAfterTheFilters)
{
    struct Case
    {
        float type, heat, input, expected;
    };

    // The inputs of 1000 lie far out on the curve, where the output has settled near its limit:
    // 0.5 for type 1 at heat 2, and 5/3 for type 0 at heat 1.5.
    const Case cases[] {
        { 1.0f, 1.0f, 1.0f, 1.0f },
        { 1.0f, 2.0f, 1000.0f, 0.5f },
        { 0.0f, 1.0f, 1.0f, 5.0f / 6.0f },
        { 0.0f, 2.0f, 1.0f, 5.0f / 6.0f },
        { 0.0f, 1.5f, 1000.0f, 5.0f / 3.0f },
    };

    for (auto prePost : { 0.0f, 1.0f })
    {
        for (const auto& c : cases)
        {
            ProcessorRig rig (48000.0, 512);
            rig.setFlat();
            rig.set ({ { ids::driveOn, 1.0f }, { ids::driveType, c.type }, { ids::heat, c.heat }, { ids::prePost, prePost } });
            rig.prepare();

            // A constant input reads one point of the curve directly. The last of 4800 samples is
            // taken, after the ramps have finished, and with flat filters both drive positions
            // have to give the same value.
            const auto output = rig.renderMono (std::vector<float> (4800, c.input));
            EXPECT_NEAR (output.back(), c.expected, 2.0e-3f) << c.type << " " << c.heat << " " << c.input << " " << prePost;
        }
    }
}

TEST (SignalPath, driveBeforeTheFiltersIsFilteredAndDriveAfterThemIsNot)
{
    // A +10 dB high band on a loud 3 kHz sine: driven after the band the peak
    // is bounded by the curve's limit; driven before it the band boosts the
    // already limited signal.
    for (auto prePost : { 0.0f, 1.0f })
    {
        ProcessorRig rig (48000.0, 512);
        rig.setFlat();
        rig.set ({ { ids::driveOn, 1.0f }, { ids::driveType, 0.0f }, { ids::prePost, prePost }, { ids::highOn, 1.0f }, { ids::highFreq, 3000.0f }, { ids::highGain, 10.0f }, { ids::highQ, 1.0f } });
        rig.prepare();

        const auto output = rig.renderMono (sine (9600, 3000.0, 48000.0, 4.0f));
        // Measured from sample 4800 on, to leave out the ramps and the band's settling.
        const auto peak = peakOf (output, 4800);

        // A prePost of 1 puts the drive last, so the boosted sine, about 4 * 3.16 = 12.6 at its
        // peak, is still held to 5/3. At 0 the band raises the limited signal past that.
        if (prePost == 1.0f)
            EXPECT_LE (peak, 5.0f / 3.0f);
        else
            EXPECT_GT (peak, 3.0f);
    }
}

//==============================================================================
namespace
{
struct LatencyMeasurement
{
    int reported;
    // Kept as a fraction of a sample, since the oversampling delay need not be a whole number.
    double measured;
};

LatencyMeasurement measureLatency (ProcessorRig& rig)
{
    // One period of 200 Hz is 240 samples at 48 kHz, far more than the delays of less than 8
    // samples expected here, so a delay cannot be mistaken for one a whole period longer.
    constexpr double probe = 200.0;
    const auto length = (std::size_t) rig.sampleRate;
    const auto input = sine (length, probe, rig.sampleRate, 0.5f);
    const auto output = rig.renderMono (input);
    // The latency is read after rendering, because a changed oversampling factor only takes effect
    // with the next block.
    return { rig.processor.getLatencySamples(), delayAt (input, output, length / 2, length, probe, rig.sampleRate) };
}
} // namespace

TEST (SignalPath, reportedLatencyIsTheWholeSamplesOfTheMeasuredDelayForEachFactor)
{
    int previous = -1;

    for (auto stages : { 0, 1, 2, 3 })
    {
        ProcessorRig rig (48000.0, 512);
        rig.setFlat();
        rig.set (ids::oversampling, (float) stages);
        rig.prepare();

        const auto latency = measureLatency (rig);

        if (stages == 0)
            EXPECT_EQ (latency.reported, 0);
        else
            EXPECT_GE (latency.reported, previous);

        EXPECT_LT (latency.measured, 8.0) << "no more than the oversamplers' own delay";

        // The cast drops the fraction instead of rounding, so a measured delay of 4.6 samples has
        // to be reported as 4.
        EXPECT_EQ (latency.reported, (int) latency.measured) << stages << ": measured " << latency.measured;
        previous = latency.reported;
    }
}

TEST (SignalPath, changingOversamplingMidStreamReprepareAndReportsTheNewLatency)
{
    struct LatencyListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& details) override
        {
            // Stores the latency at the moment of the callback, which shows that the new value is
            // already in place when listeners are told about it.
            if (details.latencyChanged)
                reported.push_back (p->getLatencySamples());
        }

        std::vector<int> reported;
    };

    // A rig prepared at 8x from the start supplies the latency that the switched rig has to arrive
    // at.
    ProcessorRig fresh (48000.0, 512);
    fresh.set (ids::oversampling, 3.0f);
    fresh.prepare();
    const auto latencyAt8x = fresh.processor.getLatencySamples();

    ProcessorRig rig (48000.0, 512);
    rig.setFlat();
    rig.prepare();
    auto audio = stereoNoise (4800);
    rig.render (audio);

    LatencyListener listener;
    // Added after the first rendering, so notifications from the initial preparation are not
    // recorded.
    rig.processor.addListener (&listener);
    rig.set (ids::oversampling, 3.0f);
    EXPECT_EQ (rig.processor.getLatencySamples(), 0) << "nothing changes before the next block";

    const auto latency = measureLatency (rig);
    // The listener is destroyed before the rig, as it was declared later, so it has to be removed
    // or the processor would keep a dangling pointer.
    rig.processor.removeListener (&listener);

    EXPECT_EQ (latency.reported, latencyAt8x);
    // A list with one entry: the change has to be announced exactly once, not again with each
    // following block.
    EXPECT_EQ (listener.reported, std::vector<int> { latencyAt8x });
    EXPECT_EQ (latency.reported, (int) latency.measured);
}

//==============================================================================
TEST (SignalPath, monoProcessesChannelZeroLikeStereoLeftAndLeavesTheRightMeter)
{
    const auto left = noise (19200, 0.5f, 3);

    ProcessorRig mono (48000.0, 512, 1);
    setEveryStageOn (mono);
    mono.set (ids::oversampling, 1.0f);
    mono.prepare();
    // A marker value, written after prepare so that preparing cannot overwrite it. Mono has to
    // leave it untouched, while stereo has to replace it.
    mono.processor.meterLevels[8].store (0.123f);
    const auto monoOutput = mono.renderMono (left);

    ProcessorRig stereo (48000.0, 512, 2);
    setEveryStageOn (stereo);
    stereo.set (ids::oversampling, 1.0f);
    stereo.prepare();
    stereo.processor.meterLevels[8].store (0.123f);
    // The right channel carries different, louder noise, so the left output can only equal the
    // mono one if the channels do not affect each other.
    ProcessorRig::Channels stereoAudio { left, noise (19200, 0.9f, 5) };
    stereo.render (stereoAudio);

    EXPECT_EQ (monoOutput, stereoAudio[0]);
    EXPECT_EQ (mono.processor.meterLevels[6].load(), stereo.processor.meterLevels[6].load());
    EXPECT_EQ (mono.processor.meterLevels[8].load(), 0.123f);
    EXPECT_NE (stereo.processor.meterLevels[8].load(), 0.123f);
}

TEST (SignalPath, metersHoldThePeakEnvelopesOfTheProcessedChannelsAndReleaseInATenthOfASecond)
{
    for (auto stages : { 0, 1, 3 })
    {
        ProcessorRig rig (48000.0, 480);
        rig.setFlat();
        // With -20 dB of output gain, a meter placed after that gain would read 0.08 instead of
        // 0.8.
        rig.set ({ { ids::oversampling, (float) stages }, { ids::outputGain, -20.0f } });
        rig.prepare();

        // A right channel at half the left's level; the meters read before the output gain.
        ProcessorRig::Channels audio { std::vector<float> (9600, 0.8f), std::vector<float> (9600, 0.4f) };
        rig.render (audio);
        EXPECT_NEAR (rig.processor.meterLevels[6].load(), 0.8f, 1.0e-3f) << stages;
        EXPECT_NEAR (rig.processor.meterLevels[8].load(), 0.4f, 1.0e-3f) << stages;

        // 4800 samples are 0.1 s at 48 kHz, or ten blocks of 480. One release time lowers the
        // envelope to 1/e, so 0.8 falls to about 0.294 and 0.4 to about 0.147.
        ProcessorRig::Channels silence (2, std::vector<float> (4800, 0.0f));
        rig.render (silence);
        EXPECT_NEAR (rig.processor.meterLevels[6].load(), 0.8f * std::exp (-1.0f), 0.01f) << stages;
        EXPECT_NEAR (rig.processor.meterLevels[8].load(), 0.4f * std::exp (-1.0f), 0.01f) << stages;

        // Only slots 6 and 8, left and right, are written by this processing. The others have to
        // stay at zero.
        for (auto index : { 0, 1, 2, 3, 4, 5, 7 })
            EXPECT_EQ (rig.processor.meterLevels[(size_t) index].load(), 0.0f) << index;
    }
}

//==============================================================================
namespace
{
/** Energy of the odd harmonics of a driven sine that fold back below Nyquist. */
double aliasEnergy (int stages)
{
    constexpr double rate = 48000.0, frequency = 7000.0;
    ProcessorRig rig (rate, 512);
    rig.setFlat();
    rig.set ({ { ids::driveOn, 1.0f }, { ids::driveType, 1.0f }, { ids::heat, 2.0f }, { ids::inputGain, 6.0f }, { ids::oversampling, (float) stages } });
    rig.prepare();

    // The fit uses the last half second. The tones involved are whole multiples of 1000 Hz and
    // complete whole cycles in that time, so the strong fundamental does not leak into the weak
    // aliases.
    const auto length = (std::size_t) rate;
    const auto output = rig.renderMono (sine (length, frequency, rate, 0.9f));

    // Folded odd harmonics, leaving out those that land on a true harmonic.
    std::set<int> folded;

    for (int k = 3; k * frequency < 40 * rate; k += 2)
    {
        // Folds a harmonic back below Nyquist: the 5th at 35000 Hz lands on 13000 Hz, and the 7th
        // at 49000 Hz on 1000 Hz.
        auto f = std::fmod (k * frequency, rate);
        f = f > rate / 2 ? rate - f : f;

        // True odd harmonics below Nyquist are 7000 and 21000 Hz, both 7000 modulo 14000. The 47th
        // folds onto 7000 Hz and is skipped, as it cannot be told apart from the fundamental. The
        // set counts a frequency once even if several harmonics land there, as the 5th and 43rd do
        // on 13000 Hz.
        if (k * frequency > rate / 2 && std::fmod (f, 2.0 * frequency) != frequency)
            folded.insert ((int) std::lround (f));
    }

    double energy = 0.0;

    for (auto f : folded)
        energy += std::pow (fitSinusoid (output, length / 2, length, f, rate).amplitude, 2.0);

    return energy;
}
} // namespace

TEST (SignalPath, oversamplingLowersTheAliasingOfTheDrive)
{
    const auto off = aliasEnergy (0);
    // Without oversampling the energy relative to itself is 0 dB, which is the starting point for
    // the first comparison.
    auto previousDb = 0.0;

    for (auto stages : { 1, 2, 3 })
    {
        const auto relativeDb = 10.0 * std::log10 (aliasEnergy (stages) / off);
        // Each doubling has to remove more than 6 dB beyond the previous factor. The final check
        // asks for more than the 18 dB these steps add up to.
        EXPECT_LT (relativeDb, previousDb - 6.0) << (1 << stages) << "x";
        previousDb = relativeDb;
    }

    EXPECT_LT (previousDb, -40.0) << "8x against off";
}

//==============================================================================
namespace
{
struct Preparation
{
    bool byHost;
    // The announced size is the one the rig is built and prepared with; the host size is the block
    // length actually rendered.
    int announcedBlockSize, hostBlockSize;
};

/** Noise through every stage at 4x, after the given preparation. */
ProcessorRig::Channels renderAfter (Preparation preparation, int* latency = nullptr)
{
    ProcessorRig rig (48000.0, preparation.announcedBlockSize);
    setEveryStageOn (rig);
    rig.set (ids::oversampling, 2.0f);

    if (preparation.byHost)
        rig.prepare();

    // Changed after the preparation, so the processor still expects the announced size when the
    // first block arrives.
    rig.blockSize = preparation.hostBlockSize;
    auto audio = stereoNoise (9600);
    rig.render (audio);

    if (latency != nullptr)
        *latency = rig.processor.getLatencySamples();

    return audio;
}
} // namespace

// Skipping prepare has to give the same samples, bit for bit, and the same latency as calling it,
// including the ramp from 0 at the start.
TEST (SignalPath, firstBlockWithoutPreparationPreparesItself)
{
    int preparedLatency = 0, unpreparedLatency = 0;
    const auto expected = renderAfter ({ true, 512, 512 }, &preparedLatency);

    EXPECT_EQ (renderAfter ({ false, 512, 512 }, &unpreparedLatency), expected);
    EXPECT_EQ (unpreparedLatency, preparedLatency);
}

TEST (SignalPath, blockLongerThanPreparedForIsProcessedAfterRepreparing)
{
    // The host announced 64 samples and sends 1024.
    EXPECT_EQ (renderAfter ({ true, 64, 1024 }), renderAfter ({ true, 1024, 1024 }));
}

TEST (SignalPath, releaseResourcesSilencesTheFiltersRinging)
{
    // The pass without the release is the control: it proves that the filter really rings after
    // the sine, so the silence in the other pass comes from releaseResources.
    for (auto release : { false, true })
    {
        ProcessorRig rig (48000.0, 512);
        rig.setFlat();
        rig.set ({ { ids::highOn, 1.0f }, { ids::highFreq, 2000.0f }, { ids::highGain, 10.0f }, { ids::highQ, 2.0f } });
        rig.prepare();
        rig.renderMono (sine (4800, 2000.0, 48000.0, 0.8f));

        if (release)
            rig.processor.releaseResources();

        // Silent input leaves only what the filters still hold. After the release the processor is
        // used again without prepare, and the result has to be exactly zero.
        const auto tail = rig.renderMono (std::vector<float> (512, 0.0f));

        if (release)
            EXPECT_EQ (peakOf (tail), 0.0f);
        else
            EXPECT_GT (peakOf (tail), 1.0e-3f);
    }
}
