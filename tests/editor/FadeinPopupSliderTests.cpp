/*
 * Hovers FadeinPopupSlider knobs inside real windows and checks the bubble each hover puts up: its
 * place, its fade, its painted text and its removal. The fixture notes the window's children
 * before the mouse moves, so bubbles and the fading snapshots that replace them are found as
 * children added since. Fades need time, so a test moves the mouse, checks what must hold at once,
 * then pumps until a condition is met or a limit passes. The later tests delete the editor or its
 * window in the middle of a bubble's life and pump past the length of a fade, which gives a
 * leftover timer the chance to show itself.
 */
#include "WidgetTestSupport.h"

#include "editor/FadeinPopupSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace WidgetTestSupport;

namespace
{
// Looks at direct children alone, since the bubble belongs on the top-level component itself. The
// cast leaves out a fading snapshot, which is a plain component, so a bubble and a snapshot can be
// told apart while both are up.
std::vector<juce::BubbleComponent*> bubblesIn (juce::Component& parent)
{
    std::vector<juce::BubbleComponent*> bubbles;

    for (auto* child : parent.getChildren())
        if (auto* bubble = dynamic_cast<juce::BubbleComponent*> (child))
            bubbles.push_back (bubble);

    return bubbles;
}

/** Children of the parent that were not there before (a bubble or a fading snapshot of one). */
std::vector<juce::Component*> childrenAddedTo (juce::Component& parent, const juce::Array<juce::Component*>& before)
{
    std::vector<juce::Component*> added;

    for (auto* child : parent.getChildren())
        if (! before.contains (child))
            added.push_back (child);

    return added;
}

/** The value text as the bubble should show it in its 50 x 20 content area. */
juce::Image expectedContent (const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 50, 20, true);
    juce::Graphics g (image);
    // The same black and dark orange that the first test expects as the bubble's background and
    // outline. The comparison is exact to the pixel, so the blended edges of the letters depend on
    // this background too.
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::darkorange);
    g.drawFittedText (text, 0, 0, 50, 20, juce::Justification::centred, 1, 0.0f);
    return image;
}

/** Compares the inner part of the content area, clear of the body's rounded corners and outline. */
::testing::AssertionResult showsContent (const juce::Image& bubbleImage, const juce::Image& expected)
{
    // Gives x 6 to 43 and y 2 to 17 of the content area.
    const auto inner = juce::Rectangle<int> (0, 0, 50, 20).reduced (6, 2);

    // The bubble is 80 x 50 and its content 50 x 20, which leaves a margin of 15 on each side.
    // Content pixel 6,2 is therefore read at 21,17 of the bubble.
    for (int y = inner.getY(); y < inner.getBottom(); ++y)
        for (int x = inner.getX(); x < inner.getRight(); ++x)
            if (bubbleImage.getPixelAt (15 + x, 15 + y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure() << "content pixel " << x << "," << y << " differs";

    return ::testing::AssertionSuccess();
}

// Builds an enter event by hand, for calling mouseEnter() directly while the pointer already rests
// on the component and no second enter would arrive by itself. The point is in the component's own
// coordinates, as the event names that component as its target.
juce::MouseEvent enterEventFor (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), component.getLocalBounds().getCentre().toFloat(),
             juce::ModifierKeys(), juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
             &component, &component, now, {}, now, 0, false };
}

/** An editor-like panel holding sliders, placed inside a host window. */
struct Panel : juce::Component
{
    FadeinPopupSlider knob { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    FadeinPopupSlider neighbour { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };

    Panel()
    {
        // The offset from the window keeps panel and window coordinates apart: the knob's right
        // edge is 110 in the panel but 140 in the window. A bubble placed by panel coordinates
        // would miss the expected bounds.
        setBounds (30, 20, 300, 200);
        knob.setBounds (50, 60, 60, 60);
        // Same size and height as the knob and 80 further right, so its bubble is the knob's moved
        // by 80, 0.
        neighbour.setBounds (130, 60, 60, 60);
        addAndMakeVisible (knob);
        addAndMakeVisible (neighbour);
    }
};

// The knob in window coordinates is 80, 80, 60 x 60: its bubble is 80 x 50,
// vertically centred (y 110 - 25) with its left edge 5 left of the right edge (140 - 5).
const juce::Rectangle<int> knobBubbleBounds { 135, 85, 80, 50 };
} // namespace

// Window with one panel of two knobs. The window is declared before the panel and so destroyed
// after it, which lets the panel detach itself from a parent that still exists.
class FadeinPopupSliderInWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.addAndMakeVisible (panel);
        // Taken after the panel is added, so that the panel counts as original and just bubbles
        // and snapshots count as added.
        originalChildren = window.getChildren();
        pump (20);
    }

    void TearDown() override
    {
        // The mouse position outlives the test. Left on the knob, it could keep the next test's
        // move from counting as an enter.
        Mouse::moveToWindowCorner (window);
        pump (10);
    }

    // Null for no bubble and also for two or more, so a non-null result proves there is exactly
    // one.
    juce::BubbleComponent* onlyBubble()
    {
        const auto bubbles = bubblesIn (window);
        return bubbles.size() == 1 ? bubbles.front() : nullptr;
    }

    bool nothingAdded() { return childrenAddedTo (window, originalChildren).empty(); }

    DesktopWindow window { 400, 240 };
    Panel panel;
    juce::Array<juce::Component*> originalChildren;
};

TEST_F (FadeinPopupSliderInWindow, enteringAKnobPutsItsBubbleFrontmostOnTheTopLevelComponentRightOfTheKnob)
{
    EXPECT_TRUE (bubblesIn (window).empty());

    Mouse::moveToCentre (panel.knob);

    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getParentComponent(), &window) << "not the slider's parent, the top-level component";
    // Children are painted in index order, so the last index is the frontmost.
    EXPECT_EQ (window.getIndexOfChildComponent (bubble), window.getNumChildComponents() - 1);
    EXPECT_EQ (bubble->getBounds(), knobBubbleBounds);
    EXPECT_TRUE (bubble->isVisible());
    // Read before any pumping, when the fade has not made a step yet.
    EXPECT_EQ (bubble->getAlpha(), 0.0f);
    EXPECT_EQ (bubble->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (bubble->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffff8c00));
}

TEST_F (FadeinPopupSliderInWindow, bubbleFadesInOver200Ms)
{
    // Started before the mouse moves, so the measured time covers the whole fade. The lower limit
    // allows 10 ms of timer slack below 200, the upper one is wide for slow machines.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    Mouse::moveToCentre (panel.knob);
    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);

    // One opacity per poll, beginning with the one at the enter. The list being sorted shows that
    // the bubble never gets dimmer on the way up.
    std::vector<float> alphas { bubble->getAlpha() };
    const auto opaque = pumpUntil ([&] { alphas.push_back (bubble->getAlpha()); return alphas.back() == 1.0f; }, 2000);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_TRUE (opaque);
    EXPECT_GE (elapsed, 190.0);
    EXPECT_LE (elapsed, 1500.0);
    EXPECT_TRUE (std::is_sorted (alphas.begin(), alphas.end()));
    EXPECT_TRUE (std::any_of (alphas.begin(), alphas.end(), [] (float a) { return a > 0.0f && a < 1.0f; }))
        << "the opacity passes through intermediate values";
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_EQ (bubble->getParentComponent(), &window);
}

TEST_F (FadeinPopupSliderInWindow, bubbleShowsTheSliderTextAndRepaintsOnEveryValueChange)
{
    panel.knob.setRange (0.0, 10.0, 0.5);
    panel.knob.textFromValueFunction = [] (double v) { return juce::String (v, 1) + "k"; };
    panel.knob.setValue (2.5, juce::dontSendNotification);

    Mouse::moveToCentre (panel.knob);
    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);

    PaintRecorder recorder;
    // A component effect is handed the component's rendered image, which is how the recorder gets
    // at the painted pixels and counts the paints.
    bubble->setComponentEffect (&recorder);
    ASSERT_TRUE (pumpUntil ([&] { return bubble->getAlpha() == 1.0f; }, 2000));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.paints > 0; }, 2000)) << "the window paints the bubble";
    // Lets the last repaints of the fade run out, so that the paint counted after setValue() below
    // comes from the value change.
    pump (100);

    EXPECT_EQ (recorder.lastImage.getBounds(), juce::Rectangle<int> (0, 0, 80, 50));
    EXPECT_TRUE (showsContent (recorder.lastImage, expectedContent ("2.5k")));
    // The counter-check: without it, a comparison that accepts whatever it is given would pass
    // unnoticed.
    EXPECT_FALSE (showsContent (recorder.lastImage, expectedContent ("7.5k")));
    // Column 5 of the bubble is window x 140, the knob's right edge, and row 25 is the middle of
    // its height. So 6,25 lies in the tip of the arrow, while 6,10 is in the same column but above
    // the arrow and must be empty.
    EXPECT_GT (recorder.lastImage.getPixelAt (6, 25).getAlpha(), 0) << "the arrow reaches the knob's right edge";
    EXPECT_EQ (recorder.lastImage.getPixelAt (6, 10).getAlpha(), 0);

    const auto paintsBefore = recorder.paints;
    panel.knob.setValue (7.5); // as a drag, a double-click reset or the parameter link would
    ASSERT_TRUE (pumpUntil ([&] { return recorder.paints > paintsBefore; }, 2000));
    EXPECT_TRUE (showsContent (recorder.lastImage, expectedContent ("7.5k")));

    // The bubble holds a plain pointer to the recorder and outlives it, so the recorder has to be
    // detached before it goes out of scope.
    bubble->setComponentEffect (nullptr);
}

TEST_F (FadeinPopupSliderInWindow, leavingHidesTheBubbleAtOnceWhileItsSnapshotFadesOutAndGoes)
{
    Mouse::moveToCentre (panel.knob);
    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return bubble->getAlpha() == 1.0f; }, 2000));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    Mouse::moveToWindowCorner (window);

    // No pumping between the move and these checks: the bubble itself must go in the exit
    // handling, not at the end of a fade.
    EXPECT_FALSE (bubble->isVisible());
    EXPECT_EQ (bubble->getParentComponent(), nullptr);

    const auto added = childrenAddedTo (window, originalChildren);
    ASSERT_EQ (added.size(), 1u) << "a snapshot stands in for the bubble";
    auto* snapshot = added.front();
    EXPECT_EQ (snapshot->getBounds(), knobBubbleBounds);
    EXPECT_TRUE (snapshot->isVisible());

    // Becomes null when the component is deleted. A plain pointer would dangle once the fade ends,
    // and the polling below reads it until then.
    juce::Component::SafePointer<juce::Component> watched (snapshot);
    float lastAlpha = snapshot->getAlpha();
    bool fading = true;
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                if (watched != nullptr)
                                {
                                    // Once false it stays false, so a single rise in opacity at
                                    // any poll fails the test at the end.
                                    fading = fading && watched->getAlpha() <= lastAlpha;
                                    lastAlpha = watched->getAlpha();
                                }
                                return nothingAdded();
                            },
                            2000));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_TRUE (fading);
    EXPECT_GE (elapsed, 190.0);
    EXPECT_EQ (watched, nullptr) << "the snapshot is deleted, not just removed";
    // Compares order as well as content, so the original children must also be in their old
    // places.
    EXPECT_EQ (window.getChildren(), originalChildren);
}

TEST_F (FadeinPopupSliderInWindow, aSecondEnterWithoutExitKeepsOneBubbleInPlace)
{
    Mouse::moveToCentre (panel.knob);
    ASSERT_TRUE (pumpUntil ([&] { return onlyBubble() != nullptr && onlyBubble()->getAlpha() == 1.0f; }, 2000));

    panel.knob.mouseEnter (enterEventFor (panel.knob));

    ASSERT_EQ (childrenAddedTo (window, originalChildren).size(), 1u);
    EXPECT_EQ (onlyBubble()->getBounds(), knobBubbleBounds);
    EXPECT_TRUE (onlyBubble()->isVisible());
    EXPECT_EQ (onlyBubble()->getAlpha(), 1.0f) << "an opaque bubble does not fade in again";
}

TEST_F (FadeinPopupSliderInWindow, movingToTheNextKnobFadesOneBubbleOutWhileTheOtherFadesIn)
{
    Mouse::moveToCentre (panel.knob);
    ASSERT_TRUE (pumpUntil ([&] { return onlyBubble() != nullptr && onlyBubble()->getAlpha() == 1.0f; }, 2000));

    // One move causes both the exit from the first knob and the enter on the second, so a snapshot
    // and a new bubble appear together.
    Mouse::moveToCentre (panel.neighbour);

    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getBounds(), knobBubbleBounds.translated (80, 0));

    const auto added = childrenAddedTo (window, originalChildren);
    ASSERT_EQ (added.size(), 2u);
    // The order of the two children is left open; whichever is not the bubble is the snapshot.
    juce::Component::SafePointer<juce::Component> snapshot (added[0] == bubble ? added[1] : added[0]);
    EXPECT_EQ (snapshot->getBounds(), knobBubbleBounds);

    bool overlapped = false;
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                if (snapshot != nullptr && snapshot->getAlpha() < 1.0f && bubble->getAlpha() > 0.0f)
                                    overlapped = true;
                                // Waits for both ends. The overlap is tested first in each poll,
                                // because after the snapshot is deleted there is no opacity left
                                // to compare.
                                return snapshot == nullptr && bubble->getAlpha() == 1.0f;
                            },
                            2000));
    EXPECT_TRUE (overlapped) << "both fades run at the same time";
    EXPECT_EQ (childrenAddedTo (window, originalChildren).size(), 1u);
}

TEST_F (FadeinPopupSliderInWindow, aKnobAtTheWindowEdgeKeepsItsBubbleOnTheRightCutOffByTheEdge)
{
    // The bubble starts 5 left of that edge, at 325, and is 80 wide, so it ends at 405 and loses 5
    // pixels to the window's edge.
    panel.knob.setBounds (250, 60, 50, 60); // right edge at 330 of a 400-wide window

    Mouse::moveToCentre (panel.knob);

    auto* bubble = onlyBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getBounds(), juce::Rectangle<int> (325, 85, 80, 50));
    EXPECT_GT (bubble->getRight(), window.getWidth());
}

//==============================================================================
namespace
{
// A minimal editor, allocated with new where a window takes ownership of it and on the stack where
// it has to outlive the window.
struct Editor : juce::Component
{
    FadeinPopupSlider knob { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };

    Editor()
    {
        setSize (300, 200);
        knob.setBounds (40, 40, 60, 60);
        addAndMakeVisible (knob);
    }
};

// The moment in a bubble's life at which the editor or its window is taken away.
enum class Moment
{
    fadingIn,
    shown,
    fadingOut
};

struct ClosingCase
{
    const char* name;
    Moment moment;
};

/** Brings the knob's bubble to the given moment of its life. */
void bringBubbleTo (Moment moment, Editor& editor, juce::Component& window)
{
    Mouse::moveToCentre (editor.knob);

    if (moment == Moment::fadingIn)
    {
        // 60 ms into a fade of 200 ms, so the bubble is partly visible and the fade still has to
        // run.
        pump (60);
        return;
    }

    // The test for an empty list has to come first, as front() on an empty vector is undefined.
    pumpUntil ([&] { return ! bubblesIn (window).empty() && bubblesIn (window).front()->getAlpha() == 1.0f; }, 2000);

    if (moment == Moment::fadingOut)
    {
        Mouse::moveToWindowCorner (window);
        pump (60);
    }
}
} // namespace

class ClosingTheEditor : public ::testing::TestWithParam<ClosingCase>
{
};

TEST_P (ClosingTheEditor, leavesNothingInTheHostWindow)
{
    juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (false);
    // The window owns the editor from here on and deletes it when the content is cleared or the
    // window goes. The second argument sizes the window to fit the editor.
    window.setContentOwned (new Editor(), true);
    window.setTopLeftPosition (10, 10);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 2000));
    pump (50);

    auto* editor = dynamic_cast<Editor*> (window.getContentComponent());
    ASSERT_NE (editor, nullptr);
    auto childrenWithoutEditor = window.getChildren();
    // The editor will be gone when the lists are compared, so it must not be in the baseline.
    childrenWithoutEditor.removeFirstMatchingValue (editor);

    bringBubbleTo (GetParam().moment, *editor, window);
    // The 1 stands for the editor. Without something beyond it, the checks below would pass with
    // no bubble ever shown.
    ASSERT_GT (window.getNumChildComponents(), childrenWithoutEditor.size() + 1) << "a bubble or snapshot is up";

    // Deletes the editor with its knob. The first comparison comes straight after, so the bubble
    // or snapshot must go along with the knob; the second follows 300 ms later, after a leftover
    // 200 ms fade would have ended.
    window.clearContentComponent();

    EXPECT_EQ (window.getChildren(), childrenWithoutEditor);
    pump (300);
    EXPECT_EQ (window.getChildren(), childrenWithoutEditor);

    Mouse::moveToWindowCorner (window);
}

TEST_P (ClosingTheEditor, togetherWithItsWindowIsSafe)
{
    auto window = std::make_unique<juce::DocumentWindow> ("host", juce::Colours::black, 0, true);
    window->setUsingNativeTitleBar (false);
    window->setContentOwned (new Editor(), true);
    window->setTopLeftPosition (10, 10);
    window->setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window->isShowing(); }, 2000));
    pump (50);

    bringBubbleTo (GetParam().moment, *dynamic_cast<Editor*> (window->getContentComponent()), *window);
    // Takes the editor along in the window's own destruction, while a bubble or snapshot may still
    // be a child of that window.
    window.reset();
    pump (300); // the fade's timer must find nothing left to touch
    SUCCEED();
}

// The reverse order of destruction: the editor is on the stack and the window does not own it, so
// the slider is still alive when the snapshot loses its parent. Being removed from a window is not
// enough here; the snapshot itself has to be deleted.
TEST (FadeinPopupSlider, snapshotIsDeletedEvenWhenTheHostWindowGoesBeforeTheEditor)
{
    auto window = std::make_unique<DesktopWindow> (300, 200);
    Editor editor;
    window->addAndMakeVisible (editor);
    const auto before = window->getChildren();
    bringBubbleTo (Moment::fadingOut, editor, *window);

    const auto added = childrenAddedTo (*window, before);
    ASSERT_EQ (added.size(), 1u);
    juce::Component::SafePointer<juce::Component> snapshot (added.front());

    window.reset();
    pump (300);
    EXPECT_EQ (snapshot, nullptr);
}

// The third argument turns the name of each case into the suffix of the test name, so the names
// must be made of characters that googletest accepts there.
INSTANTIATE_TEST_SUITE_P (FadeinPopupSlider, ClosingTheEditor,
                          ::testing::Values (ClosingCase { "whileFadingIn", Moment::fadingIn },
                                             ClosingCase { "whileShown", Moment::shown },
                                             ClosingCase { "whileFadingOut", Moment::fadingOut }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
