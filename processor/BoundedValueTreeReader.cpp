#include "processor/BoundedValueTreeReader.h"

namespace
{
// The value markers of the framework's var stream form.
enum VarMarker
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};
} // namespace

juce::ValueTree BoundedValueTreeReader::read (const void* data, size_t numBytes, Report* report)
{
    Report unused;

    if (data == nullptr || numBytes == 0)
        return {};

    BoundedValueTreeReader reader (data, numBytes, report != nullptr ? *report : unused);
    return reader.readTree (0);
}

BoundedValueTreeReader::BoundedValueTreeReader (const void* data, size_t numBytes, Report& r)
    : input (data, numBytes, false), report (r)
{
}

juce::int64 BoundedValueTreeReader::bytesLeft()
{
    return input.getTotalLength() - input.getPosition();
}

void BoundedValueTreeReader::claim (juce::int64 count)
{
    report.largestClaimedCount = juce::jmax (report.largestClaimedCount, count);
}

void BoundedValueTreeReader::stopReading()
{
    // From here on every read behaves as at the end of the bytes.
    input.setPosition (input.getTotalLength());
}

int BoundedValueTreeReader::readCompressedInt()
{
    // InputStream::readCompressedInt, without its signed overflow on -2^31.
    const auto sizeByte = (juce::uint8) input.readByte();

    if (sizeByte == 0)
        return 0;

    const auto numBytes = sizeByte & 0x7f;

    if (numBytes > 4)
        return 0;

    char bytes[4] = {};

    if (input.read (bytes, numBytes) != numBytes)
        return 0;

    const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);
    return (int) ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
}

juce::ValueTree BoundedValueTreeReader::readTree (int nesting)
{
    const auto type = input.readString();

    if (type.isEmpty())
        return {};

    if (nesting > maxNesting)
    {
        // Its bytes cannot be skipped without reading it, so nothing after it is read.
        report.nestingLimitReached = true;
        stopReading();
        return {};
    }

    juce::ValueTree tree (type);

    const auto numProperties = readCompressedInt();

    if (numProperties < 0)
        return tree;

    claim (numProperties);

    // A name that comes again keeps its first place and takes the later value
    // and type (setProperty without undo manager is NamedValueSet::set); an empty
    // name is skipped without its value. Past the end of the bytes every name is
    // empty, so the loop ends there.
    for (int i = 0; i < numProperties && ! input.isExhausted(); ++i)
    {
        const auto name = input.readString();

        if (name.isNotEmpty())
            tree.setProperty (name, readVar (nesting), nullptr);
    }

    // Each child uses at least one byte and an invalid child ends the list, so
    // the loop is bounded by the bytes; nothing is reserved from the claimed count.
    const auto numChildren = readCompressedInt();
    claim (numChildren);

    for (int i = 0; i < numChildren; ++i)
    {
        auto child = readTree (nesting + 1);

        if (! child.isValid())
            break;

        tree.appendChild (child, nullptr);
    }

    return tree;
}

juce::var BoundedValueTreeReader::readVar (int nesting)
{
    const auto numBytes = readCompressedInt();

    if (numBytes <= 0)
        return {};

    switch (input.readByte())
    {
        case intMarker:       return input.readInt();
        case int64Marker:     return input.readInt64();
        case boolTrueMarker:  return true;
        case boolFalseMarker: return false;
        case doubleMarker:    return input.readDouble();

        case stringMarker:
        {
            juce::MemoryOutputStream text;
            text.writeFromInputStream (input, numBytes - 1);
            return text.toUTF8();
        }

        case binaryMarker:
        {
            claim (numBytes - 1);
            juce::MemoryBlock block ((size_t) juce::jmin ((juce::int64) numBytes - 1, bytesLeft()));

            if (block.getSize() > 0)
                block.setSize ((size_t) input.read (block.getData(), (int) block.getSize()));

            return block;
        }

        case arrayMarker:
        {
            juce::Array<juce::var> elements;

            if (nesting + 1 > maxNesting)
            {
                report.nestingLimitReached = true;
                stopReading();
                return elements;
            }

            // Past the end of the bytes every element reads as void; an element
            // takes at least one byte, so no more are read than the bytes left hold.
            auto numElements = readCompressedInt();

            if ((juce::int64) numElements > bytesLeft())
            {
                report.arrayCountCapped = true;
                numElements = (int) bytesLeft();
            }

            for (int i = 0; i < numElements; ++i)
                elements.add (readVar (nesting + 1));

            return elements;
        }

        default:
            // Unknown markers, and the undefined marker, skip their payload and read as void.
            input.skipNextBytes (numBytes - 1);
            return {};
    }
}
