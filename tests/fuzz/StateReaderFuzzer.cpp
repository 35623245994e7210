// Feeds every input to the bounded state reader and, where the framework's own
// reader is safe on it, to that reader too; the two trees must be identical,
// down to property order, value types and the bits of every double.

#include "processor/BoundedValueTreeReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// Below this the framework's reader reserves, allocates and loops harmlessly.
constexpr juce::int64 safeClaimedCount = 1 << 16;

juce::MemoryBlock serialise (const juce::ValueTree& tree)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream (bytes, false);
    tree.writeToStream (stream);
    return bytes;
}

struct Counts
{
    unsigned long compared = 0, boundedOnly = 0;

    ~Counts()
    {
        std::printf ("state reader fuzz: %lu inputs compared with the framework's reader, %lu read by the bounded reader alone\n",
                     compared, boundedOnly);
    }
} counts;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    BoundedValueTreeReader::Report report;
    const auto bounded = BoundedValueTreeReader::read (data, size, &report);
    const auto boundedBytes = serialise (bounded);

    const auto frameworkIsSafe = ! report.nestingLimitReached
                              && ! report.arrayCountCapped
                              && ! report.itemLimitReached
                              && report.largestClaimedCount <= safeClaimedCount;

    if (! frameworkIsSafe)
    {
        ++counts.boundedOnly;
        return 0;
    }

    ++counts.compared;
    const auto reference = juce::ValueTree::readFromData (data, size);

    if (reference.isValid() != bounded.isValid() || serialise (reference) != boundedBytes)
    {
        std::fprintf (stderr, "bounded reader differs from the framework's reader\nframework: %s\nbounded:   %s\n",
                      reference.toXmlString().toRawUTF8(), bounded.toXmlString().toRawUTF8());
        std::abort();
    }

    return 0;
}
