/*
 * Checks the byte arrays, name tables and lookup functions of BinaryData against a hand-written
 * table of expected entries. Most tests rebuild that table through resourceTable() and walk it,
 * comparing with the generated lists, the files on disk or the PNG headers. The hash helpers
 * repeat the lookup's rule independently, so that a test can build a colliding name and see which
 * resource it finds. The last test reads the font's own tables, then measures its text widths. The
 * tests share no mutable state, so they need no particular order.
 */
#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <set>

namespace
{
enum class Kind
{
    png,
    font
};

struct Resource
{
    // The key passed to the lookups; fileName is the name on disk, which can differ by more than
    // the dot, as the font's hyphen shows.
    const char* name;
    const char* fileName;
    // Points into BinaryData's arrays and is not owned, so copies of a Resource stay valid after
    // the table is gone.
    const char* data;
    int size;
    Kind kind;
    // height covers the whole strip: 129 frames of 132 pixels give 17028. Fonts hold zeros here,
    // so frames must not be used as a divisor for them.
    int width, height, frames; // image pixels; frames stacked vertically
};

// The resources in the order of the generated tables.
std::vector<Resource> resourceTable()
{
    using namespace BinaryData;
    // Position matters: entry i is compared with entry i of the generated lists, and the hash test
    // picks entries 2 and 18 by index. The pixel sizes are those of the image itself, which may
    // differ from the numbers in its name: the 40x40 band is 41 wide and 82 high, two frames of
    // 41.
    return {
        { "Corvalen_1100x550BG_png", "Corvalen_1100x550BG.png", Corvalen_1100x550BG_png, Corvalen_1100x550BG_pngSize, Kind::png, 1100, 550, 1 },
        { "Corvalen_freq_132x132_129_png", "Corvalen_freq_132x132_129.png", Corvalen_freq_132x132_129_png, Corvalen_freq_132x132_129_pngSize, Kind::png, 132, 17028, 129 },
        { "VogieSemiBoldExpanded_ttf", "Vogie-SemiBoldExpanded.ttf", VogieSemiBoldExpanded_ttf, VogieSemiBoldExpanded_ttfSize, Kind::font, 0, 0, 0 },
        { "Corvalen_gain_108x108_129_png", "Corvalen_gain_108x108_129.png", Corvalen_gain_108x108_129_png, Corvalen_gain_108x108_129_pngSize, Kind::png, 108, 13932, 129 },
        { "tube_glow_141x142_129_png", "tube_glow_141x142_129.png", tube_glow_141x142_129_png, tube_glow_141x142_129_pngSize, Kind::png, 141, 18318, 129 },
        { "main_knob_97x97_129_png", "main_knob_97x97_129.png", main_knob_97x97_129_png, main_knob_97x97_129_pngSize, Kind::png, 97, 12513, 129 },
        { "drive_knob_115x115_129_png", "drive_knob_115x115_129.png", drive_knob_115x115_129_png, drive_knob_115x115_129_pngSize, Kind::png, 115, 14835, 129 },
        { "Q_knob_59x59_129_png", "Q_knob_59x59_129.png", Q_knob_59x59_129_png, Q_knob_59x59_129_pngSize, Kind::png, 59, 7611, 129 },
        { "lowcut_slider_174x50_129_png", "lowcut_slider_174x50_129.png", lowcut_slider_174x50_129_png, lowcut_slider_174x50_129_pngSize, Kind::png, 174, 6450, 129 },
        { "Corvalen_36x17_preset_png", "Corvalen_36x17_preset.png", Corvalen_36x17_preset_png, Corvalen_36x17_preset_pngSize, Kind::png, 37, 17, 1 },
        { "Corvalen_40x40_band_png", "Corvalen_40x40_band.png", Corvalen_40x40_band_png, Corvalen_40x40_band_pngSize, Kind::png, 41, 82, 2 },
        { "Corvalen_53x53_switch_png", "Corvalen_53x53_switch.png", Corvalen_53x53_switch_png, Corvalen_53x53_switch_pngSize, Kind::png, 53, 106, 2 },
        { "Corvalen_68x18_preset_save_png", "Corvalen_68x18_preset_save.png", Corvalen_68x18_preset_save_png, Corvalen_68x18_preset_save_pngSize, Kind::png, 69, 19, 1 },
        { "Corvalen_73x83_lamp_png", "Corvalen_73x83_lamp.png", Corvalen_73x83_lamp_png, Corvalen_73x83_lamp_pngSize, Kind::png, 74, 168, 2 },
        { "Corvalen_80x18_preset_delete_png", "Corvalen_80x18_preset_delete.png", Corvalen_80x18_preset_delete_png, Corvalen_80x18_preset_delete_pngSize, Kind::png, 81, 19, 1 },
        { "btn_delete_png", "btn_delete.png", btn_delete_png, btn_delete_pngSize, Kind::png, 28, 56, 2 },
        { "btn_left_png", "btn_left.png", btn_left_png, btn_left_pngSize, Kind::png, 28, 56, 2 },
        { "btn_right_png", "btn_right.png", btn_right_png, btn_right_pngSize, Kind::png, 28, 56, 2 },
        { "btn_save_png", "btn_save.png", btn_save_png, btn_save_pngSize, Kind::png, 28, 56, 2 },
    };
}

juce::File resourceFile (const char* fileName)
{
    // The build has to define this macro as a string holding an absolute path, since juce::File
    // expects one.
    return juce::File (CORVALEN_RESOURCES_DIR).getChildFile (fileName);
}

// Returns the value in host order: the bytes 00 00 04 4C give 4 * 256 + 76 = 1100.
uint32_t readBigEndian32 (const char* bytes)
{
    return juce::ByteOrder::bigEndianInt (bytes);
}

// The lookup's name hash: 31-based over the bytes read as signed 8-bit values.
uint32_t nameHash (const std::string& name)
{
    uint32_t hash = 0;
    // The int8_t step fixes the sign even where plain char is unsigned, and int32_t then extends
    // it. Multiplying and adding in uint32_t makes overflow wrap modulo 2^32, where signed
    // overflow would be undefined.
    for (auto byte : name)
        hash = 31u * hash + (uint32_t) (int32_t) (int8_t) byte;
    return hash;
}

// A name that is no resource name but hashes, by the rule above, to target:
// the given prefix followed by seven printable characters.
std::string nameWithHash (const std::string& prefix, uint32_t target)
{
    constexpr int digits = 7;
    constexpr uint32_t offset = 62; // keeps every appended byte printable and non-zero
    // Appending seven characters turns the hash into nameHash (prefix) * 31^7 plus each character
    // times its power of 31. After the loop, power is 31^7 modulo 2^32 and offsets is the share
    // that seven characters of value 62 contribute. Subtracting both from target leaves just what
    // the base-31 digits must add.
    uint32_t power = 1, offsets = 0;
    for (int i = 0; i < digits; ++i)
    {
        offsets += offset * power;
        power *= 31u;
    }

    // 31^7 exceeds 2^32, so seven base-31 digits cover every remainder.
    uint64_t remainder = (uint32_t) (target - nameHash (prefix) * power - offsets);
    std::string suffix (digits, ' ');
    // Filled from the end because the last character has weight 1. A remainder of 100 gives digit
    // 7, then 3, then zeros, so the suffix is ">>>>>AE". Characters range from 62 to 92.
    for (int i = digits - 1; i >= 0; --i)
    {
        suffix[(size_t) i] = (char) (offset + remainder % 31u);
        remainder /= 31u;
    }
    return prefix + suffix;
}
} // namespace

TEST (EmbeddedResources, tablesListTheNineteenResourcesInOrder)
{
    const auto table = resourceTable();
    // Both counts are asserted before the loop, which would otherwise index past the end of a
    // shorter generated list.
    ASSERT_EQ (BinaryData::namedResourceListSize, 19);
    ASSERT_EQ (table.size(), 19u);

    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], table[i].name) << "entry " << i;
        EXPECT_STREQ (BinaryData::originalFilenames[i], table[i].fileName) << "entry " << i;
    }
}

TEST (EmbeddedResources, eachResourceHoldsTheBytesOfItsFile)
{
    for (auto& resource : resourceTable())
    {
        // Names the resource in any failure of this pass. A failed ASSERT ends the whole test, so
        // the resources after it go unchecked.
        SCOPED_TRACE (resource.name);
        juce::MemoryBlock file;
        ASSERT_TRUE (resourceFile (resource.fileName).loadFileAsData (file));
        // Must stop the test on a mismatch, as memcmp below reads file.getSize() bytes from both
        // buffers.
        ASSERT_EQ ((size_t) resource.size, file.getSize());
        EXPECT_EQ (std::memcmp (resource.data, file.getData(), file.getSize()), 0);
    }
}

TEST (EmbeddedResources, lookupByNameReturnsEachResourceAndItsSize)
{
    for (auto& resource : resourceTable())
    {
        // Starts at a value no resource has, so a lookup that leaves size untouched is noticed.
        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (resource.name, size), resource.data) << resource.name;
        EXPECT_EQ (size, resource.size) << resource.name;
    }

    int size = -1;
    const auto* save = BinaryData::getNamedResource ("btn_save_png", size);
    ASSERT_NE (save, nullptr);
    EXPECT_EQ (std::memcmp (save, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ (size, (int) resourceFile ("btn_save.png").getSize());
}

TEST (EmbeddedResources, lookupByNameFindsNothingForNullEmptyOrUnknownNames)
{
    // The cast gives the list's elements one common type; a bare nullptr beside string literals
    // would not deduce. The other names are near misses: file name, wrong case, last letter
    // missing.
    for (const char* name : { (const char*) nullptr, "", "btn_save.png", "BTN_SAVE_PNG", "btn_save_pn" })
    {
        // Non-zero beforehand, to prove that a failed lookup writes 0 itself.
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name != nullptr ? name : "(null)");
        EXPECT_EQ (size, 0);
    }
}

TEST (EmbeddedResources, lookupHashesNameBytesAsSignedValues)
{
    // 0xE9 is 233 unsigned but -23 signed, which wraps to 0xFFFFFFE9; an unsigned reading would
    // give 0x000000E9.
    EXPECT_EQ (nameHash ("\xE9"), 0xFFFFFFE9u);
    EXPECT_EQ (nameHash ("ab"), 97u * 31u + 98u);

    std::set<uint32_t> hashes;
    for (auto& resource : resourceTable())
        hashes.insert (nameHash (resource.name));
    EXPECT_EQ (hashes.size(), 19u) << "the resource names must hash apart";

    // Only hashes are compared, so a different name with the same hash finds the
    // resource; with the bytes taken as unsigned these names would hash elsewhere.
    const auto table = resourceTable();
    for (const std::string prefix : { "\xE9", "ab", "\xFF\x80 name" })
    {
        for (auto& resource : { table[2], table[18] })
        {
            const auto alias = nameWithHash (prefix, nameHash (resource.name));
            // Checks the helper first, so a failure below points to the lookup and not to a badly
            // built alias.
            ASSERT_EQ (nameHash (alias), nameHash (resource.name));
            int size = 0;
            EXPECT_EQ (BinaryData::getNamedResource (alias.c_str(), size), resource.data) << resource.name;
            EXPECT_EQ (size, resource.size);
        }
    }

    // "btn_save_pr" + 0xEB hashes as "btn_save_png" only when 0xEB counts as -21.
    int size = 0;
    // The last two characters decide it: 'n', 'g' give 110 * 31 + 103 = 3513, and 'r', 0xEB give
    // 114 * 31 - 21 = 3513. Read as 235, the last byte would give 3769.
    EXPECT_EQ (BinaryData::getNamedResource ("btn_save_pr\xEB", size), BinaryData::btn_save_png);
}

TEST (EmbeddedResources, originalFilenameLookupIsExactAndCaseSensitive)
{
    for (auto& resource : resourceTable())
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (resource.name), resource.fileName);

    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("VogieSemiBoldExpanded_ttf"), "Vogie-SemiBoldExpanded.ttf");
    for (auto name : { "vogiesemiboldexpanded_ttf", "VOGIESEMIBOLDEXPANDED_TTF", "Vogie-SemiBoldExpanded.ttf", "", "btn_save_png " })
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr) << name;
}

TEST (EmbeddedResources, imagesAreNonInterlacedRgbaPngsOfTheirLayout)
{
    for (auto& resource : resourceTable())
    {
        // Skips the font, which has no PNG header and whose frames value of 0 would divide by zero
        // below.
        if (resource.kind != Kind::png)
            continue;

        SCOPED_TRACE (resource.name);
        // The signature (8) and the IHDR chunk (4 length, 4 type, 13 data, 4 checksum) fill 33
        // bytes, so the fixed offsets below, up to 28, stay inside the array.
        ASSERT_GT (resource.size, 33);
        const auto* bytes = resource.data;
        ASSERT_EQ (std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8), 0);
        ASSERT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
        EXPECT_EQ (readBigEndian32 (bytes + 16), (uint32_t) resource.width);
        EXPECT_EQ (readBigEndian32 (bytes + 20), (uint32_t) resource.height);
        EXPECT_EQ (bytes[24], 8) << "bit depth";
        EXPECT_EQ (bytes[25], 6) << "colour type: RGBA";
        EXPECT_EQ (bytes[28], 0) << "interlace";

        // Decoding through JUCE confirms that the image data is readable too, not just the header.
        const auto image = juce::ImageCache::getFromMemory (resource.data, resource.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), resource.width);
        EXPECT_EQ (image.getHeight(), resource.height);
        EXPECT_EQ (image.getHeight() % resource.frames, 0) << "frames of equal height";
    }
}

TEST (EmbeddedResources, fontIsVogieSemiBoldExpanded)
{
    const auto* data = BinaryData::VogieSemiBoldExpanded_ttf;
    const auto size = BinaryData::VogieSemiBoldExpanded_ttfSize;

    // OS/2 table: usWeightClass at offset 4, usWidthClass at offset 6.
    const auto numTables = juce::ByteOrder::bigEndianShort (data + 4);
    const char* os2 = nullptr;
    for (int i = 0; i < numTables; ++i)
    {
        // The table records follow a 12-byte header, 16 bytes each, with the tag at 0 and the
        // table's offset from the start of the font at 8.
        const auto* record = data + 12 + 16 * i;
        if (std::memcmp (record, "OS/2", 4) == 0)
            os2 = data + readBigEndian32 (record + 8);
    }
    // The reads below would go through a null pointer if no record matched.
    ASSERT_NE (os2, nullptr);
    EXPECT_EQ (juce::ByteOrder::bigEndianShort (os2 + 4), 600);
    EXPECT_EQ (juce::ByteOrder::bigEndianShort (os2 + 6), 7);

    const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    ASSERT_NE (typeface, nullptr);
#if JUCE_WINDOWS
    // Windows reports the full name as the family ("Vogie Semi Bold Expanded") and no style.
    EXPECT_TRUE (typeface->getName().startsWith ("Vogie")) << typeface->getName();
#else
    EXPECT_EQ (typeface->getName(), "Vogie");
    EXPECT_EQ (typeface->getStyle(), "Semi Bold Expanded");
#endif

    // The glyphs are DejaVu Sans Bold's, widened by 12 %.
    juce::MemoryBlock source;
    // Skipping returns from the test here, so the checks above still count on systems without this
    // file.
    if (! juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf").loadFileAsData (source))
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";

    const juce::Font vogie (typeface);
    const juce::Font dejaVu (juce::Typeface::createSystemTypefaceFor (source.getData(), source.getSize()));
    const auto text = "Default Preset 2x";
    // Equal heights leave only the horizontal scale in the ratio, and the tolerance accepts 1.10
    // to 1.14: text 100 wide in DejaVu must come out between 110 and 114.
    EXPECT_NEAR (vogie.withHeight (14.0f).getStringWidthFloat (text) / dejaVu.withHeight (14.0f).getStringWidthFloat (text), 1.12f, 0.02f);
}
