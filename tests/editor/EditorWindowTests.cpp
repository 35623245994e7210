/*
 * Opens the plug-in's editor on a real processor and checks its size, layout, parameter bindings,
 * mouse handling and painted pixels. The base fixture clears the settings files around each test,
 * because an editor takes its first size from them and stores its size there. A second fixture
 * puts the editor in a desktop window for tests that click, and the knob, lamp and preset fixtures
 * build on it. Controls are found by child index, so the constants, the table and the tests must
 * change together when a child is added or moved. Tests run the message loop where a control has
 * to catch up with a parameter.
 */
#include "EditorSettingsFile.h"
#include "WidgetTestSupport.h"

#include "editor/FilmStripComponent.h"
#include "editor/FilmStripDisplay.h"
#include "editor/GuipluginAudioProcessorEditor.h"
#include "editor/MeterComponent.h"
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"
#include "processor/PresetFileChooser.h"
#include "processor/ProcessorPresetManager.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
// Children of the editor, bottom to top.
constexpr int tubeIndex = 16;
// The indices here must match the rows of the controls table below, which is in the same child
// order.
constexpr int presetBoxIndex = 17;
constexpr int saveButtonIndex = 18;
constexpr int deleteButtonIndex = 19;
constexpr int previousButtonIndex = 20;
constexpr int nextButtonIndex = 21;
// Switches take indices 22 to 30; the others are paired with their parameters in the binding test.
constexpr int powerButtonIndex = 24;
constexpr int oversamplingBoxIndex = 31;
// The resize corner is not counted. It is the child after these, at index 32, and so lies on top.
constexpr int numControls = 32;

struct Control
{
    // What getName returns; empty for a control that has no name, as the knobs.
    const char* name;
    // In pixels of the 1100 by 550 design, before the window's scale is applied.
    juce::Rectangle<int> designBounds;
};

// In child order: 16 knobs, tube, preset box, 4 push buttons, 9 switches, oversampling box.
const Control controls[numControls] {
    { "", { 390, 139, 132, 132 } },
    { "", { 554, 139, 132, 132 } },
    { "", { 716, 139, 132, 132 } },
    { "", { 881, 139, 132, 132 } },
    { "", { 401, 266, 108, 108 } },
    { "", { 565, 266, 108, 108 } },
    { "", { 727, 266, 108, 108 } },
    { "", { 892, 266, 108, 108 } },
    { "", { 427, 394, 59, 59 } },
    { "", { 590, 394, 59, 59 } },
    { "", { 753, 394, 59, 59 } },
    { "", { 862, 412, 174, 50 } },
    { "", { 82, 360, 59, 59 } },
    { "", { 192, 360, 59, 59 } },
    { "", { 302, 360, 59, 59 } },
    { "", { 217, 148, 115, 115 } },
    { "", { 60, 209, 141, 142 } },
    { "", { 405, 509, 245, 30 } },
    { "Save Button", { 715, 510, 28, 56 } },
    { "Delete Button", { 795, 510, 28, 56 } },
    { "Previous Preset Button", { 650, 510, 28, 56 } },
    { "Next Preset Button", { 670, 510, 28, 56 } },
    { "drivetype Button", { 245, 253, 53, 53 } },
    { "prePost Button", { 245, 288, 53, 53 } },
    { "poweR Button", { 94, 118, 73, 83 } },
    { "dswitcH Button", { 196, 115, 40, 40 } },
    { "lswitcH Button", { 385, 115, 40, 40 } },
    { "mswitcH Button", { 548, 115, 40, 40 } },
    { "hswitcH Button", { 711, 115, 40, 40 } },
    { "aswitcH Button", { 876, 115, 40, 40 } },
    { "lcutswitcH Button", { 876, 393, 40, 40 } },
    { "", { 995, 515, 40, 21 } },
};

/** What a newly opened editor reads, straight from the file. */
double storedSizeRatio()
{
    // A new object per call reads what is on disk, not values held by an earlier one, so the
    // editor must have written its factor before this runs.
    juce::ApplicationProperties properties;
    properties.setStorageParameters (EditorSettingsFile::options());
    // With true, JUCE falls back to the per-user settings when the all-users file cannot be
    // written. A missing value gives -1, which no test expects as a factor.
    return properties.getCommonSettings (true)->getDoubleValue ("sizeRatio", -1.0);
}

// Takes text instead of a number so that a test can store what no number would produce, such as
// "large".
void storeSizeRatioText (const juce::String& text)
{
    juce::ApplicationProperties properties;
    properties.setStorageParameters (EditorSettingsFile::options());
    properties.getCommonSettings (true)->setValue ("sizeRatio", text);
    properties.saveIfNeeded();
}

// Left unrounded: an x of 390 at scale 0.75 gives 292.5, so callers compare with a tolerance.
juce::Rectangle<float> scaled (juce::Rectangle<int> designBounds, float scale)
{
    return designBounds.toFloat() * scale;
}

// The caller gives the frame size, and frames are stacked downwards: frame 64 of a strip with
// 142-row frames starts at row 64 * 142 = 9088.
juce::Image stripFrame (const char* data, int size, int frameWidth, int frameHeight, int frame)
{
    return juce::ImageCache::getFromMemory (data, size).getClippedImage ({ 0, frame * frameHeight, frameWidth, frameHeight });
}

/** True when the rendering begins with the frame's pixels, 1:1, over the rendering's whole size. */
::testing::AssertionResult showsFrame (const juce::Image& rendered, const juce::Image& frame)
{
    // The loop follows the rendering's size, so a frame may be larger: a 73 by 83 control is
    // compared with the top left of a 74 by 84 frame. Colours must match exactly, alpha included,
    // and the first difference ends the search.
    for (int y = 0; y < rendered.getHeight(); ++y)
        for (int x = 0; x < rendered.getWidth(); ++x)
            if (rendered.getPixelAt (x, y).getARGB() != frame.getPixelAt (x, y).getARGB())
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";

    return ::testing::AssertionSuccess();
}

// GoogleTest builds a new fixture for each test, so every test starts with its own processor and
// no stored size.
class EditorWindow : public ::testing::Test
{
protected:
    // Both the per-user and the all-users file go, since the settings may come from either one.
    void SetUp() override { EditorSettingsFile::remove(); }
    void TearDown() override { EditorSettingsFile::remove(); }

    // The caller owns the editor. Closing it stores the size, so tests let it go out of scope
    // before they read the settings or open the next one. It must also go before the processor it
    // belongs to.
    std::unique_ptr<juce::AudioProcessorEditor> openEditor()
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setVisible (true);
        return editor;
    }

    // The id must name an existing parameter, as the pointer is dereferenced without a check.
    juce::RangedAudioParameter& parameter (const char* id)
    {
        return *processor.getValueTreeState().getParameter (id);
    }

    // Gives the value in the parameter's own units, not 0 to 1: for the oversampling choice it is
    // the index, 0 to 3. The cast is there because this method is const and the state is reached
    // through a non-const processor.
    float valueOf (const char* id) const
    {
        return const_cast<GuipluginAudioProcessor&> (processor).getValueTreeState().getRawParameterValue (id)->load();
    }

    // Takes the value in the parameter's own units and converts it, because setValueNotifyingHost
    // expects 0 to 1. The notification is what lets attached controls follow.
    void setParameter (const char* id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    GuipluginAudioProcessor processor;
};

/** The editor in a top-level window of its own size, as a host shows it. */
class EditorInWindow : public EditorWindow
{
protected:
    // The base class clears the settings first, so the editor opens at its default size, and the
    // window is then made to fit it. The message loop runs before any test clicks into the new
    // window.
    void SetUp() override
    {
        EditorWindow::SetUp();
        editor = openEditor();
        window = std::make_unique<DesktopWindow> (editor->getWidth(), editor->getHeight());
        window->addAndMakeVisible (*editor);
        pump (50);
    }

    // The editor goes first, while its window and the processor still exist. The settings are
    // removed last, because closing the editor writes its size and would bring the file back.
    void TearDown() override
    {
        editor = nullptr;
        window = nullptr;
        EditorWindow::TearDown();
    }

    juce::Component& child (int index) { return *editor->getChildComponent (index); }

    /** Runs the message loop until the attachments have carried parameter changes to the controls. */
    static void letAttachmentsCatchUp() { pump (100); }

    // Owned here and not by the window, which only shows it as a child.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<DesktopWindow> window;
};
} // namespace

//==============================================================================
TEST_F (EditorWindow, opensAtThreeQuartersSizeWithoutASettingsFileAndStoresThatFactor)
{
    {
        // The inner scope closes the editor, so its factor is on disk when it is read below.
        auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), 825);
        // Three quarters of 550 is 412.5, which is cut to 412.
        EXPECT_EQ (editor->getHeight(), 412);
    }

    // An exact comparison works because 0.75 has an exact binary form.
    EXPECT_EQ (storedSizeRatio(), 0.75);
}

TEST_F (EditorWindow, reopensAtTheSizeItWasLastResizedTo)
{
    for (const auto& [width, height] : { std::pair { 1100, 550 }, std::pair { 550, 275 }, std::pair { 1650, 825 }, std::pair { 1000, 500 } })
    {
        // The temporary editor is destroyed at the end of this statement, so the size is stored
        // before the next one opens.
        openEditor()->setSize (width, height);

        const auto reopened = openEditor();
        EXPECT_EQ (reopened->getWidth(), width);
        EXPECT_EQ (reopened->getHeight(), height);
    }
}

TEST_F (EditorWindow, reopensAtExactlyTheSizeItWasLeftAtForEveryWidthTheConstrainerAllows)
{
    // A window dragged at its right edge: every width in the limits, the height the constrainer gives it.
    int creeping = 0;

    // Each width is tried because rounding could lose a pixel at some of them only. Taking the
    // factor from the height would do so: 825 by 412 gives 412 / 550, and 1100 times that is 824.
    for (int width = 550; width <= 1650; ++width)
    {
        juce::Rectangle<int> left;
        {
            auto editor = openEditor();
            auto bounds = juce::Rectangle<int> (width, editor->getHeight());
            // Only the last flag is set, for a drag at the right edge, so the constrainer keeps
            // the width and works out the height. The height passed in is merely the one the
            // editor had before.
            editor->getConstrainer()->checkBounds (bounds, editor->getBounds(), {}, false, false, false, true);
            editor->setSize (bounds.getWidth(), bounds.getHeight());
            // Copied before the scope ends, as the editor is gone when the sizes are compared.
            left = editor->getLocalBounds();
        }

        ASSERT_EQ (left.getWidth(), width);
        EXPECT_NEAR (storedSizeRatio(), width / 1100.0, 1.0e-12) << "stored as width / 1100, at width " << width;

        const auto reopened = openEditor();
        // Counts the widths that do not come back unchanged, so that one final check shows how
        // widespread a failure is.
        creeping += reopened->getLocalBounds() != left ? 1 : 0;
        EXPECT_EQ (reopened->getLocalBounds(), left) << "left at " << left.toString();
    }

    EXPECT_EQ (creeping, 0);
}

TEST_F (EditorWindow, closingRightAfterAResizeStillWritesTheNewFactor)
{
    const auto start = juce::Time::getMillisecondCounter();
    {
        auto editor = openEditor();
        editor->setSize (1650, 825);
    }

    // JUCE's settings file saves by itself after 3000 ms by default. If that much time had passed,
    // the file could no longer show that closing the editor did the writing.
    ASSERT_LT (juce::Time::getMillisecondCounter() - start, 3000u) << "closed before the settings file's own save delay";
    EXPECT_EQ (storedSizeRatio(), 1.5);
}

TEST_F (EditorWindow, hostResizingStaysWithinTheLimitsAtTwoToOne)
{
    // A size the host asks for, and the size the editor should take instead.
    struct Case
    {
        juce::Rectangle<int> requested;
        int width, height;
    };

    // A request wider than 2:1 keeps its width, so 600 by 100 becomes 600 by 300; a narrower one
    // keeps its height, so 100 by 800 becomes 1600 by 800. The limits come on top: 1700 by 300
    // ends at 1650 by 825, and 300 by 150 grows to 550 by 275.
    for (const auto& c : { Case { { 0, 0, 300, 150 }, 550, 275 },
                           Case { { 0, 0, 600, 100 }, 600, 300 },
                           Case { { 0, 0, 4000, 2000 }, 1650, 825 },
                           Case { { 0, 0, 1700, 300 }, 1650, 825 },
                           Case { { 0, 0, 100, 800 }, 1600, 800 },
                           Case { { 0, 0, 1100, 550 }, 1100, 550 } })
    {
        {
            auto editor = openEditor();
            editor->setBoundsConstrained (c.requested);
            EXPECT_EQ (editor->getWidth(), c.width) << c.requested.toString();
            EXPECT_EQ (editor->getHeight(), c.height) << c.requested.toString();
        }

        // The factor must come from the size after constraining, not from the request.
        EXPECT_NEAR (storedSizeRatio(), c.width / 1100.0, 1.0e-6) << c.requested.toString();
    }
}

struct StoredRatioCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ between cases.
    const char* name;
    // Written to the file as it stands, before the editor opens.
    const char* storedText;
    int width, height;
};

class StoredSizeRatio : public EditorWindow,
                        public ::testing::WithParamInterface<StoredRatioCase>
{
};

// A usable factor is multiplied by 1100 by 550: 0.6 gives 660 by 330. The value 2 gives 2200 by
// 1100, although resizing stops at 1650, so the limits do not apply to the stored factor. The
// unusable values lead to 825 by 412.
TEST_P (StoredSizeRatio, givesTheFirstWindowSize)
{
    // This has to come before openEditor, as an editor that is already open has its size.
    storeSizeRatioText (GetParam().storedText);

    const auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
}

std::string storedRatioCaseName (const ::testing::TestParamInfo<StoredRatioCase>& testCase)
{
    return testCase.param.name;
}

// An edited file may hold anything; a factor that gives no window falls back to three quarters.
INSTANTIATE_TEST_SUITE_P (EditorWindow, StoredSizeRatio,
                          ::testing::Values (StoredRatioCase { "zero", "0", 825, 412 },
                                             StoredRatioCase { "negative", "-1", 825, 412 },
                                             StoredRatioCase { "notANumber", "nan", 825, 412 },
                                             StoredRatioCase { "infinite", "inf", 825, 412 },
                                             StoredRatioCase { "beyondAnyWindowSize", "1e300", 825, 412 },
                                             StoredRatioCase { "notNumericText", "large", 825, 412 },
                                             StoredRatioCase { "withinTheLimits", "0.6", 660, 330 },
                                             StoredRatioCase { "aboveTheLimitsAppliedAsRead", "2", 2200, 1100 }),
                          storedRatioCaseName);

TEST_F (EditorWindow, placesEveryControlAtItsDesignBoundsScaledByWidthOver1100)
{
    auto editor = openEditor();
    // The loops below index the children, so a wrong count ends the test here.
    ASSERT_EQ (editor->getNumChildComponents(), numControls + 1) << "the controls and the resize corner";

    for (const auto width : { 550, 825, 1000, 1100, 1650 })
    {
        // Integer halving gives 412 for 825, so the height is not always an exact half. The scale
        // below is therefore taken from the width alone.
        editor->setSize (width, width / 2);
        const auto scale = (float) width / 1100.0f;

        for (int i = 0; i < numControls; ++i)
        {
            const auto& control = *editor->getChildComponent (i);
            SCOPED_TRACE ("child " + std::to_string (i) + " at width " + std::to_string (width));

            // Bounds stay the same at every window size; only the transform changes. A control
            // that resized itself as well would be scaled twice.
            EXPECT_EQ (control.getBounds(), controls[i].designBounds) << "draws in design pixels";
            // Compared exactly, so the editor has to arrive at the same float: 825 / 1100 is 0.75,
            // while 412 / 550 would be about 0.749.
            EXPECT_EQ (control.getTransform(), juce::AffineTransform::scale (scale));
            EXPECT_TRUE (control.isVisible());

            const auto expected = scaled (controls[i].designBounds, scale);
            // The bounds in the parent are whole pixels, while the expected ones can be fractions
            // such as 292.5, so each edge may be off by one pixel.
            const auto shown = control.getBoundsInParent().toFloat();
            EXPECT_NEAR (shown.getX(), expected.getX(), 1.0f);
            EXPECT_NEAR (shown.getY(), expected.getY(), 1.0f);
            EXPECT_NEAR (shown.getRight(), expected.getRight(), 1.0f);
            EXPECT_NEAR (shown.getBottom(), expected.getBottom(), 1.0f);
        }

        // The scale belongs to the children. One on the editor too would shrink or enlarge them a
        // second time.
        EXPECT_TRUE (editor->getTransform().isIdentity());
    }
}

TEST_F (EditorWindow, buildsItsControlsInChildOrderWithTheirNames)
{
    const auto editor = openEditor();

    // Knobs have empty names, so this loop cannot tell them from other unnamed children; the type
    // checks below do.
    for (int i = 0; i < numControls; ++i)
        EXPECT_EQ (editor->getChildComponent (i)->getName(), juce::String (controls[i].name)) << "child " << i;

    for (int i = 0; i < 16; ++i)
        EXPECT_NE (dynamic_cast<FadeinPopupSlider*> (editor->getChildComponent (i)), nullptr) << "child " << i;

    EXPECT_NE (dynamic_cast<FilmStripDisplay*> (editor->getChildComponent (tubeIndex)), nullptr);
    EXPECT_NE (dynamic_cast<PresetBox*> (editor->getChildComponent (presetBoxIndex)), nullptr);
    EXPECT_NE (dynamic_cast<juce::ComboBox*> (editor->getChildComponent (oversamplingBoxIndex)), nullptr);
    // The first index after the controls is the resize corner.
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (editor->getChildComponent (numControls)), nullptr);

    // Child 11 is the low cut, a horizontal slider among rotary knobs. Casting to a reference
    // throws if the type is wrong, which fails the test.
    const auto& lowCut = dynamic_cast<juce::Slider&> (*editor->getChildComponent (11));
    EXPECT_EQ (lowCut.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (dynamic_cast<juce::Slider&> (*editor->getChildComponent (0)).getSliderStyle(), juce::Slider::RotaryVerticalDrag);
}

// In design pixels the previous button covers x 650 to 678 and the next button 670 to 698. The
// point at 674 lies in both and must go to the next button, the later child; 660 lies in the
// previous one alone.
TEST_F (EditorWindow, clicksBetweenThePresetArrowsHitTheRightOneAtAnySize)
{
    auto editor = openEditor();

    for (const auto width : { 550, 825, 1100, 1375, 1650 })
    {
        editor->setSize (width, width / 2);
        const auto scale = (float) width / 1100.0f;
        const auto at = [scale] (float x, float y)
        { return juce::Point<float> (x, y) * scale; };

        EXPECT_EQ (editor->getComponentAt (at (674.0f, 520.0f)), editor->getChildComponent (nextButtonIndex)) << width;
        EXPECT_EQ (editor->getComponentAt (at (660.0f, 520.0f)), editor->getChildComponent (previousButtonIndex)) << width;
    }
}

TEST_F (EditorWindow, neverShowsTheLevelWidgets)
{
    auto editor = openEditor();

    // Held in a std::function captured by reference so that the lambda can call itself and search
    // children of children at any depth.
    const std::function<void (juce::Component&)> expectNoLevelWidgetIn = [&] (juce::Component& parent)
    {
        for (auto* c : parent.getChildren())
        {
            EXPECT_EQ (dynamic_cast<FilmStripComponent*> (c), nullptr);
            EXPECT_EQ (dynamic_cast<MeterComponent*> (c), nullptr);
            expectNoLevelWidgetIn (*c);
        }
    };

    for (const auto width : { 550, 1100, 1650 })
    {
        // The search is repeated after each resize, in case a layout step adds a widget.
        editor->setSize (width, width / 2);
        expectNoLevelWidgetIn (*editor);
    }
}

TEST_F (EditorWindow, paintsTheBackgroundArtworkOverTheWholeWindow)
{
    const auto background = juce::ImageCache::getFromMemory (BinaryData::Corvalen_1100x550BG_png, BinaryData::Corvalen_1100x550BG_pngSize);
    auto editor = openEditor();

    editor->setSize (1100, 550);
    juce::Image image (juce::Image::ARGB, 1100, 550, true);
    {
        juce::Graphics g (image);
        // Calling paint directly draws the editor's own background without its children, so the
        // whole area can be compared with the artwork.
        editor->paint (g);
    }

    // At 1100 by 550 the artwork is drawn 1:1, so each pixel has to match exactly.
    EXPECT_TRUE (showsFrame (image, background));

    editor->setSize (550, 275);
    juce::Image half (juce::Image::ARGB, 550, 275, true);
    {
        juce::Graphics g (half);
        editor->paint (g);
    }

    // Halved: each pixel lies within the range of the four it stands for.
    for (const auto& [x, y] : { std::pair { 10, 10 }, std::pair { 275, 137 }, std::pair { 540, 265 }, std::pair { 100, 200 } })
    {
        const auto shown = half.getPixelAt (x, y);
        EXPECT_EQ (shown.getAlpha(), 255);

        // Pointers to the colour getters let one loop body check red, green and blue.
        for (const auto channel : { &juce::Colour::getRed, &juce::Colour::getGreen, &juce::Colour::getBlue })
        {
            int low = 255, high = 0;

            // Takes in one more pixel on each side of the 2 by 2 block, for scaling filters that
            // reach further. For x = 10 the block is columns 20 and 21, and columns 19 to 22 are
            // read.
            for (int dy = -1; dy <= 2; ++dy)
                for (int dx = -1; dx <= 2; ++dx)
                {
                    const auto v = (int) (background.getPixelAt (2 * x + dx, 2 * y + dy).*channel)();
                    low = juce::jmin (low, v);
                    high = juce::jmax (high, v);
                }

            // One step of slack on either side allows for rounding while scaling.
            EXPECT_GE ((int) (shown.*channel)(), low - 1) << x << "," << y;
            EXPECT_LE ((int) (shown.*channel)(), high + 1) << x << "," << y;
        }
    }
}

TEST_F (EditorWindow, destroyingItDetachesEveryLookAndFeelWhileTheyStillExist)
{
    // Notes the components that still have a look-and-feel of their own at the moment they are
    // deleted.
    struct LookAtDeletion : juce::ComponentListener
    {
        void componentBeingDeleted (juce::Component& c) override
        {
            // getLookAndFeel also searches the parents before it falls back to the default, so one
            // left on the editor would be noticed through its children as well.
            if (&c.getLookAndFeel() != &juce::LookAndFeel::getDefaultLookAndFeel())
                stillAttached.add (c.getName().isEmpty() ? juce::String ("unnamed") : c.getName());
        }

        juce::StringArray stillAttached;
    };

    // Declared outside the scope because it is called while the editor is being destroyed and must
    // outlive it.
    LookAtDeletion listener;
    {
        auto editor = openEditor();

        for (auto* c : editor->getChildren())
            c->addComponentListener (&listener);
    }

    EXPECT_TRUE (listener.stillAttached.isEmpty()) << listener.stillAttached.joinIntoString (", ");
}

TEST_F (EditorWindow, listsTheOversamplingChoicesAndBindsThemToOs)
{
    const auto editor = openEditor();
    auto& box = dynamic_cast<juce::ComboBox&> (*editor->getChildComponent (oversamplingBoxIndex));

    ASSERT_EQ (box.getNumItems(), 4);
    const char* texts[] { "off", "2x", "4x", "8x" };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (box.getItemText (i), texts[i]);
        // Item ids start at 1, since JUCE uses 0 for no selection. The id is therefore the
        // parameter value plus one.
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    EXPECT_EQ (valueOf (ParameterIds::oversampling), 0.0f);
    EXPECT_EQ (box.getText(), "off");

    // The synchronous notification means the parameter can be read on the next line: id 4, "8x",
    // is value 3.
    box.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (valueOf (ParameterIds::oversampling), 3.0f);

    // Now the other way round: value 1 has to select id 2, and the test waits up to a second for
    // the box to follow.
    setParameter (ParameterIds::oversampling, 1.0f);
    EXPECT_TRUE (pumpUntil ([&]
                            { return box.getSelectedId() == 2; },
                            1000))
        << "a change of os elsewhere selects its item";
    EXPECT_EQ (box.getText(), "2x");
}

TEST_F (EditorWindow, bindsEveryKnobAndSwitchToItsOwnParameter)
{
    // The sixteen knobs get normalised values from 0.1 to 0.85 in steps of 0.05. They are read at
    // the end, after the switch checks have run the message loop.
    const auto editor = openEditor();

    // Distinct values everywhere, so a knob or switch bound to a neighbour's parameter shows.
    for (int i = 0; i < 16; ++i)
        parameter (("knob" + juce::String (i + 1)).toRawUTF8()).setValueNotifyingHost (0.1f + 0.05f * (float) i);

    // Pairs each switch's child index with the parameter it should control.
    const std::pair<int, const char*> switchParameters[] {
        { 22, ParameterIds::driveType },
        { 23, ParameterIds::prePost },
        { 24, ParameterIds::power },
        { 25, ParameterIds::driveOn },
        { 26, ParameterIds::lowOn },
        { 27, ParameterIds::midOn },
        { 28, ParameterIds::highOn },
        { 29, ParameterIds::airOn },
        { 30, ParameterIds::lowCutOn },
    };

    for (const auto& [index, id] : switchParameters)
    {
        setParameter (id, 0.0f);
        // Gives the off state time to reach the button, so that turning on below is a visible
        // change.
        pump (50);
        setParameter (id, 1.0f);
        ASSERT_TRUE (pumpUntil ([&]
                                { return dynamic_cast<juce::Button&> (*editor->getChildComponent (index)).getToggleState(); },
                                1000))
            << id;

        // Turns this switch off along with the rest. The next round therefore starts with all of
        // them off, and a button bound to the wrong parameter would stay off when its own is set.
        for (const auto& [otherIndex, otherId] : switchParameters)
            setParameter (otherId, 0.0f);

        pump (50);
        EXPECT_FALSE (dynamic_cast<juce::Button&> (*editor->getChildComponent (index)).getToggleState()) << id;
    }

    for (int i = 0; i < 16; ++i)
    {
        const auto id = "knob" + juce::String (i + 1);
        const auto& knob = dynamic_cast<juce::Slider&> (*editor->getChildComponent (i));
        // The tolerance is a thousandth of the knob's range, 0.1 for a range of 100, as a slider
        // may round its value to a step.
        EXPECT_NEAR (knob.getValue(), valueOf (id.toRawUTF8()), 1.0e-3 * (knob.getMaximum() - knob.getMinimum())) << id;
        // Comparing the ranges as well catches a wrong binding whose value happens to lie close.
        EXPECT_EQ (knob.getRange(), juce::Range<double> (parameter (id.toRawUTF8()).getNormalisableRange().start, parameter (id.toRawUTF8()).getNormalisableRange().end)) << id;
    }
}

//==============================================================================
struct ResetCase
{
    const char* name;
    // Counts from 0, while the parameter ids count from 1: knob 14 is "knob15".
    int knob;
    // In the parameter's own units.
    float defaultValue;
};

// The bool in the tuple chooses the gesture: true for a click with Alt, false for a double-click.
class KnobReset : public EditorInWindow,
                  public ::testing::WithParamInterface<std::tuple<ResetCase, bool>>
{
protected:
    /** A press and release with Alt held, sent to the window's peer. */
    void altClick (juce::Component& component, juce::Point<int> localPosition)
    {
        // Puts the pointer over the knob before the press arrives.
        Mouse::moveTo (component, localPosition);

        // The peer expects coordinates within the window. The conversion includes the scale that
        // the editor puts on its controls.
        const auto position = window->getLocalPoint (&component, localPosition).toFloat();
        const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);

        // The first event holds Alt and the left button, a press. The second holds Alt alone, and
        // with the button gone it counts as the release.
        for (const auto modifiers : { alt.withFlags (juce::ModifierKeys::leftButtonModifier), alt })
        {
            // Set as well as passed along, since code may read the global modifiers instead of
            // those in the event.
            juce::ModifierKeys::currentModifiers = modifiers;
            window->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                                 juce::Time::currentTimeMillis());
        }

        // The modifiers are global, so Alt would otherwise stay down for later clicks and tests.
        juce::ModifierKeys::currentModifiers = {};
    }
};

TEST_P (KnobReset, returnsTheParameterToItsDefault)
{
    const auto& [c, withAlt] = GetParam();
    const auto id = "knob" + juce::String (c.knob + 1);
    auto& p = parameter (id.toRawUTF8());

    p.setValueNotifyingHost (0.37f);
    letAttachmentsCatchUp();
    // If the parameter already stood at its default, the gesture could do nothing and still pass.
    ASSERT_NE (valueOf (id.toRawUTF8()), c.defaultValue);

    auto& knob = child (c.knob);
    const auto centre = knob.getLocalBounds().getCentre();

    if (withAlt)
    {
        altClick (knob, centre);
    }
    else
    {
        // Two clicks with no pause between them at the same point count as a double-click.
        Mouse::click (knob, centre);
        Mouse::click (knob, centre);
    }

    EXPECT_NEAR (valueOf (id.toRawUTF8()), c.defaultValue, 1.0e-4f);
    // Takes the pointer off the knob, so that hovering does not go on after the test.
    Mouse::moveToWindowCorner (*window);
}

std::string resetCaseName (const ::testing::TestParamInfo<KnobReset::ParamType>& testCase)
{
    // Joins the case and the gesture, as in "heatByAltClick", which keeps the names unique.
    return std::string (std::get<0> (testCase.param).name) + (std::get<1> (testCase.param) ? "ByAltClick" : "ByDoubleClick");
}

// Combines eight knobs with both gestures, sixteen tests in all.
INSTANTIATE_TEST_SUITE_P (EditorWindow, KnobReset,
                          ::testing::Combine (::testing::Values (ResetCase { "dryWet", 14, 100.0f },
                                                                 ResetCase { "heat", 15, 1.0f },
                                                                 ResetCase { "lowQ", 8, 0.2f },
                                                                 ResetCase { "highQ", 10, 0.2f },
                                                                 ResetCase { "input", 12, 0.0f },
                                                                 ResetCase { "output", 13, 0.0f },
                                                                 ResetCase { "lowCut", 11, 30.0f },
                                                                 ResetCase { "midFrequency", 1, 100.0f }),
                                              ::testing::Bool()),
                          resetCaseName);

//==============================================================================
class PowerLamp : public EditorInWindow
{
protected:
    juce::Image lampFrame (int frame) const
    {
        // The artwork's frames are 74 by 84 while the button is 73 by 83. The real frame height is
        // needed to reach the second frame; the spare row and column are ignored by showsFrame.
        return stripFrame (BinaryData::Corvalen_73x83_lamp_png, BinaryData::Corvalen_73x83_lamp_pngSize, 74, 84, frame);
    }

    juce::Button& lamp() { return dynamic_cast<juce::Button&> (child (powerButtonIndex)); }
};

TEST_F (PowerLamp, aClickTogglesPowerAndTheLampFrame)
{
    // The rest of the test toggles from here, so power must be on by default.
    ASSERT_EQ (valueOf (ParameterIds::power), 1.0f);
    EXPECT_TRUE (showsFrame (render (lamp()), lampFrame (1))) << "lit while on";

    Mouse::click (lamp(), lamp().getLocalBounds().getCentre());
    EXPECT_EQ (valueOf (ParameterIds::power), 0.0f);
    EXPECT_TRUE (showsFrame (render (lamp()), lampFrame (0))) << "dark while off";

    pump (450); // not a double-click
    Mouse::click (lamp(), lamp().getLocalBounds().getCentre());
    EXPECT_EQ (valueOf (ParameterIds::power), 1.0f);
    EXPECT_TRUE (showsFrame (render (lamp()), lampFrame (1)));
}

TEST_F (PowerLamp, goesDarkWhenAStateWithPowerOffIsRestored)
{
    setParameter (ParameterIds::power, 0.0f);
    juce::MemoryBlock powerOff;
    processor.getStateInformation (powerOff);
    setParameter (ParameterIds::power, 1.0f);
    // The lamp has to be lit before the restore. Otherwise it might still be dark from the first
    // step, and the wait below would prove nothing.
    ASSERT_TRUE (pumpUntil ([&]
                            { return lamp().getToggleState(); },
                            1000));

    processor.setStateInformation (powerOff.getData(), (int) powerOff.getSize());

    EXPECT_TRUE (pumpUntil ([&]
                            { return ! lamp().getToggleState(); },
                            1000));
    EXPECT_TRUE (showsFrame (render (lamp()), lampFrame (0)));
}

//==============================================================================
/** Answers the save dialog with a set file. */
class SaveAs : public PresetFileChooser
{
public:
    explicit SaveAs (juce::File f)
        : file (std::move (f))
    {
    }

    // Returns at once, ignoring the suggested title, folder and pattern, so the save runs without
    // a dialog.
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return file; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }

private:
    juce::File file;
};

/** A preset folder holding A and B, listed in the editor's box with nothing selected. */
class PresetButtons : public EditorInWindow
{
protected:
    void SetUp() override
    {
        // Comes first because it opens the editor, whose preset box is needed below.
        EditorInWindow::SetUp();
        auto& manager = processor.getPresetManager();
        folder = manager.presetDirectory;
        // Clears out earlier presets so that the list holds exactly A and B.
        folder.deleteRecursively();
        folder.createDirectory();

        for (const auto* name : { "A", "B" })
            manager.savePreset (folder.getChildFile (name + manager.extension));

        // Empties the name of the current preset after the saves, so that the refreshed box has
        // nothing selected and stepping starts from a known place.
        processor.getValueTreeState().state.setProperty (manager.currentPresetId, "", nullptr);
        box().refresh();
        pump (100);
        // A failed assertion in SetUp keeps the test body from running, so the tests can rely on
        // this list.
        ASSERT_EQ (box().getNumItems(), 2);
        ASSERT_EQ (box().getText(), "");
    }

    void TearDown() override
    {
        // Closes the editor before the folder it lists is deleted.
        EditorInWindow::TearDown();
        folder.deleteRecursively();
    }

    PresetBox& box() { return dynamic_cast<PresetBox&> (child (presetBoxIndex)); }

    /** Clicks the upper, painted half of a push button and lets the box load what it selected. */
    void press (int buttonIndex)
    {
        auto& button = child (buttonIndex);
        // For a 28 by 56 button this is the point 14, 14. On the previous button it is design x
        // 664, left of the strip from 670 on that the next button covers.
        Mouse::click (button, { button.getWidth() / 2, button.getHeight() / 4 });
        pump (100);
    }

    // Read from the processor's state and not from the box, so it shows what was loaded, not just
    // what is displayed.
    juce::String currentPreset() { return processor.getValueTreeState().state[processor.getPresetManager().currentPresetId]; }

    // Kept here because TearDown still needs it after the editor has closed.
    juce::File folder;
};

TEST_F (PresetButtons, nextAndPreviousStepThroughThePresetsAndWrapRound)
{
    // With nothing selected, next goes to A. The third step wraps from B to A and the fourth back
    // from A to B.
    for (const auto& [button, expected] : { std::pair { nextButtonIndex, "A" },
                                            std::pair { nextButtonIndex, "B" },
                                            std::pair { nextButtonIndex, "A" },
                                            std::pair { previousButtonIndex, "B" },
                                            std::pair { previousButtonIndex, "A" } })
    {
        press (button);
        EXPECT_EQ (box().getText(), expected);
        EXPECT_EQ (currentPreset(), expected) << "the chosen preset is loaded";
    }
}

TEST_F (PresetButtons, deleteRemovesTheSelectedPreset)
{
    // Selects A first, as the delete button acts on the selected preset.
    press (nextButtonIndex);
    ASSERT_EQ (box().getText(), "A");

    press (deleteButtonIndex);

    EXPECT_FALSE (folder.getChildFile ("A.rcp").exists());
    EXPECT_TRUE (folder.getChildFile ("B.rcp").exists());
    EXPECT_EQ (box().getNumItems(), 1);
    // Nothing takes the place of the deleted preset: the current name becomes empty even though B
    // is still listed.
    EXPECT_EQ (currentPreset(), "");
}

TEST_F (PresetButtons, saveWritesThePresetChosenInTheDialogAndShowsIt)
{
    const auto file = folder.getChildFile ("C.rcp");
    // Must be in place before the press, since the save asks it for the file.
    processor.getPresetManager().setFileChooser (std::make_unique<SaveAs> (file));

    press (saveButtonIndex);

    EXPECT_TRUE (file.existsAsFile());
    // A, B and the new C.
    EXPECT_EQ (box().getNumItems(), 3);
    EXPECT_EQ (box().getText(), "C");
}

//==============================================================================
TEST_F (EditorInWindow, tubeDisplayFollowsHeatFromFirstToLastFrame)
{
    auto& tube = child (tubeIndex);

    // Heat runs from 1 to 2 over frames 0 to 128, so the frame is (heat - 1) * 128 and 1.5 gives
    // 64. The last pair goes back to 1 to show that the display also moves down.
    for (const auto& [heat, frame] : { std::pair { 1.0f, 0 }, std::pair { 1.5f, 64 }, std::pair { 2.0f, 128 }, std::pair { 1.0f, 0 } })
    {
        setParameter (ParameterIds::heat, heat);
        letAttachmentsCatchUp();

        // The tube is 141 by 142, the size of a frame, so its rendering can be compared pixel for
        // pixel.
        const auto expected = stripFrame (BinaryData::tube_glow_141x142_129_png, BinaryData::tube_glow_141x142_129_pngSize, 141, 142, frame);
        EXPECT_TRUE (showsFrame (render (tube), expected)) << "heat " << heat << " shows frame " << frame;
    }
}

//==============================================================================
// Writes what the window looks like, for a person to compare with the artwork:
// CORVALEN_SNAPSHOT_DIR=<folder> EditorTests --gtest_filter=EditorWindow.writesSnapshotsWhenAskedTo
TEST_F (EditorWindow, writesSnapshotsWhenAskedTo)
{
    const auto* folder = std::getenv ("CORVALEN_SNAPSHOT_DIR");

    if (folder == nullptr)
        GTEST_SKIP() << "set CORVALEN_SNAPSHOT_DIR to write the snapshots";

    auto editor = openEditor();

    for (const auto width : { 1100, 825 })
    {
        editor->setSize (width, width / 2);
        // Unlike a direct call to paint, this includes the child controls.
        const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto file = juce::File (folder).getChildFile ("editor-" + juce::String (width) + "x" + juce::String (width / 2) + ".png");
        // JUCE's FileOutputStream adds to the end of an existing file, so an old snapshot has to
        // go first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (snapshot, stream);
    }
}
