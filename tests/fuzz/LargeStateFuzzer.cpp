// Expands every input into a large state (a short program of stream pieces,
// repeated runs and runs of distinct names: nested arrays over long tails,
// wide trees, many names) and checks that the bounded state reader holds no
// more memory than a small constant times the bytes, writes back no more than
// about their size, and, where the framework's reader is safe on them, reads
// the same tree as it does.

#include "processor/BoundedValueTreeReader.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr size_t maxStateSize = 4 << 20;

// What one byte given may make the reader hold, and the next saved state take.
constexpr size_t heldBytesPerByte = 64;
constexpr size_t heldBytesBeyond = 1 << 20;
constexpr size_t writtenBytesPerByte = 3;
constexpr size_t writtenBytesBeyond = 1024;

// The framework's reader reserves and loops by the counts it is given: only
// with counts this small is it safe on inputs of megabytes.
constexpr juce::int64 safeClaimedCount = 4096;

void appendCount (std::vector<std::uint8_t>& out, juce::int64 value)
{
    auto magnitude = (std::uint32_t) (value < 0 ? -value : value);
    std::vector<std::uint8_t> digits;

    for (; magnitude != 0; magnitude >>= 8)
        digits.push_back ((std::uint8_t) (magnitude & 0xff));

    out.push_back ((std::uint8_t) (digits.size() | (value < 0 ? 0x80u : 0u)));
    out.insert (out.end(), digits.begin(), digits.end());
}

void appendText (std::vector<std::uint8_t>& out, const std::string& text)
{
    out.insert (out.end(), text.begin(), text.end());
    out.push_back (0);
}

/** Turns fuzz input into a state: trees, values and arrays in the stream form,
    with counts that may claim more than follows, pieces repeated many times
    over, names made distinct by an index, and, now and then, the end: a long
    tail of one byte value after which nothing more is written.
*/
class Expander
{
public:
    explicit Expander (FuzzedDataProvider& source)
        : in (source)
    {
    }

    std::vector<std::uint8_t> expand()
    {
        tree (0);

        if (! ended && in.ConsumeBool())
            end();

        return std::move (out);
    }

private:
    FuzzedDataProvider& in;
    std::vector<std::uint8_t> out;
    bool ended = false;
    int distinctNames = 0;

    bool full() const { return ended || out.size() >= maxStateSize; }

    /** The number of items to write: mostly a few, sometimes thousands. */
    int numberOf()
    {
        return in.ConsumeIntegralInRange (0, 7) == 0 ? in.ConsumeIntegralInRange (0, 1 << 17) : in.ConsumeIntegralInRange (0, 4);
    }

    /** The count to write for actual items: mostly the truth, sometimes any count. */
    juce::int64 claimed (int actual)
    {
        switch (in.ConsumeIntegralInRange (0, 7))
        {
            case 0:
                return 0x7fffffff;
            case 1:
                return actual + in.ConsumeIntegralInRange (1, 1 << 20);
            case 2:
                return in.ConsumeIntegral<std::int32_t>();
            default:
                return actual;
        }
    }

    void count (int actual) { appendCount (out, claimed (actual)); }

    void name()
    {
        static const char* const names[] { "Corvalen", "PARAM", "id", "value", "a", "Current_Selected_Preset" };

        if (in.ConsumeBool())
            appendText (out, names[in.ConsumeIntegralInRange<size_t> (0, std::size (names) - 1)]);
        else
            appendText (out, "n" + std::to_string (in.ConsumeBool() ? ++distinctNames : (1 << 30) - ++distinctNames));
    }

    /** The end of the bytes, here: a long tail of one value, mostly zeros. */
    void end()
    {
        const auto length = in.ConsumeIntegralInRange<size_t> (0, 1 << 20);
        const auto value = in.ConsumeBool() ? std::uint8_t {} : in.ConsumeIntegral<std::uint8_t>();
        out.resize (std::min (maxStateSize, out.size() + length), value);
        ended = true;
    }

    void maybeEnd()
    {
        if (! ended && in.ConsumeIntegralInRange (0, 15) == 0)
            end();
    }

    /** What was written from start on, written again until there are copies in all. */
    void repeatFrom (size_t start, int copies)
    {
        const std::vector<std::uint8_t> piece (out.begin() + (std::ptrdiff_t) start, out.end());

        for (int i = 1; i < copies && ! full() && ! piece.empty(); ++i)
            out.insert (out.end(), piece.begin(), piece.end());
    }

    void tree (int depth)
    {
        name();
        const auto numProperties = numberOf();
        count (numProperties);

        for (int i = 0; i < numProperties && ! full(); ++i)
        {
            name();
            value (depth);
            maybeEnd();
        }

        const auto numChildren = depth < 80 ? numberOf() : 0;
        count (numChildren);

        for (int i = 0; i < numChildren && ! full(); ++i)
        {
            const auto start = out.size();
            tree (depth + 1);

            // The rest of the children as copies of this one, or each its own.
            if (in.ConsumeBool())
            {
                repeatFrom (start, numChildren - i);
                break;
            }

            maybeEnd();
        }
    }

    void value (int depth)
    {
        switch (in.ConsumeIntegralInRange (0, 10))
        {
            case 0:
                appendCount (out, 0);
                break;
            case 1:
                appendCount (out, 5);
                out.push_back (1);
                payload (4);
                break;
            case 2:
                appendCount (out, 1);
                out.push_back (in.ConsumeBool() ? 2 : 3);
                break;
            case 3:
                appendCount (out, 9);
                out.push_back (4);
                payload (8);
                break;
            case 4:
                appendCount (out, 9);
                out.push_back (6);
                payload (8);
                break;

            case 5:
            {
                const auto text = in.ConsumeRandomLengthString (64);
                appendCount (out, (juce::int64) text.size() + 2);
                out.push_back (5);
                appendText (out, text);
                break;
            }

            case 6:
            {
                const auto length = in.ConsumeIntegralInRange (0, 1 << 16);
                count (length + 1);
                out.push_back (8);
                out.resize (std::min (maxStateSize, out.size() + (size_t) length), in.ConsumeIntegral<std::uint8_t>());
                break;
            }

            case 7:
            {
                const auto kind = in.ConsumeIntegralInRange<std::uint8_t> (9, 255);
                appendCount (out, 1);
                out.push_back (kind);
                break;
            }

            case 8:
            {
                // Arrays opened one inside the other, all claiming the same count.
                const auto levels = in.ConsumeIntegralInRange (1, 80);
                const auto numElements = claimed (numberOf());

                for (int i = 0; i < levels; ++i)
                {
                    appendCount (out, numElements);
                    out.push_back (7);
                    appendCount (out, numElements);
                }

                value (depth + 1);
                break;
            }

            default:
            {
                const auto numElements = numberOf();
                count (numElements + 2);
                out.push_back (7);
                count (numElements);

                for (int i = 0; i < numElements && ! full(); ++i)
                {
                    const auto start = out.size();

                    if (depth < 80)
                        value (depth + 1);
                    else
                        appendCount (out, 0);

                    if (in.ConsumeBool())
                    {
                        repeatFrom (start, numElements - i);
                        break;
                    }

                    maybeEnd();
                }

                break;
            }
        }
    }

    void payload (size_t length)
    {
        auto bytes = in.ConsumeBytes<std::uint8_t> (length);
        bytes.resize (length);
        out.insert (out.end(), bytes.begin(), bytes.end());
    }
};

juce::MemoryBlock serialise (const juce::ValueTree& tree)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream (bytes, false);
    tree.writeToStream (stream);
    return bytes;
}

struct Counts
{
    unsigned long read = 0, compared = 0, large = 0;
    double largestHeldRatio = 0, largestWrittenRatio = 0;

    ~Counts()
    {
        std::printf ("large state fuzz: %lu states read (%lu of 64 KB or more), %lu compared with the framework's reader; "
                     "at most %.1f bytes held and %.2f written back per byte given\n",
                     read, large, compared, largestHeldRatio, largestWrittenRatio);
    }
} counts;

[[noreturn]] void fail (const char* what, size_t size, size_t amount)
{
    std::fprintf (stderr, "%s: %zu bytes for a state of %zu bytes\n", what, amount, size);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in (data, size);
    const auto state = Expander (in).expand();

    // Names left over from earlier inputs go, so the pool's growth is this read's.
    juce::StringPool::getGlobalPool().garbageCollect();
    const auto allocatedBefore = __sanitizer_get_current_allocated_bytes();

    BoundedValueTreeReader::Report report;
    const auto bounded = BoundedValueTreeReader::read (state.data(), state.size(), &report);

    const auto allocatedAfter = __sanitizer_get_current_allocated_bytes();
    const auto held = allocatedAfter > allocatedBefore ? allocatedAfter - allocatedBefore : 0;

    if (held > heldBytesPerByte * state.size() + heldBytesBeyond)
        fail ("bounded reader holds too much", state.size(), held);

    const auto boundedBytes = serialise (bounded);

    if (boundedBytes.getSize() > writtenBytesPerByte * state.size() + writtenBytesBeyond)
        fail ("bounded reader's tree writes back too much", state.size(), boundedBytes.getSize());

    ++counts.read;

    if (state.size() >= 65536)
    {
        ++counts.large;
        counts.largestHeldRatio = std::max (counts.largestHeldRatio, (double) held / (double) state.size());
        counts.largestWrittenRatio = std::max (counts.largestWrittenRatio, (double) boundedBytes.getSize() / (double) state.size());
    }

    const auto frameworkIsSafe = ! report.nestingLimitReached
                              && ! report.arrayCountCapped
                              && ! report.itemLimitReached
                              && report.largestClaimedCount <= safeClaimedCount;

    if (! frameworkIsSafe)
        return 0;

    ++counts.compared;
    const auto reference = juce::ValueTree::readFromData (state.data(), state.size());

    if (reference.isValid() != bounded.isValid() || serialise (reference) != boundedBytes)
    {
        std::fprintf (stderr, "bounded reader differs from the framework's reader on a state of %zu bytes\n", state.size());
        std::abort();
    }

    return 0;
}
