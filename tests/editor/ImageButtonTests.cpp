/*
 * Paints both image buttons into off-screen images, compares the pixels with synthetic source
 * images, and clicks the buttons in a desktop window. A source image stacks two frames of equal
 * height: the push button takes the lower one while held down, the toggle button while switched
 * on. Painting tests set the button's state directly and render it, so they need no window or
 * mouse. Click tests send mouse events, run the message loop and then read the result.
 */
#include "WidgetTestSupport.h"

#include "editor/RetroCircuitSimpleButton.h"
#include "editor/Retrotogglebutton.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
/** True when the area of the rendering shows the image's pixels 1:1, starting at sourceY. */
::testing::AssertionResult showsImageAt (const juce::Image& rendered, juce::Rectangle<int> area,
                                         const juce::Image& source, int sourceY)
{
    // Positions inside the area are relative: the source is read from column 0 and row sourceY,
    // wherever the area lies in the rendering. An area without width or height compares nothing
    // and succeeds.
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // JUCE answers transparent black for a position outside an image, so an area that
            // reaches past the source expects transparent pixels there.
            const auto got = rendered.getPixelAt (area.getX() + x, area.getY() + y);
            const auto expected = source.getPixelAt (x, sourceY + y);

            // The comparison is exact, alpha included, so smoothing or a shift by one pixel fails.
            // The first difference ends the search and is the one reported.
            if (got.getARGB() != expected.getARGB())
                return ::testing::AssertionFailure()
                       << "pixel " << area.getX() + x << "," << area.getY() + y << " is " << got.toDisplayString (true)
                       << ", source row " << sourceY + y << " has " << expected.toDisplayString (true);
        }

    return ::testing::AssertionSuccess();
}
} // namespace

//==============================================================================
struct PushButtonStateCase
{
    // Ends up in the generated test name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    juce::Button::ButtonState state;
    // First source row of the expected frame: in a 56-row image, 0 for the upper frame and 28 for
    // the lower.
    int sourceY;
};

class PushButtonFrames : public ::testing::TestWithParam<PushButtonStateCase>
{
};

TEST_P (PushButtonFrames, showTheFrameOfTheStateOneToOneInTheUpperHalfOnly)
{
    const auto image = makeCoordinateImage (28, 56);
    RetroCircuitSimpleButton button ("Save Button");
    button.image = image;
    button.setSize (28, 56);
    // Sets the look directly; without this, over and down would need a mouse on a visible button.
    button.setState (GetParam().state);

    const auto rendered = render (button);

    EXPECT_TRUE (showsImageAt (rendered, { 0, 0, 28, 28 }, image, GetParam().sourceY));
    EXPECT_TRUE (isBlank (rendered, { 0, 28, 28, 28 })) << "rows 28 to 55 stay unpainted";
}

// Hovering expects row 0 like the released state: two frames serve three button states.
INSTANTIATE_TEST_SUITE_P (RetroCircuitSimpleButton, PushButtonFrames,
                          ::testing::Values (PushButtonStateCase { "released", juce::Button::buttonNormal, 0 },
                                             PushButtonStateCase { "hovered", juce::Button::buttonOver, 0 },
                                             PushButtonStateCase { "heldDown", juce::Button::buttonDown, 28 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (RetroCircuitSimpleButton, stretchesItsFrameOverTheWidthAndTheTruncatedHalfHeight)
{
    // Each 28 x 28 frame has to fill 56 x 20 pixels, so it is widened to double and squeezed from
    // 28 rows to 20.
    RetroCircuitSimpleButton button ("Delete Button");
    button.image = makeFrameStrip (28, 28, 2);
    button.setSize (56, 41); // 41 / 2: 20 painted rows

    for (const auto& [state, frame] : { std::pair { juce::Button::buttonNormal, 0 }, std::pair { juce::Button::buttonDown, 1 } })
    {
        button.setState (state);
        const auto rendered = render (button);

        // Samples the middle of the painted area, away from edges where scaling can blend colours.
        EXPECT_EQ (frameAt (rendered, 28, 10), frame);
        // At the corners only alpha counts: any paint there shows that the frame reaches columns 0
        // and 55 and rows 0 and 19.
        for (const auto corner : { juce::Point { 0, 0 }, juce::Point { 55, 0 }, juce::Point { 0, 19 }, juce::Point { 55, 19 } })
            EXPECT_GT (rendered.getPixelAt (corner.x, corner.y).getAlpha(), 0) << "stretched to " << corner.toString();
        // The 20 painted rows and these 21 make up the height of 41.
        EXPECT_TRUE (isBlank (rendered, { 0, 20, 56, 21 }));
    }
}

TEST (RetroCircuitSimpleButton, clickInTheUnpaintedLowerHalfStillClicks)
{
    DesktopWindow window (200, 120);
    // Declared after the window and therefore destroyed before it; a JUCE component takes itself
    // out of its parent when it ends.
    RetroCircuitSimpleButton button ("Next Preset Button");
    button.image = makeFrameStrip (28, 28, 2);
    button.setBounds (40, 30, 28, 56);
    window.addAndMakeVisible (button);

    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    // Row 45 of 56 lies below the 28 painted rows, yet inside the bounds, which are what decides
    // the hit.
    Mouse::click (button, { 14, 45 });
    pump (20);
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (button.getToggleState()) << "a push button does not toggle";

    // Takes the pointer off the button, so that its position is not carried into a later test.
    Mouse::moveToWindowCorner (window);
}

TEST (ImageButtons, drawNothingWithoutAnImage)
{
    RetroCircuitSimpleButton push ("Save Button");
    push.setSize (28, 56);
    Retrotogglebutton toggle ("poweR Button");
    toggle.setSize (73, 83);

    // The image members stay as constructed, that is null, and the buttons must then show no
    // substitute look either.
    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonDown })
    {
        push.setState (state);
        EXPECT_TRUE (isBlank (render (push)));
    }

    for (const auto on : { false, true })
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        EXPECT_TRUE (isBlank (render (toggle)));
    }
}

//==============================================================================
TEST (Retrotogglebutton, drawsItsFrameAtNaturalSizeFromTheTopLeftClippedToItsBounds)
{
    // The lamp: 74 x 84 frames in 73 x 83 bounds lose their last column and row.
    const auto image = makeCoordinateImage (74, 168);

    // The parent is larger than the button on purpose: a rendering of the button alone has no
    // pixels outside its bounds and could not show an overflow.
    juce::Component parent;
    parent.setSize (120, 120);
    Retrotogglebutton toggle ("poweR Button");
    toggle.image = image;
    toggle.setBounds (10, 10, 73, 83);
    parent.addAndMakeVisible (toggle);

    for (const auto on : { false, true })
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        const auto rendered = render (parent);

        // The second frame starts at row 84, half of 168. Column 73 and row 83 of a frame have no
        // place in the bounds.
        EXPECT_TRUE (showsImageAt (rendered, { 10, 10, 73, 83 }, image, on ? 84 : 0)) << "on = " << on;
        // The bounds end at column 10 + 73 = 83 and at row 10 + 83 = 93, where the two blank areas
        // begin.
        EXPECT_TRUE (isBlank (rendered, { 83, 0, 37, 120 })) << "nothing right of the bounds";
        EXPECT_TRUE (isBlank (rendered, { 0, 93, 120, 27 })) << "nothing below the bounds";
    }
}

TEST (Retrotogglebutton, leavesBoundsLargerThanItsFrameUnpaintedAndUnstretched)
{
    Retrotogglebutton toggle ("lswitcH Button");
    toggle.image = makeFrameStrip (41, 41, 2);
    toggle.setSize (60, 60);
    toggle.setToggleState (true, juce::dontSendNotification);

    const auto rendered = render (toggle);
    EXPECT_EQ (frameAt (rendered, 0, 0), 1);
    // The last pixel of a 41 x 41 frame. Stretching to 60 x 60 would paint beyond it and fail the
    // blank checks below.
    EXPECT_EQ (frameAt (rendered, 40, 40), 1);
    EXPECT_TRUE (isBlank (rendered, { 41, 0, 19, 60 }));
    EXPECT_TRUE (isBlank (rendered, { 0, 41, 60, 19 }));
}

TEST (Retrotogglebutton, showsOnlyItsToggleStateNeitherHoverNorPress)
{
    Retrotogglebutton toggle ("drivetype Button");
    toggle.image = makeFrameStrip (53, 53, 2);
    toggle.setSize (53, 53);

    // Each state is combined with both toggle values, so a frame picked by hover or press would
    // show up in one of the six renderings.
    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        toggle.setState (state);
        toggle.setToggleState (false, juce::dontSendNotification);
        EXPECT_EQ (frameAt (render (toggle), 26, 26), 0) << "state " << (int) state;
        toggle.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (frameAt (render (toggle), 26, 26), 1) << "state " << (int) state;
    }
}

TEST (Retrotogglebutton, oddImageHeightNeverShowsTheLastRow)
{
    // 28 x 57: frames 28 high; row 56 (a distinct colour) is never drawn.
    juce::Image odd (juce::Image::ARGB, 28, 57, true);
    {
        // The inner scope ends the Graphics before the finished image is handed to the button.
        juce::Graphics g (odd);
        g.drawImageAt (makeFrameStrip (28, 28, 2), 0, 0);
        g.setColour (frameColour (9));
        // Rows 0 to 27 and 28 to 55 hold the frames, which leaves row 56 for the extra colour.
        g.fillRect (0, 56, 28, 1);
    }

    Retrotogglebutton toggle ("prePost Button");
    toggle.image = odd;
    // The height of 40 leaves 12 rows free below the frame. Had 57 / 2 been rounded up to 29, a
    // further row would appear at row 28.
    toggle.setSize (28, 40);
    toggle.setToggleState (true, juce::dontSendNotification);

    const auto rendered = render (toggle);
    EXPECT_EQ (frameAt (rendered, 5, 27), 1);
    EXPECT_TRUE (isBlank (rendered, { 0, 28, 28, 12 }));
}

TEST (Retrotogglebutton, completedClickTogglesAndChangesTheFrame)
{
    DesktopWindow window (200, 120);
    Retrotogglebutton toggle ("aswitcH Button");
    toggle.image = makeFrameStrip (41, 41, 2);
    toggle.setBounds (30, 30, 40, 40);
    window.addAndMakeVisible (toggle);

    Mouse::moveTo (toggle, { 20, 20 });
    Mouse::press (toggle, { 20, 20 });
    // The button is down but not yet toggled; the toggle comes with the release.
    EXPECT_EQ (frameAt (render (toggle), 20, 20), 0) << "holding it down shows no pressed frame";

    Mouse::release (toggle, { 20, 20 });
    pump (20);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (frameAt (render (toggle), 20, 20), 1);

    Mouse::moveToWindowCorner (window);
}
