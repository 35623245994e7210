/*
 * Polls two pairs of atomic levels on a timer to switch two clip lamps, with four film strips
 * given the same levels.
 */
#include "editor/MeterComponent.h"

namespace
{
bool isClipping (const std::atomic<float>* levels)
{
    // A level that is not a number compares false and lights nothing.
    return levels[0].load() > 1.0f || levels[1].load() > 1.0f;
}
} // namespace

// levelsA and levelsB are declared ahead of the strips, so they are already set when the strips
// take addresses from them.
MeterComponent::MeterComponent (const std::atomic<float>* channelA, const std::atomic<float>* channelB)
    : levelsA (channelA)
    , levelsB (channelB)
    , stripA0 (&levelsA[0], 0.5f)
    , stripB0 (&levelsB[0], 0.5f)
    , stripA1 (&levelsA[1], 1.0f)
    , stripB1 (&levelsB[1], 1.0f)
{
    startTimerHz (30);
}

MeterComponent::~MeterComponent() = default;

void MeterComponent::resized()
{
}

void MeterComponent::timerCallback()
{
    clipLampA.setVisible (isClipping (levelsA));
    clipLampB.setVisible (isClipping (levelsB));
}
