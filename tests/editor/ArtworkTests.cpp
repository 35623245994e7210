// What the drawn artwork must show for the editor's controls to read right.

#include <BinaryData.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
// The strips stack 129 frames, numbered 0 to 128, so frame 64 is the exact middle, and steps of 8
// or 16 from 0 land on the last frame too.
constexpr int stripFrames = 129;

// The image comes from JUCE's cache, so decoding the same data again can hand back the same
// pixels. Treat the result as read-only, because anything drawn into it would show wherever else
// that image is used.
juce::Image decode (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// Frames lie one below another, each as wide as the strip. A 17028-row strip of 129 frames has 132
// rows per frame, so frame 64 starts at row 64 * 132 = 8448. The clipped image refers to the
// strip's own pixels instead of copying them.
juce::Image frameOf (const juce::Image& strip, int numFrames, int frame)
{
    const auto height = strip.getHeight() / numFrames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

// Weighting by alpha makes a transparent pixel count as dark whatever colour it stores; white at
// half opacity gives about 0.5.
float luminance (juce::Colour pixel)
{
    return pixel.getPerceivedBrightness() * pixel.getFloatAlpha();
}

// Averages over the whole area, transparent pixels included, so a larger glow raises the result as
// well as a brighter one. The image must not be empty, as the sum is divided by its area.
float meanLuminance (const juce::Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += luminance (image.getPixelAt (x, y));
    return (float) (sum / (image.getWidth() * image.getHeight()));
}

/** The angle (degrees clockwise from 12 o'clock) where a ring around the
    knob's centre stands out most from the rest of the ring: the pointer. */
float pointerAngle (const juce::Image& frame)
{
    const auto centre = juce::Point<float> ((float) frame.getWidth(), (float) frame.getHeight()) * 0.5f;
    // The radius scales with the frame, so one factor serves knobs of different sizes: a 132-pixel
    // frame is sampled about 27.7 pixels from its centre.
    const auto radius = 0.21f * (float) frame.getWidth();
    std::vector<float> ring;
    for (int degree = 0; degree < 360; ++degree)
    {
        const auto a = juce::degreesToRadians ((float) degree);
        // Sine for x and minus cosine for y make the angle run clockwise from the top, since y
        // grows downwards. Pixel i covers i to i + 1, so subtracting 0.5 turns a position into the
        // index of the nearest pixel: at 90 degrees in a 132-pixel frame, x is 66 + 27.72 - 0.5 =
        // 93.22, which is column 93.
        ring.push_back (luminance (frame.getPixelAt (juce::roundToInt (centre.x + radius * std::sin (a) - 0.5f),
                                                     juce::roundToInt (centre.y - radius * std::cos (a) - 0.5f))));
    }
    auto sorted = ring;
    // The partial sort works on a copy because the index into ring is the angle and must keep its
    // order. The median stands for the plain knob face, as a pointer covers only a small part of
    // the ring and hardly shifts it.
    std::nth_element (sorted.begin(), sorted.begin() + 180, sorted.end());
    const auto median = sorted[180];

    int best = 0;
    // The absolute difference finds a pointer that is lighter or darker than the face. On a tie
    // the smallest degree wins, so a ring of one even shade gives 0.
    for (int degree = 0; degree < 360; ++degree)
        if (std::abs (ring[(size_t) degree] - median) > std::abs (ring[(size_t) best] - median))
            best = degree;
    // Angles past 6 o'clock become negative: 210 turns into -150, which is 7 o'clock, while 180
    // stays 180.
    return best > 180 ? (float) best - 360.0f : (float) best;
}

/** The rows of the frame that hold anything visible. */
juce::Range<int> visibleRows (const juce::Image& frame)
{
    // These start values are crossed so that the first visible pixel replaces both.
    int first = frame.getHeight(), last = -1;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
            if (frame.getPixelAt (x, y).getAlpha() > 8)
            {
                first = std::min (first, y);
                last = std::max (last, y);
            }
    // The end is exclusive: visible rows 5 to 30 give { 5, 31 }, a length of 26. With nothing
    // visible the end would lie before the start, and juce::Range then makes the range empty.
    return { first, last + 1 };
}

// Each matching pixel counts the same, however bright it is. The result is -1 when none matches,
// left of any real column, so a check that x has risen from -1 fails for such a frame.
float centroidX (const juce::Image& image, const std::function<bool (juce::Colour)>& counts)
{
    double sum = 0.0, n = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (counts (image.getPixelAt (x, y)))
            {
                sum += x;
                n += 1.0;
            }
    return n > 0.0 ? (float) (sum / n) : -1.0f;
}

// Averages each channel over the nearly opaque pixels and cuts the result to whole numbers. At
// least one pixel needs an alpha of 200 or more, because the sums are divided by their count.
juce::Colour meanColour (const juce::Image& image)
{
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() < 200) // leaves out the drop shadows
                continue;
            r += pixel.getRed();
            g += pixel.getGreen();
            b += pixel.getBlue();
            n += 1;
        }
    return juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
}
} // namespace

// An hour on the clock is 30 degrees, so 7 and 5 o'clock are -150 and 150. The sweep stays clear
// of 6 o'clock, where pointerAngle jumps from 180 to -180, so angles along it can be compared
// directly.
TEST (Artwork, knobPointersTurnClockwiseFromSevenThroughTwelveToFiveOClock)
{
    const struct
    {
        const char* name;
        juce::Image strip;
    } knobs[] {
        { "frequency", decode (BinaryData::Corvalen_freq_132x132_129_png, BinaryData::Corvalen_freq_132x132_129_pngSize) },
        { "gain", decode (BinaryData::Corvalen_gain_108x108_129_png, BinaryData::Corvalen_gain_108x108_129_pngSize) },
        { "Q", decode (BinaryData::Q_knob_59x59_129_png, BinaryData::Q_knob_59x59_129_pngSize) },
        { "Heat", decode (BinaryData::drive_knob_115x115_129_png, BinaryData::drive_knob_115x115_129_pngSize) },
        { "main", decode (BinaryData::main_knob_97x97_129_png, BinaryData::main_knob_97x97_129_pngSize) },
    };

    for (auto& knob : knobs)
    {
        SCOPED_TRACE (knob.name);
        EXPECT_NEAR (pointerAngle (frameOf (knob.strip, stripFrames, 0)), -150.0f, 15.0f);
        EXPECT_NEAR (pointerAngle (frameOf (knob.strip, stripFrames, 64)), 0.0f, 6.0f);
        EXPECT_NEAR (pointerAngle (frameOf (knob.strip, stripFrames, 128)), 150.0f, 15.0f);

        // This is below anything pointerAngle returns, so the first frame passes. From then on, 8
        // frames of an even 300-degree sweep turn the pointer by about 19 degrees.
        auto previous = -180.0f;
        for (int frame = 0; frame < stripFrames; frame += 8)
        {
            const auto angle = pointerAngle (frameOf (knob.strip, stripFrames, frame));
            EXPECT_GT (angle, previous) << "frame " << frame;
            previous = angle;
        }
    }
}

TEST (Artwork, tubeGlowGrowsFromFirstToLastFrame)
{
    const auto strip = decode (BinaryData::tube_glow_141x142_129_png, BinaryData::tube_glow_141x142_129_pngSize);
    // Starting from zero requires some light in frame 0 as well.
    auto previous = 0.0f;
    for (int frame = 0; frame < stripFrames; frame += 16)
    {
        const auto glow = meanLuminance (frameOf (strip, stripFrames, frame));
        EXPECT_GT (glow, previous) << "frame " << frame;
        previous = glow;
    }
    EXPECT_GT (meanLuminance (frameOf (strip, stripFrames, 128)), 1.5f * meanLuminance (frameOf (strip, stripFrames, 0)));
}

TEST (Artwork, lowCutHandleMovesFromLeftEndToRightEnd)
{
    const auto strip = decode (BinaryData::lowcut_slider_174x50_129_png, BinaryData::lowcut_slider_174x50_129_pngSize);
    // The handle is told from its track by colour: nearly opaque, with high red and fairly high
    // blue.
    const auto isHandleLine = [] (juce::Colour pixel)
    { return pixel.getAlpha() > 200 && pixel.getBlue() > 150 && pixel.getRed() > 200; };

    auto previous = -1.0f;
    for (int frame = 0; frame < stripFrames; frame += 8)
    {
        const auto x = centroidX (frameOf (strip, stripFrames, frame), isHandleLine);
        EXPECT_GT (x, previous) << "frame " << frame;
        previous = x;
    }
    // The ends are a fifth of the width in from each side: left of column 34.8 in the first frame,
    // right of column 139.2 in the last.
    EXPECT_LT (centroidX (frameOf (strip, stripFrames, 0), isHandleLine), 174.0f * 0.2f);
    EXPECT_GT (centroidX (frameOf (strip, stripFrames, 128), isHandleLine), 174.0f * 0.8f);
}

TEST (Artwork, twoStateImagesShowOffOnTopAndOnBelow)
{
    const auto band = decode (BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize);
    const auto lamp = decode (BinaryData::Corvalen_73x83_lamp_png, BinaryData::Corvalen_73x83_lamp_pngSize);
    for (auto& image : { band, lamp })
        EXPECT_GT (meanLuminance (frameOf (image, 2, 1)), 1.2f * meanLuminance (frameOf (image, 2, 0))) << "lit below, dark on top";

    // Frame 1 of 2 is the lower half of the image, the pressed state.
    const auto save = meanColour (frameOf (decode (BinaryData::btn_save_png, BinaryData::btn_save_pngSize), 2, 1));
    EXPECT_GT (save.getGreen(), save.getRed() + 40) << "the pressed save icon is green";
    const auto cross = meanColour (frameOf (decode (BinaryData::btn_delete_png, BinaryData::btn_delete_pngSize), 2, 1));
    EXPECT_GT (cross.getRed(), cross.getGreen() + 80) << "the pressed cross is red";

    for (auto [data, size] : { std::pair { BinaryData::btn_save_png, BinaryData::btn_save_pngSize },
                               std::pair { BinaryData::btn_delete_png, BinaryData::btn_delete_pngSize },
                               std::pair { BinaryData::btn_left_png, BinaryData::btn_left_pngSize },
                               std::pair { BinaryData::btn_right_png, BinaryData::btn_right_pngSize } })
    {
        const auto released = meanColour (frameOf (decode (data, size), 2, 0));
        EXPECT_GT (released.getPerceivedBrightness(), 0.85f) << "released icons are white";
        // Brightness alone would let yellow pass, as blue adds little to it; nearly equal red and
        // blue rule that out.
        EXPECT_LT (std::abs (released.getRed() - released.getBlue()), 20);
    }

    const auto lever = decode (BinaryData::Corvalen_53x53_switch_png, BinaryData::Corvalen_53x53_switch_pngSize);
    const auto isBright = [] (juce::Colour pixel)
    { return luminance (pixel) > 0.8f; };
    EXPECT_LT (centroidX (frameOf (lever, 2, 0), isBright), 26.0f) << "lever to the left when off";
    EXPECT_GT (centroidX (frameOf (lever, 2, 1), isBright), 27.0f) << "lever to the right when on";
}

TEST (Artwork, overlappingLeverSwitchesNeverCoverEachOther)
{
    // The pre/post switch lies 35 rows below the drive-type switch, over its last 18 rows.
    const auto lever = decode (BinaryData::Corvalen_53x53_switch_png, BinaryData::Corvalen_53x53_switch_pngSize);
    // At most 34 visible rows, repeated 35 rows lower, cannot meet: rows 5 to 38 would be followed
    // by rows 40 to 73.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_LT (visibleRows (frameOf (lever, 2, frame)).getLength(), 35) << "frame " << frame;
}

TEST (Artwork, arrowButtonsStayClearOfTheirEightColumnOverlap)
{
    // The next button starts 20 columns into the previous one.
    const auto left = decode (BinaryData::btn_left_png, BinaryData::btn_left_pngSize);
    const auto right = decode (BinaryData::btn_right_png, BinaryData::btn_right_pngSize);
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // Columns 20 to 27 of the left arrow share the window with columns 0 to 7 of the right
            // arrow, so both must be fully transparent there.
            EXPECT_EQ (left.getPixelAt (20 + x, y).getAlpha(), 0) << x << ", " << y;
            EXPECT_EQ (right.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
        }
}

namespace
{
/** The panel as a 550-wide window shows it: drawn at half size as the editor paints it. */
juce::Image atHalfSize (const juce::Image& panel)
{
    // Cleared to transparent first, so that only the panel contributes to the pixels.
    juce::Image shown (juce::Image::ARGB, panel.getWidth() / 2, panel.getHeight() / 2, true);
    juce::Graphics g (shown);
    g.drawImage (panel, 0, 0, shown.getWidth(), shown.getHeight(), 0, 0, panel.getWidth(), panel.getHeight(), false);
    return shown;
}

const juce::Image& halfSizePanel()
{
    // The panel is scaled once, at the first call, and later calls get the same image.
    static const auto image = atHalfSize (decode (BinaryData::Corvalen_1100x550BG_png, BinaryData::Corvalen_1100x550BG_pngSize));
    return image;
}

bool isLettering (juce::Colour pixel)
{
    // Cream print on the dark panel, as far as it still stands out at half size.
    return pixel.getPerceivedBrightness() > 0.45f && pixel.getRed() - pixel.getBlue() < 80;
}

// The limit of 80 between red and blue mirrors the one in isLettering, so no pixel can count as
// both.
bool isAmberMark (juce::Colour pixel)
{
    return pixel.getRed() > 150 && pixel.getRed() - pixel.getBlue() > 80;
}

/** The rows of the area that hold a pixel of the kind. */
juce::Range<int> rowsWith (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& kind)
{
    int first = area.getBottom(), last = area.getY() - 1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (kind (image.getPixelAt (x, y)))
            {
                first = std::min (first, y);
                last = std::max (last, y);
            }
    // Without a match the range is empty instead of reversed: for rows 130 to 139, first stays
    // 140, last stays 129, and the result is { 140, 140 }.
    return { first, std::max (first, last + 1) };
}

// At half size: the band columns' centres, the frequency knobs' centre row and
// the top of the gain knobs' centre marks.
constexpr int bandCentresX[] { 228, 310, 391, 473 };
// Halved from the design layout: a frequency knob at y 139, 132 high, has its centre at 205, so
// 102 here; a gain knob at y 266, 108 high, has its centre at 320, so 160.
constexpr int frequencyCentreY = 102, gainCentreY = 160;
} // namespace

TEST (Artwork, hzUnderEachFrequencyKnobKeepsClearOfTheGainKnobsCentreMarkAtHalfSize)
{
    for (const auto x : bandCentresX)
    {
        SCOPED_TRACE ("band column at x " + std::to_string (x));
        // The mark is looked for in rows 130 to 139, in three columns around the band's centre. It
        // has to be found first, because its top row limits the search for the label.
        const auto mark = rowsWith (halfSizePanel(), { x - 1, gainCentreY - 30, 3, 10 }, isAmberMark);
        ASSERT_FALSE (mark.isEmpty()) << "the centre mark";

        // The search runs from row 124 to just above the mark, so the mark itself cannot be taken
        // for lettering. With the mark at row 134, the label may reach down to row 130, leaving
        // rows 131 to 133 clear.
        const auto hz = rowsWith (halfSizePanel(), { x - 6, frequencyCentreY + 22, 12, mark.getStart() - frequencyCentreY - 22 }, isLettering);
        ASSERT_FALSE (hz.isEmpty()) << "the Hz label";
        EXPECT_GE (mark.getStart() - hz.getEnd(), 3) << "clear rows between them";
    }
}

TEST (Artwork, scaleLetteringStandsAtLeastFivePixelsHighAtHalfSize)
{
    struct Case
    {
        const char* what;
        juce::Point<int> centre; // of the label at design size
    };

    const Case cases[] {
        { "50 of the low band", { 421, 265 } },
        { "200 of the low band", { 492, 268 } },
        { "Hz of the low band", { 456, 260 } },
        { "8k of the air band", { 912, 265 } },
        { "16k of the air band", { 983, 268 } },
        { "-10 of the low band's gain", { 424, 373 } },
        { "dB of the low band's gain", { 456, 369 } },
        { "0.2 of the low band's Q", { 437, 458 } },
        { "+24 of the input", { 132, 426 } },
        { "1.5 of the heat", { 274, 144 } },
        { "30 of the low cut", { 874, 475 } },
    };

    for (const auto& c : cases)
    {
        // Centres are halved to whole pixels: { 421, 265 } becomes { 210, 132 }, and the area
        // covers columns 201 to 218 and rows 128 to 136. An area without lettering has length 0
        // and fails too.
        const auto area = juce::Rectangle<int> (18, 9).withCentre (c.centre / 2);
        const auto rows = rowsWith (halfSizePanel(), area, isLettering);
        EXPECT_GE (rows.getLength(), 5) << c.what << " in " << area.toString();
    }
}
