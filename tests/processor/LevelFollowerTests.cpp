/*
 * Pins down the numbers that the peak follower and the block-based RMS meter return for short,
 * hand-computed inputs. The follower tests cover instant attack, exponential release at several
 * sample rates and the restart on a new rate. The meter tests work out how many block slots a
 * window holds and check the mean over all of them, including slots not yet written.
 */
#include "processor/EnvelopeFollower.h"
#include "processor/RmsMeter.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (EnvelopeFollower, takesOverARisingInputAtOnce)
{
    EnvelopeFollower follower (48000.0f);
    EXPECT_EQ (follower.process (-0.3f), 0.3f);
    EXPECT_EQ (follower.process (0.7f), 0.7f);
}

TEST (EnvelopeFollower, fallsToOneOverEAfterAReleaseTimeOfSilenceAtItsRate)
{
    for (auto rate : { 48000.0f, 96000.0f, 384000.0f })
    {
        EnvelopeFollower follower (rate);
        follower.process (1.0f);

        // The release time is 0.1 s, so at 48000 Hz the envelope shrinks by exp(-1/4800) per
        // sample and reaches 1/e after 4800 samples.
        const auto releaseFactor = std::exp (-1.0f / (rate * 0.1f));
        float envelope = 1.0f;

        for (int n = 1; n <= (int) (rate * 0.1f); ++n)
        {
            envelope = follower.process (0.0f);

            if (n == 1)
            {
                EXPECT_FLOAT_EQ (envelope, releaseFactor) << rate;
            }
        }

        // The tolerance leaves room for rounding that builds up over as many as 38400
        // single-precision steps.
        EXPECT_NEAR (envelope, std::exp (-1.0f), 0.005f) << rate;
    }
}

TEST (EnvelopeFollower, holdsOnAnInputEqualToTheEnvelope)
{
    EnvelopeFollower follower (48000.0f);
    follower.process (0.5f);
    EXPECT_EQ (follower.process (0.5f), 0.5f);
    EXPECT_EQ (follower.process (-0.5f), 0.5f);
}

TEST (EnvelopeFollower, newRateRestartsFromZeroWithTheNewRelease)
{
    EnvelopeFollower follower (48000.0f);
    follower.process (0.9f);
    follower.setSampleRate (96000.0f);

    // An envelope kept from the old rate would still read close to 0.9 here.
    EXPECT_EQ (follower.process (0.0f), 0.0f);
    follower.process (1.0f);
    EXPECT_FLOAT_EQ (follower.process (0.0f), std::exp (-1.0f / 9600.0f));
}

TEST (RmsMeter, reportsTheRmsOverItsWindowOfBlocks)
{
    RmsMeter meter;
    // 300 ms at 48000 Hz are 14400 samples; divided by 512 that is 28.125, rounded down to 28.
    meter.prepare (48000.0f, 512.0f, 300); // 28 slots

    for (int i = 0; i < 28; ++i)
        meter.push (0.5f);

    EXPECT_FLOAT_EQ (meter.getRms(), 0.5f);

    meter.push (0.0f); // one slot of 28 overwritten
    EXPECT_FLOAT_EQ (meter.getRms(), std::sqrt (0.25f * 27.0f / 28.0f));
}

TEST (RmsMeter, countsUnwrittenSlotsAsSilenceAndOverwritesTheOldest)
{
    RmsMeter meter;
    meter.prepare (3000.0f, 1.0f, 1); // 3 slots
    EXPECT_EQ (meter.getRms(), 0.0f);

    meter.push (1.0f);
    EXPECT_FLOAT_EQ (meter.getRms(), std::sqrt (1.0f / 3.0f));

    meter.push (2.0f);
    meter.push (3.0f);
    EXPECT_FLOAT_EQ (meter.getRms(), std::sqrt (14.0f / 3.0f));

    meter.push (4.0f);
    // The 4 has replaced the 1, the oldest entry, so the squares are 16, 4 and 9.
    EXPECT_FLOAT_EQ (meter.getRms(), std::sqrt ((16.0f + 4.0f + 9.0f) / 3.0f));
}

TEST (RmsMeter, windowShorterThanABlockOrNoBlockGivesAnEmptyMeter)
{
    for (auto blockSize : { 512.0f, 0.0f, -1.0f })
    {
        RmsMeter meter;
        // 10 ms are 480 samples, which makes zero slots; push and getRms must then cope with an
        // empty ring, as they must for a block size of zero or less.
        meter.prepare (48000.0f, blockSize, 10); // 10 ms < one 512-sample block
        meter.push (1.0f);
        EXPECT_EQ (meter.getRms(), 0.0f) << blockSize;
    }
}

TEST (RmsMeter, preparingAgainRestartsWithAZeroedRing)
{
    RmsMeter meter;
    meter.prepare (48000.0f, 512.0f, 300);
    meter.push (1.0f);
    meter.prepare (48000.0f, 512.0f, 100); // 9 slots
    EXPECT_EQ (meter.getRms(), 0.0f);

    meter.push (3.0f);
    EXPECT_FLOAT_EQ (meter.getRms(), std::sqrt (9.0f / 9.0f));
}
