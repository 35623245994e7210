#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Reads a ValueTree from the binary stream form that juce::ValueTree::writeToStream
    writes, giving the same tree as juce::ValueTree::readFromData for every intact or
    truncated input, but safe on damaged and hostile bytes.

    The framework's reader trusts the counts in the bytes: it reserves room for as
    many children as claimed, allocates binary values of the claimed size, loops
    over claimed property and array counts long after the bytes have run out, and
    recurses as deep as the bytes nest. This reader never reserves, allocates or
    loops beyond what the remaining bytes can hold, and stops reading where trees
    or arrays nest deeper than maxNesting: such a child counts as invalid and the
    bytes after it as missing, so the result holds what was read up to that point.
*/
class BoundedValueTreeReader
{
public:
    /** Deepest nesting of child trees and arrays that is read. */
    static constexpr int maxNesting = 64;

    /** Where the input went beyond what the framework's reader handles safely;
        filled for tests and the fuzz target, never needed by the product.
    */
    struct Report
    {
        /** Something nested deeper than maxNesting and reading stopped there. */
        bool nestingLimitReached = false;

        /** An array claimed more elements than the bytes left could hold; the
            framework's reader would pad it with that many void elements.
        */
        bool arrayCountCapped = false;

        /** The largest property count, child count or binary size claimed. */
        juce::int64 largestClaimedCount = 0;
    };

    /** The tree held in the bytes, or an invalid tree when there is none. */
    static juce::ValueTree read (const void* data, size_t numBytes, Report* report = nullptr);

private:
    explicit BoundedValueTreeReader (const void* data, size_t numBytes, Report&);

    juce::ValueTree readTree (int nesting);
    juce::var readVar (int nesting);
    int readCompressedInt();
    juce::int64 bytesLeft();
    void claim (juce::int64 count);
    void stopReading();

    juce::MemoryInputStream input;
    Report& report;

    JUCE_DECLARE_NON_COPYABLE (BoundedValueTreeReader)
};
