#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

/** Writes the binary tree stream form by hand, independently of the
    framework's writer, so tests can state bytes exactly and craft damaged ones.
*/
class StreamBytes
{
public:
    StreamBytes& raw (std::initializer_list<int> values)
    {
        for (auto v : values)
            bytes.push_back ((std::uint8_t) v);
        return *this;
    }

    /** Text and its terminating zero byte. */
    StreamBytes& text (const char* s)
    {
        bytes.insert (bytes.end(), s, s + std::strlen (s) + 1);
        return *this;
    }

    /** Compressed integer: byte count (bit 7 = negative), then the magnitude, least significant first. */
    StreamBytes& count (std::int64_t value)
    {
        auto magnitude = (std::uint32_t) (value < 0 ? -value : value);
        std::vector<std::uint8_t> digits;

        for (; magnitude != 0; magnitude >>= 8)
            digits.push_back ((std::uint8_t) (magnitude & 0xff));

        bytes.push_back ((std::uint8_t) (digits.size() | (value < 0 ? 0x80u : 0u)));
        bytes.insert (bytes.end(), digits.begin(), digits.end());
        return *this;
    }

    StreamBytes& stringValue (const char* s) { return count ((std::int64_t) std::strlen (s) + 2).raw ({ 5 }).text (s); }
    StreamBytes& boolValue (bool b) { return count (1).raw ({ b ? 2 : 3 }); }
    StreamBytes& intValue (std::int32_t v) { return count (5).raw ({ 1 }).littleEndian ((std::uint64_t) (std::uint32_t) v, 4); }
    StreamBytes& int64Value (std::int64_t v) { return count (9).raw ({ 6 }).littleEndian ((std::uint64_t) v, 8); }

    StreamBytes& doubleValue (double d)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &d, sizeof (bits));
        return count (9).raw ({ 4 }).littleEndian (bits, 8);
    }

    StreamBytes& littleEndian (std::uint64_t value, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
            bytes.push_back ((std::uint8_t) (value >> (8 * i)));
        return *this;
    }

    StreamBytes& append (const StreamBytes& other)
    {
        bytes.insert (bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    const void* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    juce::MemoryBlock block() const { return { bytes.data(), bytes.size() }; }

    std::vector<std::uint8_t> bytes;
};

/** The tree in the framework's stream form, for comparing trees exactly:
    property order, value types and the bits of every double.
*/
inline juce::MemoryBlock streamForm (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    tree.writeToStream (stream);
    return block;
}
