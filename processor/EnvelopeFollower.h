#pragma once

/** Peak envelope with an instant attack and a 0.1 s one-pole release.
    Used on the audio thread only; publishing its value is the caller's business.
*/
class EnvelopeFollower
{
public:
    /** sampleRate: the rate at which process() will be called, in Hz. */
    explicit EnvelopeFollower (float sampleRate);

    /** Re-arms the follower for a new rate and restarts the envelope from 0. */
    void setSampleRate (float newSampleRate);

    /** One step; returns the new envelope. */
    float process (float sample);

    /** For a caller that runs the steps itself (two channels in SIMD lanes):
        the coefficients of a step, and the envelope to carry on from.
    */
    float getAttackCoefficient() const noexcept { return attackCoefficient; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }
    float getEnvelope() const noexcept { return envelope; }
    void setEnvelope (float newEnvelope) noexcept { envelope = newEnvelope; }

private:
    float sampleRate;
    float envelope = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseTime = 0.1f;
};
