#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Reads a ValueTree from the binary stream form that juce::ValueTree::writeToStream
    writes, giving the same tree as juce::ValueTree::readFromData for every intact or
    truncated input within the limits below, but safe on damaged and hostile bytes.

    The framework's reader trusts the counts in the bytes: it reserves room for as
    many children as claimed, allocates binary values of the claimed size, loops
    over claimed property and array counts long after the bytes have run out, and
    recurses as deep as the bytes nest. This reader never reserves, allocates or
    loops beyond what the remaining bytes can hold, and stops reading where trees
    or arrays nest deeper than maxNesting: such a child counts as invalid and the
    bytes after it as missing, so the result holds what was read up to that point.

    The work and memory of one read stay in proportion to the bytes given. Arrays
    cut short by the end of the bytes are padded with void elements as the
    framework pads them, but only while all arrays of the read together hold no
    more elements than there are bytes. Names cost more than their bytes: each
    tree type and property name is a pooled identifier whose first use moves the
    pool's sorted entries, and each property is added after a search through the
    tree's earlier ones. So one tree takes at most maxPropertiesPerTree
    properties and one read at most maxNamedItems trees and properties in all;
    reading ends where either is reached, as at the end of the bytes.
*/
class BoundedValueTreeReader
{
public:
    /** Deepest nesting of child trees and arrays that is read. */
    static constexpr int maxNesting = 64;

    /** Most properties read into one tree. */
    static constexpr int maxPropertiesPerTree = 1024;

    /** Most trees and properties read in one read, counted together. */
    static constexpr int maxNamedItems = 16384;

    /** Where the input went beyond what the framework's reader handles safely;
        filled for tests and the fuzz target, never needed by the product.
    */
    struct Report
    {
        /** Something nested deeper than maxNesting and reading stopped there. */
        bool nestingLimitReached = false;

        /** An array ran past the end of the bytes where the arrays read already
            held one element per byte given; the framework's reader would pad it
            with more void elements.
        */
        bool arrayCountCapped = false;

        /** A tree held more than maxPropertiesPerTree properties, or the bytes
            more than maxNamedItems trees and properties, and reading stopped there.
        */
        bool itemLimitReached = false;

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
    bool takeNamedItem();
    void stopReading();

    juce::MemoryInputStream input;
    Report& report;
    juce::int64 elementsLeft;
    int namedItemsLeft = maxNamedItems;

    JUCE_DECLARE_NON_COPYABLE (BoundedValueTreeReader)
};
