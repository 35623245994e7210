#pragma once

#include <cstddef>
#include <vector>

/** RMS over a window of whole blocks: a ring of squared per-block RMS values. */
class RmsMeter
{
public:
    /** Sizes the ring to windowMs of blocks of blockSize samples at sampleRate and zeroes it.
        A window shorter than one block, or a block size of 0 or less, gives an empty ring.
    */
    void prepare (float sampleRate, float blockSize, int windowMs);

    /** Stores the square of one block's RMS, overwriting the oldest slot. */
    void push (float blockRms);

    /** RMS over the whole window; slots not yet written count as 0. */
    float getRms() const;

private:
    std::size_t writeIndex = 0;
    std::vector<float> ring;
};
