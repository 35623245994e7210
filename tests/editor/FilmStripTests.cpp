/*
 * Pins down which rows of a film strip FilmStripImage draws for a frame index or a proportion, and
 * how FilmStripLookAndFeel paints rotary and horizontal sliders with them. The strips made here
 * carry their frame index or row number in the pixel colours. A test draws onto a transparent
 * canvas and decodes single pixels, which tells both what part of the strip arrived and where
 * nothing was drawn. The slider tests paint without a window, through the component's own paint
 * call.
 */
#include "editor/FilmStripImage.h"
#include "editor/FilmStripLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // Strips whose pixels tell where they came from: every frame one colour
    // (red = frame index, green = 255 - index), or every row one colour
    // (red and green = the row, blue = 200).
    juce::Colour frameColour (int frame)
    {
        // Holds for indices 0 to 255, as red is a single byte. Frame 128 is red 128, green 127.
        return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 40);
    }

    int frameShownBy (juce::Colour pixel)
    {
        // Gives -1 for an untouched pixel and for an edge blended with the transparent canvas, so
        // neither can pass for frame 0.
        if (pixel.getAlpha() != 255 || pixel.getBlue() != 40 || pixel.getGreen() != 255 - pixel.getRed())
            return -1;
        return pixel.getRed();
    }

    juce::Colour rowColour (int row)
    {
        // A strip can have more than 256 rows, so the row is split over two bytes: row 7552 is 29
        // * 256 + 128, stored as green 29 and red 128.
        return juce::Colour ((juce::uint8) (row & 0xff), (juce::uint8) (row >> 8), (juce::uint8) 200);
    }

    int rowShownBy (juce::Colour pixel)
    {
        if (pixel.getAlpha() != 255 || pixel.getBlue() != 200)
            return -1;
        return pixel.getRed() + 256 * pixel.getGreen();
    }

    juce::Image frameStrip (int frameWidth, int frameHeight, int numFrames)
    {
        juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
        for (int frame = 0; frame < numFrames; ++frame)
            strip.clear ({ 0, frame * frameHeight, frameWidth, frameHeight }, frameColour (frame));
        return strip;
    }

    juce::Image rowStrip (int width, int height)
    {
        juce::Image strip (juce::Image::ARGB, width, height, true);
        for (int row = 0; row < height; ++row)
            strip.clear ({ 0, row, width, 1 }, rowColour (row));
        return strip;
    }

    // Goes by alpha alone, which works because paint() starts from a fully transparent canvas.
    bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    }

    template <typename Draw>
    juce::Image paint (int width, int height, Draw&& draw)
    {
        juce::Image canvas (juce::Image::ARGB, width, height, true);
        juce::Graphics g (canvas);
        draw (g);
        return canvas;
    }

    // Draws the picked frame into an 8 x 8 canvas and decodes a pixel near the middle, away from
    // edges that scaling could blend. The result is -1 if nothing was drawn.
    int frameForProportion (const FilmStripImage& strip, float proportion)
    {
        const auto canvas = paint (8, 8, [&] (juce::Graphics& g) { strip.drawFrameForProportion (proportion, g, { 0, 0, 8, 8 }); });
        return frameShownBy (canvas.getPixelAt (4, 4));
    }

    juce::Image paintSlider (juce::Slider& slider)
    {
        return paint (slider.getWidth(), slider.getHeight(), [&] (juce::Graphics& g) { slider.paintEntireComponent (g, false); });
    }
}

TEST (FilmStripImage, drawsNothingWithoutFramesOrImage)
{
    FilmStripImage empty;
    EXPECT_EQ (empty.getNumFrames(), 0);
    EXPECT_TRUE (empty.image.isNull());

    FilmStripImage nullImage;
    // Here and in the next strip just one half is missing: first the image with a valid count,
    // then the count with a valid image.
    nullImage.setImage ({}, 129);

    FilmStripImage noFrames;
    noFrames.setImage (frameStrip (8, 8, 129), 0);

    for (auto* strip : { &empty, &nullImage, &noFrames })
    {
        EXPECT_TRUE (isBlank (paint (16, 16, [&] (juce::Graphics& g) { strip->drawFrame (0, g, { 0, 0, 16, 16 }); })));
        EXPECT_TRUE (isBlank (paint (16, 16, [&] (juce::Graphics& g) { strip->drawFrameForProportion (0.5f, g, { 0, 0, 16, 16 }); })));
    }
}

TEST (FilmStripImage, setImageSharesThePixelsAndReplacesBothMembers)
{
    const auto first = frameStrip (4, 4, 3);
    const auto second = frameStrip (4, 2, 129);

    FilmStripImage strip;
    strip.setImage (first, 3);
    // juce::Image is a reference-counted handle, so equal pixel data pointers mean that the strip
    // was not copied.
    EXPECT_EQ (strip.image.getPixelData(), first.getPixelData());
    EXPECT_EQ (strip.getNumFrames(), 3);

    // Differs from the first strip in both frame size and count, so that a member left over from
    // the first would show.
    strip.setImage (second, 129);
    EXPECT_EQ (strip.image.getPixelData(), second.getPixelData());
    EXPECT_EQ (strip.getNumFrames(), 129);
}

TEST (FilmStripImage, proportionPicksTheNearestFrameClampedToTheStrip)
{
    FilmStripImage strip;
    strip.setImage (frameStrip (2, 2, 129), 129);

    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // The expected frame is the proportion times 128, the last index, rounded: 0.25 gives 32. The
    // fractions over 256 land exactly on a half in binary, so they test the rounding of ties.
    // Finite values outside 0 to 1 are clamped, but infinity gives frame 0 and not the last one.
    const struct
    {
        float proportion;
        int frame;
    } cases[] {
        { 0.0f, 0 }, { 1.0f, 128 }, { 0.5f, 64 },
        { -0.2f, 0 }, { 1.3f, 128 },
        { 1.0f / 256.0f, 0 },      // 0.5 rounds to the even neighbour
        { 3.0f / 256.0f, 2 },      // 1.5 as well
        { 255.0f / 256.0f, 128 },  // 127.5
        { 0.25f, 32 }, { 0.75f, 96 },
        { std::nanf (""), 0 }, { infinity, 0 }, { -infinity, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (frameForProportion (strip, c.proportion), c.frame) << "proportion " << c.proportion;
}

TEST (FilmStripImage, frameIsTheSourceRowsOfItsIndexDrawnIntoTheDestination)
{
    // 59 x 59 frames, 129 of them: the last frame is rows 7552 … 7610.
    FilmStripImage knob;
    knob.setImage (rowStrip (59, 7611), 129);
    const auto last = paint (59, 59, [&] (juce::Graphics& g) { knob.drawFrameForProportion (1.0f, g, { 0, 0, 59, 59 }); });
    for (int row = 0; row < 59; ++row)
        ASSERT_EQ (rowShownBy (last.getPixelAt (30, row)), 7552 + row) << "row " << row;

    // 100 rows in 3 frames: frames of 33 rows, row 99 never shown.
    FilmStripImage uneven;
    uneven.setImage (rowStrip (10, 100), 3);
    // The canvas is 7 rows taller than the destination, so row 33 shows whether anything is drawn
    // past the frame's 33 rows.
    const auto third = paint (10, 40, [&] (juce::Graphics& g) { uneven.drawFrame (2, g, { 0, 0, 10, 33 }); });
    EXPECT_EQ (rowShownBy (third.getPixelAt (5, 0)), 66);
    EXPECT_EQ (rowShownBy (third.getPixelAt (5, 32)), 98);
    EXPECT_EQ (third.getPixelAt (5, 33).getAlpha(), 0);

    // Frame 2 of a strip with 50-row frames is rows 100 … 149, stretched to fill the destination.
    FilmStripImage tall;
    tall.setImage (rowStrip (20, 250), 5);
    const auto stretched = paint (80, 120, [&] (juce::Graphics& g)
    {
        // Takes the nearest source pixel. Smoother resampling would mix neighbouring rows, and a
        // mixed colour decodes to a row that was not drawn there.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // Covers x 10 to 69 and y 10 to 109, so the checks below look one pixel outside each side
        // and at two opposite corners inside.
        tall.drawFrame (2, g, { 10, 10, 60, 100 });
    });
    EXPECT_EQ (stretched.getPixelAt (9, 50).getAlpha(), 0);
    EXPECT_EQ (stretched.getPixelAt (70, 50).getAlpha(), 0);
    EXPECT_EQ (stretched.getPixelAt (40, 9).getAlpha(), 0);
    EXPECT_EQ (stretched.getPixelAt (40, 110).getAlpha(), 0);
    EXPECT_EQ (rowShownBy (stretched.getPixelAt (10, 10)), 100);
    EXPECT_EQ (rowShownBy (stretched.getPixelAt (69, 109)), 149);
    // 50 source rows fill 100 destination rows, so each is shown about twice: destination row 60
    // shows row 125, give or take one for rounding.
    for (int y = 10; y < 110; ++y)
    {
        const auto row = rowShownBy (stretched.getPixelAt (40, y));
        EXPECT_GE (row, 100);
        EXPECT_LE (row, 149);
        EXPECT_NEAR (row, 100 + (y - 10) / 2, 1) << "destination row " << y;
    }
}

namespace
{
    struct SliderCase
    {
        const char* what;
        double start, end, skew, value;
        int frame;
    };

    std::unique_ptr<juce::Slider> makeKnob (const SliderCase& c, FilmStripLookAndFeel& lookAndFeel)
    {
        auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        // An interval of 0 keeps the value continuous, so it is not snapped before the frame is
        // chosen.
        slider->setNormalisableRange ({ c.start, c.end, 0.0, c.skew });
        slider->setValue (c.value, juce::dontSendNotification);
        slider->setBounds (0, 0, 59, 59);
        // The slider refers to the caller's look and feel without owning it; the caller takes it
        // off again when done painting.
        slider->setLookAndFeel (&lookAndFeel);
        return slider;
    }
}

TEST (FilmStripLookAndFeel, knobShowsTheFrameForTheLinearProportionOfItsValue)
{
    FilmStripLookAndFeel lookAndFeel;
    lookAndFeel.filmStrip.setImage (frameStrip (8, 8, 129), 129);

    // The frame follows the value's linear place in the range, not the skewed travel. For 0 dB in
    // -48 to 24 that is 48 / 72 = 0.667, times 128 = 85.3, so frame 85. With the skew of 1.8 the
    // travel is about 0.48, which would give frame 62.
    const SliderCase cases[] {
        { "frequency at its start", 50, 200, 1.0, 50, 0 },
        { "frequency at its end", 50, 200, 1.0, 200, 128 },
        { "frequency half way", 50, 200, 1.0, 125, 64 },
        { "skewed gain at 0 dB, although its travel is under half", -48, 24, 1.8, 0, 85 },
        { "skewed gain at its start", -48, 24, 1.8, -48, 0 },
        { "skewed gain at its end", -48, 24, 1.8, 24, 128 },
        { "heat", 1, 2, 1.0, 1.5, 64 },
        { "dry/wet", 0, 100, 1.0, 25, 32 },
    };

    for (auto& c : cases)
    {
        auto knob = makeKnob (c, lookAndFeel);
        const auto canvas = paintSlider (*knob);
        EXPECT_EQ (frameShownBy (canvas.getPixelAt (29, 29)), c.frame) << c.what;
        EXPECT_EQ (frameShownBy (canvas.getPixelAt (0, 0)), c.frame) << c.what << ": the frame fills the knob";
        EXPECT_EQ (frameShownBy (canvas.getPixelAt (57, 57)), c.frame) << c.what;
        // Scaling 8 pixels up to 59 may blend the outermost pixel with the canvas, so here it just
        // has to be touched.
        EXPECT_GT (canvas.getPixelAt (58, 58).getAlpha(), 0) << c.what;
        knob->setLookAndFeel (nullptr);
    }
}

TEST (FilmStripLookAndFeel, sliderWithAnEmptyRangeShowsTheFirstFrame)
{
    FilmStripLookAndFeel lookAndFeel;
    lookAndFeel.filmStrip.setImage (frameStrip (8, 8, 129), 129);

    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    // With equal ends, the linear proportion would be 0 / 0. The first frame has to come out
    // instead.
    knob.setRange (5.0, 5.0);
    knob.setValue (5.0, juce::dontSendNotification);
    knob.setBounds (0, 0, 20, 20);
    knob.setLookAndFeel (&lookAndFeel);
    ASSERT_EQ (knob.getMinimum(), knob.getMaximum());

    EXPECT_EQ (frameShownBy (paintSlider (knob).getPixelAt (10, 10)), 0);
    knob.setLookAndFeel (nullptr);
}

TEST (FilmStripLookAndFeel, lowCutSliderDrawsItsFrame150WideAt12)
{
    FilmStripLookAndFeel lookAndFeel;
    lookAndFeel.filmStrip.setImage (frameStrip (174, 50, 129), 129);

    juce::Slider lowCut (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    lowCut.setRange (30.0, 80.0, 1.0);
    // The frame is 150 wide in a slider of 174, which leaves 12 on each side: it covers x 12 to
    // 161. The pixel pairs 11 and 12, 161 and 162 test both edges.
    lowCut.setBounds (0, 0, 174, 50);
    lowCut.setLookAndFeel (&lookAndFeel);

    // 43 lies at 13 / 50 = 0.26 of the range, times 128 = 33.3, so frame 33.
    for (auto [value, frame] : { std::pair { 30.0, 0 }, std::pair { 55.0, 64 }, std::pair { 80.0, 128 }, std::pair { 43.0, 33 } })
    {
        lowCut.setValue (value, juce::dontSendNotification);
        const auto canvas = paintSlider (lowCut);

        // Top, middle and bottom row, to show that the frame fills the full height.
        for (auto y : { 0, 25, 49 })
        {
            EXPECT_EQ (canvas.getPixelAt (11, y).getAlpha(), 0) << "left of the frame, value " << value;
            EXPECT_EQ (frameShownBy (canvas.getPixelAt (12, y)), frame) << "value " << value;
            EXPECT_EQ (frameShownBy (canvas.getPixelAt (87, y)), frame) << "value " << value;
            EXPECT_EQ (frameShownBy (canvas.getPixelAt (161, y)), frame) << "value " << value;
            EXPECT_EQ (canvas.getPixelAt (162, y).getAlpha(), 0) << "right of the frame, value " << value;
        }
    }
    lowCut.setLookAndFeel (nullptr);
}

TEST (FilmStripLookAndFeel, drawsNothingAtAllUntilItsStripIsSet)
{
    FilmStripLookAndFeel lookAndFeel;

    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setBounds (0, 0, 59, 59);
    juce::Slider lowCut (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    lowCut.setBounds (0, 0, 174, 50);

    for (auto* slider : { &knob, &lowCut })
    {
        // The value lies inside the range, so a thumb or knob drawn by a default look would appear
        // within the painted area.
        slider->setRange (0.0, 10.0);
        slider->setValue (4.0, juce::dontSendNotification);
        slider->setLookAndFeel (&lookAndFeel);
        EXPECT_TRUE (isBlank (paintSlider (*slider))) << "no knob, track or thumb";
        slider->setLookAndFeel (nullptr);
    }
}
