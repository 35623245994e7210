/*
 * Follows a signal's peak level by moving the envelope a fraction of the way to each rectified
 * sample.
 */
#include "processor/EnvelopeFollower.h"

#include <cmath>

EnvelopeFollower::EnvelopeFollower (float rate)
    : sampleRate (rate)
{
    releaseTime = 0.1f;
    envelope = 0.0f;
    attackCoefficient = 1.0f;
    // In silence the envelope falls to 1/e, about 37 %, in 0.1 s; at 48000 Hz each step takes off
    // about 0.0208 %.
    releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * 0.1f));
}

void EnvelopeFollower::setSampleRate (float newSampleRate)
{
    sampleRate = newSampleRate;
    envelope = 0.0f;
    attackCoefficient = 1.0f;
    releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * releaseTime));
}

float EnvelopeFollower::process (float sample)
{
    const auto level = std::abs (sample);
    // A NaN compares false and so takes the release path.
    const auto coefficient = level > envelope ? attackCoefficient : releaseCoefficient;
    envelope = (level - envelope) * coefficient + envelope;
    return envelope;
}
