/*
 * Keeps a sliding RMS: prepare sizes a ring, push overwrites its oldest slot and getRms averages
 * the stored squares.
 */
#include "processor/RmsMeter.h"

#include <cmath>

void RmsMeter::prepare (float sampleRate, float blockSize, int windowMs)
{
    std::size_t slots = 0;

    if (blockSize > 0.0f)
    {
        const auto count = (float) windowMs * sampleRate / (blockSize * 1000.0f);

        // Fractions of a block are dropped: 300 ms at 48000 Hz in 512-sample blocks gives 28.125,
        // so 28 slots.
        if (count >= 1.0f && std::isfinite (count))
            slots = (std::size_t) count;
    }

    ring.assign (slots, 0.0f);
    writeIndex = 0;
}

void RmsMeter::push (float blockRms)
{
    if (ring.empty())
        return;

    ring[writeIndex] = blockRms * blockRms;
    writeIndex = (writeIndex + 1) % ring.size();
}

float RmsMeter::getRms() const
{
    if (ring.empty())
        return 0.0f;

    float sum = 0.0f;

    for (auto squared : ring)
        sum += squared;

    return std::sqrt (sum / (float) ring.size());
}
