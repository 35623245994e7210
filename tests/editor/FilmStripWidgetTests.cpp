/*
 * Tests the widgets that show a film strip: FilmStripDisplay follows a juce::Value,
 * FilmStripComponent reads an atomic level when it paints, and MeterComponent lights clip lamps
 * from two pairs of levels. Most tests render a widget directly and decode the frame from a pixel.
 * Those about repainting put it in a window, attach a PaintRecorder and pump until a new paint is
 * counted. The lamp tests mostly call timerCallback() themselves, which makes them independent of
 * real time.
 */
#include "WidgetTestSupport.h"

#include "editor/FilmStripComponent.h"
#include "editor/FilmStripDisplay.h"
#include "editor/MeterComponent.h"
#include "processor/GuipluginAudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace WidgetTestSupport;

namespace
{
constexpr int frameWidth = 12;
constexpr int frameHeight = 8;
constexpr int numFrames = 129;

juce::Image strip129() { return makeFrameStrip (frameWidth, frameHeight, numFrames); }

// Comparisons with it are false, so a NaN level does not count as above one.
const float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

//==============================================================================
struct DisplayCase
{
    float value;
    int frame;
};

class FilmStripDisplayOnOneToTwo : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P (FilmStripDisplayOnOneToTwo, showsTheFrameForTheValueOfTheKnobItRefersTo)
{
    juce::Slider heat;
    heat.setRange (1.0, 2.0);

    FilmStripDisplay display (strip129(), numFrames);
    display.setSize (frameWidth, frameHeight);
    // The display does not learn the range from the value it refers to, so the range has to be set
    // separately.
    display.range = juce::NormalisableRange<float> ((float) heat.getRange().getStart(), (float) heat.getRange().getEnd());
    // Both now share one value source, so what is written to the knob's value is what the display
    // reads.
    display.value.referTo (heat.getValueObject());

    // Listeners of a juce::Value are told asynchronously, so the slider has not reacted yet when
    // the display is rendered on the next line. That is how 0.5 and 2.5 reach the display although
    // the range is 1 to 2.
    heat.getValueObject() = GetParam().value; // beyond the slider's own clamping, as a raw value
    const auto rendered = render (display);

    EXPECT_EQ (frameAt (rendered, 6, 4), GetParam().frame);
    EXPECT_EQ (frameAt (rendered, 0, 0), GetParam().frame);
    EXPECT_EQ (frameAt (rendered, frameWidth - 1, frameHeight - 1), GetParam().frame);
}

// On the range 1 to 2, the value 1.25 is a quarter of the way: 0.25 * 128 = 32. The values outside
// give the first and the last frame.
INSTANTIATE_TEST_SUITE_P (FilmStripDisplay, FilmStripDisplayOnOneToTwo,
                          ::testing::Values (DisplayCase { 0.5f, 0 }, DisplayCase { 1.0f, 0 }, DisplayCase { 1.25f, 32 },
                                             DisplayCase { 1.5f, 64 }, DisplayCase { 2.0f, 128 }, DisplayCase { 2.5f, 128 }));

TEST (FilmStripDisplay, stretchesTheFrameOverTheWholeComponent)
{
    FilmStripDisplay display (strip129(), numFrames);
    display.setSize (frameWidth * 3, frameHeight * 5);
    // The default range is 0 to 1, so this is half way: frame 64 of 0 to 128.
    display.value = 0.5;

    const auto rendered = render (display);

    EXPECT_EQ (frameAt (rendered, 18, 20), 64);
    EXPECT_EQ (frameAt (rendered, 2, 2), 64);
    EXPECT_EQ (frameAt (rendered, 33, 37), 64);
    // Scaling may blend the outermost pixels, so the corners just have to be covered, not to
    // decode to a frame.
    for (const auto corner : { juce::Point { 0, 0 }, juce::Point { 35, 0 }, juce::Point { 0, 39 }, juce::Point { 35, 39 } })
        EXPECT_GT (rendered.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
}

TEST (FilmStripDisplay, withItsOwnEmptyValueAndDefaultRangeShowsTheFirstFrame)
{
    FilmStripDisplay display (strip129(), numFrames);
    display.setSize (frameWidth, frameHeight);

    // A void value converts to 0, which is the start of the default range and therefore frame 0.
    EXPECT_TRUE (display.value.getValue().isVoid());
    EXPECT_EQ (frameAt (render (display), 6, 4), 0);
}

TEST (FilmStripDisplay, repaintsInItsWindowWhenTheKnobMoves)
{
    DesktopWindow window (200, 100);
    juce::Slider heat;
    heat.setRange (1.0, 2.0);
    FilmStripDisplay display (strip129(), numFrames);
    display.setBounds (20, 20, frameWidth, frameHeight);
    display.range = juce::NormalisableRange<float> (1.0f, 2.0f);
    display.value.referTo (heat.getValueObject());

    PaintRecorder recorder;
    display.setComponentEffect (&recorder);
    window.addAndMakeVisible (display);
    ASSERT_TRUE (pumpUntil ([&] { return recorder.paints > 0; }, 2000));
    // Lets the first paints run out, so that the next counted paint belongs to the knob's move.
    pump (50);
    EXPECT_EQ (frameAt (recorder.lastImage, 6, 4), 0);

    const auto paintsBefore = recorder.paints;
    heat.setValue (1.5);
    ASSERT_TRUE (pumpUntil ([&] { return recorder.paints > paintsBefore; }, 2000));
    EXPECT_EQ (frameAt (recorder.lastImage, 6, 4), 64);

    // The recorder is declared after the display and destroyed before it, so it must be detached
    // while both exist.
    display.setComponentEffect (nullptr);
}

TEST (FilmStripDisplay, withoutFramesOrImagePaintsNothingButStillRepaintsOnChange)
{
    DesktopWindow window (200, 100);
    // Each display lacks one half of a usable strip: the first has an image but no frames, the
    // second a count but no image.
    FilmStripDisplay noFrames (strip129(), 0);
    FilmStripDisplay noImage ({}, numFrames);

    for (auto* display : { &noFrames, &noImage })
    {
        display->setBounds (20, 20, frameWidth, frameHeight);
        display->value = 0.5;
        EXPECT_TRUE (isBlank (render (*display)));

        PaintRecorder recorder;
        display->setComponentEffect (&recorder);
        window.addAndMakeVisible (*display);
        ASSERT_TRUE (pumpUntil ([&] { return recorder.paints > 0; }, 2000));
        pump (50);

        const auto paintsBefore = recorder.paints;
        display->value = 0.75;
        EXPECT_TRUE (pumpUntil ([&] { return recorder.paints > paintsBefore; }, 2000));
        // The repaint is requested for a new value even though the picture stays empty.
        EXPECT_TRUE (isBlank (recorder.lastImage));

        // The recorder lives for one pass of the loop, so the display leaves the window and lets
        // go of the effect before the pass ends.
        window.removeChildComponent (display);
        display->setComponentEffect (nullptr);
    }
}

//==============================================================================
TEST (FilmStripComponent, showsTheFrameForTheLevelItReadsEachTimeItPaints)
{
    // Declared before the component, which keeps the pointer and reads through it; the level has
    // to live longer.
    std::atomic<float> level { 0.0f };
    FilmStripComponent component (&level, 1.0f);
    component.setSize (frameWidth, frameHeight);
    component.setFilmStrip (strip129(), numFrames);

    // The levels go up and down, so a frame left over from the previous case would be noticed. 1.7
    // and -0.3 are held to the last and first frame.
    const struct
    {
        float level;
        int frame;
    } cases[] = { { 0.5f, 64 }, { 1.0f, 128 }, { 1.7f, 128 }, { 0.0f, 0 }, { -0.3f, 0 }, { 0.25f, 32 } };

    for (const auto& c : cases)
    {
        level.store (c.level);
        EXPECT_EQ (frameAt (render (component), 6, 4), c.frame) << "level " << c.level;
    }
}

TEST (FilmStripComponent, drawsAtItsOpacity)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent halfOpaque (&level, 0.5f);
    halfOpaque.setSize (frameWidth, frameHeight);
    halfOpaque.setFilmStrip (strip129(), numFrames);

    const auto pixel = render (halfOpaque).getPixelAt (6, 4);
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR (pixel.getAlpha(), 128, 1);
    // getPixelAt() returns the colour without the alpha multiplied in, so red still reads as frame
    // 64 at half opacity.
    EXPECT_EQ (pixel.getRed(), 64);
}

TEST (FilmStripComponent, withoutAStripPaintsNothingAndRunsNoTimer)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent component (&level, 1.0f);
    component.setSize (frameWidth, frameHeight);

    EXPECT_FALSE (component.isTimerRunning());
    EXPECT_TRUE (isBlank (render (component)));
}

TEST (FilmStripComponent, onceGivenAStripRepaintsItsWindowAt30Hz)
{
    DesktopWindow window (200, 100);
    std::atomic<float> level { 0.5f };
    FilmStripComponent component (&level, 1.0f);
    component.setBounds (20, 20, frameWidth, frameHeight);

    PaintRecorder recorder;
    component.setComponentEffect (&recorder);
    window.addAndMakeVisible (component);
    // Long enough for the paints that come from being shown, so that the 300 ms after it would
    // contain nothing but timer repaints.
    pump (150);
    const auto paintsWithoutStrip = recorder.paints;
    pump (300);
    EXPECT_EQ (recorder.paints, paintsWithoutStrip) << "no timer repaints without a strip";

    component.setFilmStrip (strip129(), numFrames);
    EXPECT_TRUE (component.isTimerRunning());
    // 1000 / 30 in whole milliseconds.
    EXPECT_EQ (component.getTimerInterval(), 33);

    const auto start = recorder.paints;
    pump (500);
    // The lower limit leaves room for a slow machine; the upper one catches repainting well above
    // the timer's rate.
    EXPECT_GE (recorder.paints - start, 6) << "about 15 repaints in 500 ms";
    EXPECT_LE (recorder.paints - start, 20);

    level.store (1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return frameAt (recorder.lastImage, 6, 4) == 128; }, 1000)) << "a level change shows without any repaint request";

    // Taking the strip away leaves the timer on, so its next ticks paint the component empty
    // without a further request.
    component.setFilmStrip ({}, 0);
    EXPECT_TRUE (component.isTimerRunning()) << "there is no way back to the stopped state";
    pump (100);
    EXPECT_TRUE (isBlank (recorder.lastImage));

    component.setComponentEffect (nullptr);
}

//==============================================================================
struct LampCase
{
    float first;
    float second;
    bool lit;
};

class MeterLamp : public ::testing::TestWithParam<LampCase>
{
};

TEST_P (MeterLamp, isLitWhileEitherLevelOfItsChannelIsAboveOne)
{
    const auto [first, second, lit] = GetParam();

    // Runs each case on both channels. Channel 0 uses levels 0 and 1, channel 1 uses levels 2 and
    // 3, and the unused pair stays at 0.
    for (const auto channel : { 0, 1 })
    {
        std::array<std::atomic<float>, 4> levels {};
        levels[(size_t) (2 * channel)].store (first);
        levels[(size_t) (2 * channel + 1)].store (second);

        // The meter gets a pointer to the first level of each pair and reads the second from the
        // element after it, so the two must be adjacent in one array.
        MeterComponent meter (&levels[0], &levels[2]);
        meter.timerCallback();

        auto& own = channel == 0 ? meter.clipLampA : meter.clipLampB;
        auto& other = channel == 0 ? meter.clipLampB : meter.clipLampA;
        EXPECT_EQ (own.isVisible(), lit) << "channel " << channel;
        EXPECT_FALSE (other.isVisible()) << "the other channel's lamp depends only on its own levels";
    }
}

// Exactly 1 does not light the lamp. A NaN neither lights it nor hides a neighbour that is too
// high: NaN with 2 is lit. Large negative levels stay dark, as the sign is not dropped.
INSTANTIATE_TEST_SUITE_P (MeterComponent, MeterLamp,
                          ::testing::Values (LampCase { 1.0001f, 0.0f, true }, LampCase { 0.0f, 1.5f, true },
                                             LampCase { 1.0f, 1.0f, false }, LampCase { 0.0f, 0.0f, false },
                                             LampCase { notANumber, 0.0f, false }, LampCase { 0.0f, notANumber, false },
                                             LampCase { notANumber, 2.0f, true }, LampCase { -3.0f, -1.5f, false }));

TEST (MeterComponent, lampGoesOutAtTheFirstTickAfterBothLevelsFall)
{
    std::array<std::atomic<float>, 4> levels {};
    MeterComponent meter (&levels[0], &levels[2]);

    levels[0].store (1.2f);
    levels[1].store (1.3f);
    meter.timerCallback();
    EXPECT_TRUE (meter.clipLampA.isVisible());

    levels[0].store (0.2f);
    meter.timerCallback();
    EXPECT_TRUE (meter.clipLampA.isVisible()) << "the second level still clips";

    // Falling to exactly 1 is enough, as the lamp needs a level above it.
    levels[1].store (1.0f);
    meter.timerCallback();
    EXPECT_FALSE (meter.clipLampA.isVisible()) << "no hold time";
}

TEST (MeterComponent, followsTheProcessorsLevelsFromItsOwnTimer)
{
    // Declared before the meter, which reads the processor's levels from its timer until it is
    // destroyed.
    GuipluginAudioProcessor processor;
    // Lamp A watches levels 5 and 6, lamp B levels 7 and 8.
    MeterComponent meter (&processor.meterLevels[5], &processor.meterLevels[7]);

    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 33);
    EXPECT_FALSE (meter.clipLampA.isVisible());
    EXPECT_FALSE (meter.clipLampB.isVisible());

    // [6] and [8] are the processed left and right channels, the second level of each pair.
    processor.meterLevels[6].store (1.25f);
    // No call to timerCallback() here: the running timer has to notice the stored level by itself.
    EXPECT_TRUE (pumpUntil ([&] { return meter.clipLampA.isVisible(); }, 1000));
    EXPECT_FALSE (meter.clipLampB.isVisible());

    processor.meterLevels[8].store (1.25f);
    EXPECT_TRUE (pumpUntil ([&] { return meter.clipLampB.isVisible(); }, 1000));

    processor.meterLevels[6].store (0.5f);
    processor.meterLevels[8].store (0.5f);
    EXPECT_TRUE (pumpUntil ([&] { return ! meter.clipLampA.isVisible() && ! meter.clipLampB.isVisible(); }, 1000));
}

TEST (MeterComponent, paintsNothingOnItsOwn)
{
    // The second level of each pair is above 1, so both lamps are switched on and still nothing
    // may be painted.
    std::array<std::atomic<float>, 4> levels { 0.5f, 1.5f, 0.7f, 2.0f };
    MeterComponent meter (&levels[0], &levels[2]);
    meter.setSize (100, 60);
    meter.timerCallback();

    // The meter does not add its lamps and strips as children or give them bounds, so being
    // visible is not enough to make them appear.
    EXPECT_EQ (meter.getNumChildComponents(), 0);
    EXPECT_TRUE (meter.clipLampA.getBounds().isEmpty());
    EXPECT_FALSE (meter.stripA0.isTimerRunning()) << "its strips have no film strip";
    EXPECT_TRUE (isBlank (render (meter)));
}
