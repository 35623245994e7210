/*
 * Feeds hand-built byte streams to the bounded reader and to juce::ValueTree::readFromData, and
 * demands the same tree from both as long as no limit is hit. Where a limit does apply, the tests
 * check the Report flags and how much of the tree was kept instead. The streams follow JUCE's
 * layout: type name, property count, properties, child count, children. Small builders make chains
 * of a given depth, and every comparison goes through the written form of the trees.
 */
#include "HostileStates.h"
#include "StreamBytes.h"

#include "processor/BoundedValueTreeReader.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Report = BoundedValueTreeReader::Report;

juce::ValueTree readBounded (const void* data, size_t size, Report* report = nullptr)
{
    return BoundedValueTreeReader::read (data, size, report);
}

/** Both readers on the same bytes must give the same tree, exactly. */
void expectSameTreeAsFramework (const void* data, size_t size, const std::string& what)
{
    // The report comes first because a reached limit is where the two readers are meant to differ;
    // these expectations show that a case meant for comparison has strayed into one.
    Report report;
    const auto bounded = readBounded (data, size, &report);
    const auto reference = juce::ValueTree::readFromData (data, size);

    EXPECT_FALSE (report.nestingLimitReached) << what;
    EXPECT_FALSE (report.arrayCountCapped) << what;
    ASSERT_EQ (bounded.isValid(), reference.isValid()) << what;
    // Comparing the written bytes also catches a change of type, such as an int read as a double
    // of equal value, which comparing var values can let through.
    EXPECT_EQ (streamForm (bounded), streamForm (reference)) << what << "\n" << reference.toXmlString() << bounded.toXmlString();
}

void expectSameTreeAsFramework (const StreamBytes& bytes, const std::string& what)
{
    expectSameTreeAsFramework (bytes.data(), bytes.size(), what);
}

/** For truncations: an array cut short may claim more elements than the bytes
    left hold, and only there the framework pads it with more void elements.
*/
void expectSameTreeAsFrameworkUnlessArrayCapped (const void* data, size_t size, const std::string& what)
{
    // This first read serves only to fill the report. Nothing is compared when the cap applied, so
    // a case that must always be compared should call expectSameTreeAsFramework directly.
    Report report;
    readBounded (data, size, &report);

    if (! report.arrayCountCapped)
        expectSameTreeAsFramework (data, size, what);
}

/** A tree with every kind of value the framework writes, nested. */
juce::ValueTree treeWithEveryValueKind()
{
    // The values are picked for their encodings: text with a two-byte UTF-8 character, an int64
    // too large for 32 bits, binary data with a leading zero byte, and an array holding an array,
    // a void and an empty array. A new kind of value belongs here, as the intact and truncation
    // tests both use this tree.
    juce::ValueTree root ("Corvalen");
    root.setProperty ("text", "h\xc3\xa9llo", nullptr);
    root.setProperty ("empty text", "", nullptr);
    root.setProperty ("int", -123456, nullptr);
    root.setProperty ("int64", (juce::int64) 0x123456789abcLL, nullptr);
    root.setProperty ("true", true, nullptr);
    root.setProperty ("false", false, nullptr);
    root.setProperty ("double", -0.1, nullptr);
    root.setProperty ("void", juce::var(), nullptr);
    root.setProperty ("binary", juce::var (juce::MemoryBlock ("\x00\x01\x02\xff", 4)), nullptr);

    juce::Array<juce::var> inner { 1, "two", 3.0 };
    juce::Array<juce::var> outer { juce::var (inner), juce::var(), false, juce::var (juce::Array<juce::var>()) };
    root.setProperty ("array", outer, nullptr);

    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "knob1", nullptr);
    child.setProperty ("value", 50.0, nullptr);
    child.appendChild (juce::ValueTree ("Grandchild").setProperty ("x", 1, nullptr), nullptr);
    root.appendChild (child, nullptr);
    root.appendChild (juce::ValueTree ("Sibling"), nullptr);
    return root;
}

/** A child "N" with a chain of levels - 1 single children below it. */
StreamBytes chain (int levels)
{
    // Each item is a name, a property count of 0 and a child count. For levels = 3 the child
    // counts are 1, 1, 0, so only the last item ends the chain.
    StreamBytes b;
    for (int i = 1; i < levels; ++i)
        b.text ("N").count (0).count (1);
    return b.text ("N").count (0).count (0);
}

/** A root with depth levels of children below it. */
StreamBytes nested (int depth)
{
    return StreamBytes().text ("Root").count (0).count (1).append (chain (depth));
}

// A tree without children counts as 0, so nested (3) read in full gives 3. The recursion goes one
// call deeper per level, so it should be given only trees whose depth the reader has already
// bounded.
int deepestLevel (const juce::ValueTree& tree)
{
    int deepest = 0;
    for (const auto& child : tree)
        deepest = juce::jmax (deepest, 1 + deepestLevel (child));
    return deepest;
}
} // namespace

TEST (BoundedValueTreeReader, intactTreesReadExactlyAsTheFrameworkReadsThem)
{
    expectSameTreeAsFramework (StreamBytes().text ("A").count (0).count (0), "bare tree");

    const auto block = streamForm (treeWithEveryValueKind());
    expectSameTreeAsFramework (block.getData(), block.getSize(), "every value kind");
    // This compares with the tree as built rather than as read by the framework, so an error
    // shared by both readers would still show.
    EXPECT_TRUE (readBounded (block.getData(), block.getSize()).isEquivalentTo (treeWithEveryValueKind()));
}

TEST (BoundedValueTreeReader, everyTruncationReadsAsTheFrameworkReadsIt)
{
    const auto block = streamForm (treeWithEveryValueKind());

    // The loop runs from no bytes at all to the complete block, so the cut falls inside every
    // name, count and payload once.
    for (size_t length = 0; length <= block.getSize(); ++length)
        expectSameTreeAsFrameworkUnlessArrayCapped (block.getData(), length, "first " + std::to_string (length) + " bytes");
}

TEST (BoundedValueTreeReader, everyValueMarkerReadsAsTheFrameworkReadsIt)
{
    struct Case { const char* what; StreamBytes value; };
    // Each value starts with a size that includes its marker byte: size 4 with marker 8 means
    // three bytes of binary data. A count is itself a length byte followed by that many bytes,
    // least significant first, with the top bit of the length byte as the sign.
    const Case cases[] {
        { "void", StreamBytes().count (0) },
        { "negative size", StreamBytes().count (-3).raw ({ 1, 2, 3 }) },
        { "1 int", StreamBytes().intValue (-7) },
        { "1 int with a larger size", StreamBytes().count (9).raw ({ 1, 1, 0, 0, 0, 9, 9, 9, 9 }) },
        { "1 int cut short", StreamBytes().count (5).raw ({ 1, 1, 2 }) },
        { "2 true", StreamBytes().boolValue (true) },
        { "3 false", StreamBytes().boolValue (false) },
        { "2 true with payload", StreamBytes().count (3).raw ({ 2, 5, 5 }) },
        { "4 double", StreamBytes().doubleValue (1.0e300) },
        { "4 NaN", StreamBytes().count (9).raw ({ 4, 1, 0, 0, 0, 0, 0, 0xf8, 0x7f }) },
        { "5 text", StreamBytes().stringValue ("abc") },
        { "5 text without zero", StreamBytes().count (4).raw ({ 5, 'a', 'b', 'c' }) },
        { "5 text with inner zero", StreamBytes().count (6).raw ({ 5, 'a', 0, 'b', 'c', 0 }) },
        { "5 text of bad UTF-8", StreamBytes().count (5).raw ({ 5, 0xc3, 0xff, 0xe2, 0 }) },
        { "5 text size 1", StreamBytes().count (1).raw ({ 5 }) },
        { "6 int64", StreamBytes().int64Value (std::numeric_limits<std::int64_t>::min()) },
        { "7 array", StreamBytes().count (10).raw ({ 7 }).count (3).intValue (1).boolValue (true).count (0) },
        { "7 array with negative count", StreamBytes().count (3).raw ({ 7 }).count (-2) },
        { "7 array of arrays", StreamBytes().count (9).raw ({ 7 }).count (2).count (4).raw ({ 7 }).count (1).count (0).count (1).raw ({ 3 }) },
        { "8 binary", StreamBytes().count (4).raw ({ 8, 0, 1, 2 }) },
        { "8 binary size 1", StreamBytes().count (1).raw ({ 8 }) },
        { "9 undefined", StreamBytes().count (1).raw ({ 9 }) },
        { "9 undefined with payload", StreamBytes().count (4).raw ({ 9, 1, 2, 3 }) },
        { "0 marker", StreamBytes().count (3).raw ({ 0, 'x', 'y' }) },
        { "unknown marker 10", StreamBytes().count (3).raw ({ 10, 'x', 'y' }) },
        { "unknown marker 255", StreamBytes().count (2).raw ({ 255, 1 }) },
        { "size with more than four bytes", StreamBytes().raw ({ 5, 1, 1, 1, 1, 1, 2 }) },
        { "size of 2^31 - 1", StreamBytes().count (0x7fffffff).raw ({ 5, 'a', 0 }) },
    };

    for (const auto& c : cases)
    {
        // The value sits between a known name and a second property with a child after it. If a
        // reader consumed one byte too many or too few, these would be misread and the trees would
        // differ.
        StreamBytes bytes;
        bytes.text ("T").count (2).text ("v").append (c.value).text ("after").boolValue (true)
            .count (1).text ("Child").count (0).count (0);
        expectSameTreeAsFramework (bytes, c.what);

        // The full length is left out because it has just been compared, without the exemption for
        // capped arrays.
        for (size_t length = 0; length < bytes.size(); ++length)
            expectSameTreeAsFrameworkUnlessArrayCapped (bytes.data(), length, std::string (c.what) + ", cut to " + std::to_string (length));
    }
}

TEST (BoundedValueTreeReader, damagedStructureReadsAsTheFrameworkReadsIt)
{
    struct Case { const char* what; StreamBytes bytes; };
    // The last two entries stay just inside the array cap: one claims three elements with five
    // bytes left, the other four elements with exactly four bytes left. They must therefore match
    // the framework, padding included.
    const Case cases[] {
        { "empty input", StreamBytes() },
        { "empty type", StreamBytes().raw ({ 0, 1, 2, 3 }) },
        { "type without zero", StreamBytes().raw ({ 'A', 'B' }) },
        { "negative property count ends the tree", StreamBytes().text ("A").count (-1).count (1).text ("B").count (0).count (0) },
        { "negative child count", StreamBytes().text ("A").count (0).count (-5).text ("B").count (0).count (0) },
        { "empty property name skips no value", StreamBytes().text ("A").count (2).text ("").text ("x").count (0).count (0) },
        { "repeated name takes the later value and type",
          StreamBytes().text ("A").count (3).text ("x").intValue (1).text ("y").boolValue (true).text ("x").doubleValue (1.0).count (0) },
        { "repeated name with the same value", StreamBytes().text ("A").count (2).text ("x").intValue (1).text ("x").intValue (1).count (0) },
        { "invalid child ends the children", StreamBytes().text ("A").count (0).count (3).text ("B").count (0).count (0).raw ({ 0 }).text ("C").count (0).count (0) },
        { "more properties claimed than present", StreamBytes().text ("A").count (40).text ("x").intValue (1) },
        { "more children claimed than present", StreamBytes().text ("A").count (0).count (40).text ("B").count (0).count (0) },
        { "count with more than four bytes", StreamBytes().text ("A").raw ({ 7, 1, 1, 1, 1, 1, 1, 1 }).count (0) },
        { "count cut short", StreamBytes().text ("A").raw ({ 4, 1, 2 }) },
        { "count of -2^31", StreamBytes().text ("A").raw ({ 0x84, 0, 0, 0, 0x80 }).count (0) },
        { "negative zero count", StreamBytes().text ("A").raw ({ 0x80 }).count (0) },
        { "array cut short within the bytes it claims", StreamBytes().text ("A").count (1).text ("a").count (3).raw ({ 7 }).count (3).raw ({ 1, 5, 1, 2, 3 }) },
        { "array of as many void elements as bytes left", StreamBytes().text ("A").count (1).text ("a").count (3).raw ({ 7 }).count (4).raw ({ 0, 0, 0, 0 }) },
    };

    for (const auto& c : cases)
    {
        // The length byte 0x84 means a negative number of four bytes, here with the magnitude
        // 0x80000000. The case is picked out by its text, so renaming the entry would send it to
        // the framework comparison below.
        if (std::string (c.what) == "count of -2^31")
        {
            // The framework negates -2^31 with signed overflow; compare with what it means.
            const auto tree = readBounded (c.bytes.data(), c.bytes.size());
            // The tree itself survives, and like other negative property counts this one ends it
            // without properties or children.
            EXPECT_TRUE (tree.isValid());
            EXPECT_EQ (tree.getNumProperties(), 0);
            EXPECT_EQ (tree.getNumChildren(), 0);
            continue;
        }

        expectSameTreeAsFramework (c.bytes, c.what);
    }
}

TEST (BoundedValueTreeReader, truncatedStatesFollowTheRestoreRules)
{
    // Past the end the texts are empty and the counts zero: the tree keeps what was read.
    const auto bytes = StreamBytes().text ("Corvalen").count (2).text ("a").intValue (1).text ("b");
    const auto tree = readBounded (bytes.data(), bytes.size());
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getNumProperties(), 2);
    EXPECT_EQ (tree["a"], juce::var (1));
    // Reading a missing property also gives void, so the hasProperty check is what shows that the
    // name was stored although its value was cut off.
    EXPECT_TRUE (tree["b"].isVoid());
    EXPECT_TRUE (tree.hasProperty ("b"));
    EXPECT_EQ (tree.getNumChildren(), 0);
}

TEST (BoundedValueTreeReader, hugeCountsAreNeverTrusted)
{
    // Each input is a few dozen bytes at most, yet claims up to 2^31 - 1 items. Looping over such
    // a count or allocating for it would show up as time or memory.
    struct Case { const char* what; StreamBytes bytes; };
    const Case cases[] {
        { "2^31 - 1 children", StreamBytes().text ("A").count (0).count (0x7fffffff).text ("B").count (0).count (0) },
        { "2^31 - 1 properties", StreamBytes().text ("A").count (0x7fffffff).text ("x").intValue (1) },
        { "2^31 - 1 array elements", StreamBytes().text ("A").count (1).text ("a").count (9).raw ({ 7 }).count (0x7fffffff).intValue (4) },
        { "2^31 - 1 binary bytes", StreamBytes().text ("A").count (1).text ("a").count (0x7fffffff).raw ({ 8, 1, 2, 3 }) },
        { "nested huge arrays", StreamBytes().text ("A").count (1).text ("a").count (9).raw ({ 7 }).count (0x7fffffff)
                                    .count (9).raw ({ 7 }).count (0x7fffffff).count (9).raw ({ 7 }).count (0x7fffffff) },
    };

    for (const auto& c : cases)
    {
        Report report;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto tree = readBounded (c.bytes.data(), c.bytes.size(), &report);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0) << c.what;
        EXPECT_TRUE (tree.isValid()) << c.what;
        // Only one child or property is really present in these inputs, so whatever the count
        // claims, no more than one may appear.
        EXPECT_LE (tree.getNumChildren(), 1) << c.what;
        EXPECT_LE (tree.getNumProperties(), 1) << c.what;

        // The type checks apply just to the cases that hold an array or binary data under "a"; for
        // the others the lookup gives null and they are skipped.
        if (auto* array = tree["a"].getArray())
        {
            EXPECT_LE (array->size(), (int) c.bytes.size()) << c.what;
        }

        if (auto* block = tree["a"].getBinaryData())
        {
            // Of the claimed size only the marker and three bytes exist, so the block holds what
            // was there and is not padded.
            EXPECT_EQ (block->getSize(), 3u) << c.what;
        }

        // The bound is 0x7ffffffe rather than 0x7fffffff because a binary size loses one for its
        // marker byte. Array cases may instead be noticed through the cap.
        EXPECT_EQ (report.largestClaimedCount >= 0x7ffffffe || report.arrayCountCapped, true) << c.what;
    }
}

TEST (BoundedValueTreeReader, arrayCutShortIsPaddedAsTheFrameworkPadsItWithinOneElementPerByte)
{
    // The framework pads a truncated array with void elements up to its count.
    const auto shortPadding = StreamBytes().text ("A").count (1).text ("a").count (9).raw ({ 7 }).count (20).intValue (4).boolValue (true);
    // The claim of 20 elements fits the 21 bytes of this input, so the cap is not reached: two
    // elements are read and 18 are void.
    expectSameTreeAsFramework (shortPadding, "padding within the bytes given");

    // Past that, all arrays of the read together hold one element per byte given.
    const auto bytes = StreamBytes().text ("A").count (1).text ("a").count (9).raw ({ 7 }).count (1000).intValue (4).boolValue (true);
    Report report;
    const auto tree = readBounded (bytes.data(), bytes.size(), &report);
    EXPECT_TRUE (report.arrayCountCapped);

    auto* array = tree["a"].getArray();
    ASSERT_NE (array, nullptr);
    // The claim of 1000 is cut to one element per byte of the whole input, not just of the bytes
    // that follow the count. The first two elements are real and the rest are void padding.
    EXPECT_EQ (array->size(), (int) bytes.size());
    EXPECT_EQ ((*array)[0], juce::var (4));
    EXPECT_EQ ((*array)[1], juce::var (true));
    EXPECT_TRUE (array->getLast().isVoid());
}

TEST (BoundedValueTreeReader, treesAndPropertiesBeyondTheLimitsEndTheRead)
{
    constexpr auto maxProperties = BoundedValueTreeReader::maxPropertiesPerTree;
    constexpr auto maxItems = BoundedValueTreeReader::maxNamedItems;

    // The child after the properties shows whether the read went on: it must appear at the limit
    // and be absent one property beyond it.
    const auto treeWithProperties = [] (int count)
    {
        auto b = StreamBytes().text ("A").count (count);
        for (int i = 0; i < count; ++i)
            b.text (HostileStates::nameFor ("p", i).c_str()).intValue (i);
        return b.count (1).text ("Child").count (0).count (0);
    };

    // A root and count - 1 empty children: count trees in all.
    const auto treeWithItems = [] (int count)
    {
        // The child count is one higher than the number of children written, so the list ends
        // where the input does rather than at its count.
        auto b = StreamBytes().text ("A").count (0).count (count);
        for (int i = 1; i < count; ++i)
            b.text ("PARAM").count (0).count (0);
        return b;
    };

    // Both limits are inclusive, so a tree exactly at either one must still match the framework.
    expectSameTreeAsFramework (treeWithProperties (maxProperties), "properties up to the limit");
    expectSameTreeAsFramework (treeWithItems (maxItems), "trees up to the limit");

    struct Case { const char* what; StreamBytes bytes; int properties, children; };
    // The root counts as one of the trees, which is why maxItems + 1 trees leave maxItems - 1
    // children. Too many properties keep the first maxProperties and drop the child that follows.
    const Case cases[] {
        { "a property more than one tree takes", treeWithProperties (maxProperties + 1), maxProperties, 0 },
        { "a tree more than one read takes", treeWithItems (maxItems + 1), 0, maxItems - 1 },
    };

    for (const auto& c : cases)
    {
        Report report;
        const auto tree = readBounded (c.bytes.data(), c.bytes.size(), &report);
        ASSERT_TRUE (tree.isValid()) << c.what;
        EXPECT_TRUE (report.itemLimitReached) << c.what;
        EXPECT_EQ (tree.getNumProperties(), c.properties) << c.what;
        EXPECT_EQ (tree.getNumChildren(), c.children) << c.what;
    }
}

TEST (BoundedValueTreeReader, hostileStatesTakeTimeAndSpaceInProportionToTheirBytes)
{
    for (const auto& c : HostileStates::cases())
    {
        // The clock covers the read alone; writing the tree back happens after the time check.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto tree = readBounded (c.bytes.data(), c.bytes.size());
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0) << c.what;

        // Written back, what was read takes about the bytes it came in, and each
        // padded element one byte, at most one per byte given.
        ASSERT_TRUE (tree.isValid()) << c.what;
        // Size is measured on the written form, so a small input that grew into a large tree would
        // fail here even if it was read quickly.
        EXPECT_LE (streamForm (tree).getSize(), 3 * c.bytes.size()) << c.what;
    }
}

TEST (BoundedValueTreeReader, nestingUpToTheLimitReadsAsTheFrameworkReadsIt)
{
    expectSameTreeAsFramework (nested (BoundedValueTreeReader::maxNesting), "children at the deepest level read");
    const auto deepest = nested (BoundedValueTreeReader::maxNesting);
    // Matching the framework does not show how deep the tree went, so the depth is checked
    // separately: the root is level 0 and the last child level maxNesting.
    EXPECT_EQ (deepestLevel (readBounded (deepest.data(), deepest.size())), BoundedValueTreeReader::maxNesting);

    // An invalid child one level deeper ends its list as it does for the framework,
    // and what follows is read.
    auto bytes = StreamBytes().text ("Root").count (0).count (2);
    // The loop writes levels 1 to maxNesting - 1 and the next line writes level maxNesting. Its
    // one claimed child has an empty type, so it is invalid and must not count as nesting too
    // deep.
    for (int i = 0; i < BoundedValueTreeReader::maxNesting - 1; ++i)
        bytes.text ("N").count (0).count (1);
    bytes.text ("N").count (0).count (1).raw ({ 0 });
    bytes.text ("Second").count (0).count (0);
    expectSameTreeAsFramework (bytes, "invalid child below the deepest level");
}

TEST (BoundedValueTreeReader, deeperNestingStopsReadingThere)
{
    // The 65 has to stay above maxNesting, so raising the limit to 65 or more means changing this
    // list as well. The largest depth would be a heavy load for a reader that recursed without a
    // limit.
    for (auto depth : { 65, 1000, 200000 })
    {
        auto bytes = nested (depth);
        Report report;
        const auto tree = readBounded (bytes.data(), bytes.size(), &report);
        ASSERT_TRUE (tree.isValid()) << depth;
        EXPECT_TRUE (report.nestingLimitReached) << depth;
        EXPECT_EQ (deepestLevel (tree), BoundedValueTreeReader::maxNesting) << depth;
    }

    // Siblings after a too-deep child are not read: its bytes cannot be skipped.
    const auto bytes = StreamBytes().text ("Root").count (0).count (2).append (chain (100)).text ("After").count (0).count (0);
    const auto tree = readBounded (bytes.data(), bytes.size());
    ASSERT_TRUE (tree.isValid());
    // The too-deep first child is kept, cut at the limit, while "After" is lost although the root
    // claims two children.
    EXPECT_EQ (tree.getNumChildren(), 1);
    EXPECT_FALSE (tree.getChildWithName ("After").isValid());
}

TEST (BoundedValueTreeReader, deeplyNestedArraysStopAtTheLimit)
{
    StreamBytes bytes;
    bytes.text ("A").count (1).text ("a");
    // Every round opens an array that claims a single element, which is the array of the next
    // round.
    for (int i = 0; i < 100000; ++i)
        bytes.count (4).raw ({ 7 }).count (1);
    // The first zero is the innermost element, a void value, and the second is the tree's child
    // count.
    bytes.count (0).count (0);

    Report report;
    const auto tree = readBounded (bytes.data(), bytes.size(), &report);
    ASSERT_TRUE (tree.isValid());
    EXPECT_TRUE (report.nestingLimitReached);

    // This follows the first element down and counts arrays that are not empty, so the value where
    // reading stopped is not counted, whether it is void or an empty array.
    int levels = 0;
    for (auto v = tree["a"]; v.isArray() && v.size() > 0; v = v[0])
        ++levels;
    EXPECT_EQ (levels, BoundedValueTreeReader::maxNesting);
}
