#include "ProcessorRig.h"
#include "SignalAnalysis.h"

#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };
} // namespace

// Counts heap allocations by standing in for the C allocator, which operator
// new and the framework's heap blocks both end in. Sanitizer builds bring
// their own allocator and the Windows C runtime has no such entry points, so
// the count only runs in plain builds on glibc.
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define CORVALEN_COUNTS_ALLOCATIONS 0
#else
#define CORVALEN_COUNTS_ALLOCATIONS 1

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);

    void* malloc (size_t size)
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);

        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);

        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);

        return __libc_realloc (pointer, size);
    }
}
#endif

namespace ids = ParameterIds;

TEST (RealTime, processBlockAllocatesNothingOncePreparedAtAnyRateOrFactor)
{
    if (! CORVALEN_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in this build (sanitizers or Windows)";

    for (auto rate : { 48000.0, 192000.0 }) // the second runs the bands in double precision from 4x
    {
        for (auto stages : { 0, 1, 2, 3 })
        {
            ProcessorRig rig (rate, 512);
            rig.set ({ { ids::oversampling, (float) stages }, { ids::driveOn, 1.0f }, { ids::lowCutOn, 1.0f }, { ids::lowGain, 6.0f }, { ids::highGain, -4.0f }, { ids::dryWet, 60.0f } });
            rig.prepare();

            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            const auto signal = SignalAnalysis::noise (512, 0.5f);

            for (int block = 0; block < 8; ++block)
            {
                // Moving parameters: new coefficients, gain ramps, a drive switch.
                rig.set ({ { ids::highFreq, 1000.0f + 500.0f * (float) block }, { ids::inputGain, (float) block }, { ids::prePost, (float) (block % 2) } });

                buffer.copyFrom (0, 0, signal.data(), 512);
                buffer.copyFrom (1, 0, signal.data(), 512);

                allocations = 0;
                counting = true;
                rig.processor.processBlock (buffer, midi);
                counting = false;

                EXPECT_EQ (allocations.load(), 0) << rate << " Hz, " << (1 << stages) << "x, block " << block;
            }

            // Only the re-preparation that an "os" change asks for builds anything.
            rig.set (ids::oversampling, (float) ((stages + 1) % 4));
            allocations = 0;
            counting = true;
            rig.processor.processBlock (buffer, midi);
            counting = false;
            EXPECT_GT (allocations.load(), 0) << rate << " Hz, " << (1 << stages) << "x";
        }
    }
}
