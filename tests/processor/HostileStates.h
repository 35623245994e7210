#pragma once

#include "StreamBytes.h"

#include <string>
#include <vector>

/** Large crafted states that are cheap to write down: each is a few lines of
    structure over a long run of bytes, the shapes that made readers and the
    framework's trees take memory or time far beyond the size of the input.
*/
namespace HostileStates
{
/** A distinct name per index; descending order makes each new name go to
    the front of the framework's sorted pool of identifiers.
*/
inline std::string nameFor (const char* prefix, int index)
{
    auto digits = std::to_string (index);
    return prefix + std::string (7 - juce::jmin<size_t> (7, digits.size()), '0') + digits;
}

/** One property holding depth nested arrays, each claiming 2^31 - 1 elements,
    then tailBytes zero bytes: every element past the first reads as void.
*/
inline StreamBytes nestedArraysOverZeroTail (int depth, size_t tailBytes)
{
    StreamBytes b;
    b.text ("Corvalen").count (1).text ("a");

    for (int i = 0; i < depth; ++i)
        b.count (0x7fffffff).raw ({ 7 }).count (0x7fffffff);

    b.bytes.resize (b.bytes.size() + tailBytes, 0);
    return b;
}

/** A root with count properties of distinct names, each a void value. */
inline StreamBytes distinctProperties (int count)
{
    StreamBytes b;
    b.text ("Corvalen").count (count);

    for (int i = count; --i >= 0;)
        b.text (nameFor ("p", i).c_str()).count (0);

    return b.count (0);
}

/** A root with count empty children of distinct types. */
inline StreamBytes distinctChildTypes (int count)
{
    StreamBytes b;
    b.text ("Corvalen").count (0).count (count);

    for (int i = count; --i >= 0;)
        b.text (nameFor ("c", i).c_str()).count (0).count (0);

    return b;
}

/** A root with count "PARAM" children, all for one parameter, values running up. */
inline StreamBytes paramChildren (int count)
{
    StreamBytes b;
    b.text ("Corvalen").count (0).count (count);

    for (int i = 0; i < count; ++i)
        b.text ("PARAM").count (2).text ("id").stringValue ("knob1").text ("value").doubleValue (50.0 + i % 150).count (0);

    return b;
}

/** A chain of depth trees, each with width distinct properties and width
    empty children before the next level: wide at every depth.
*/
inline StreamBytes wideAtEveryDepth (int depth, int width)
{
    StreamBytes b;

    for (int level = 0; level < depth; ++level)
    {
        b.text ("Corvalen").count (width);

        for (int i = width; --i >= 0;)
            b.text (nameFor ("w", level * width + i).c_str()).intValue (i);

        b.count (level + 1 < depth ? width + 1 : width);

        for (int i = 0; i < width; ++i)
            b.text ("PARAM").count (0).count (0);
    }

    return b;
}

struct Case
{
    const char* what;
    StreamBytes bytes;
};

/** The hostile states every layer is tried with. */
inline std::vector<Case> cases()
{
    return {
        { "64 nested arrays of 2^31 - 1 elements over 256 KB of zeros", nestedArraysOverZeroTail (64, 256 * 1024) },
        { "200,000 distinct property names", distinctProperties (200000) },
        { "400,000 children of distinct types", distinctChildTypes (400000) },
        { "200,000 PARAM children", paramChildren (200000) },
        { "64 levels of 2,000 properties and 2,000 children", wideAtEveryDepth (64, 2000) },
    };
}
} // namespace HostileStates
