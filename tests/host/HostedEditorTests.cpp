#include "HostedPlugin.h"
#include "editor/EditorSettingsFile.h"
#include "editor/WidgetTestSupport.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace WidgetTestSupport;

namespace
{
/** Opens the hosted plug-in's editor in a window as a DAW does, and closes it
    again; returns the editor's size before and after it was shown.
*/
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> openAndCloseEditor (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return {};

    const auto proposed = editor->getLocalBounds();
    juce::Rectangle<int> shown;
    {
        DesktopWindow window (editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        pump (300);

        EXPECT_TRUE (editor->isShowing());
        shown = editor->getLocalBounds();

        window.removeChildComponent (editor.get());
        editor = nullptr;
        pump (100);
    }

    EXPECT_EQ (plugin.getActiveEditor(), nullptr);
    return { proposed, shown };
}
} // namespace

TEST (HostedCorvalen, opensItsEditorAtThreeQuartersSizeAndKeepsItOverReopening)
{
    EditorSettingsFile::remove();

    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    const auto [proposed, shown] = openAndCloseEditor (*plugin);
    EXPECT_EQ (proposed, juce::Rectangle<int> (825, 412)) << "the plug-in's own first size";

    // 825 x 412 is not quite 2:1; a host that checks the view's size constraint
    // (as VST3 asks of a resizable view) gets the editor's 2:1 constrainer's answer.
    EXPECT_EQ (shown, juce::Rectangle<int> (824, 412));

    const auto [reproposed, reshown] = openAndCloseEditor (*plugin);
    EXPECT_EQ (reproposed, shown) << "reopens at the size it was shown at";
    EXPECT_EQ (reshown, shown);

    plugin = nullptr;
    EditorSettingsFile::remove();
}

TEST (HostedCorvalen, reopensItsEditorAtTheSizeTheHostLeftItAt)
{
    EditorSettingsFile::remove();

    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    // Sizes that used to come back narrower (900 as 898, 1306 as 1304) and the limits.
    for (const auto width : { 550, 701, 900, 1306, 1501, 1650 })
    {
        juce::Rectangle<int> left;
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            DesktopWindow window (editor->getWidth(), editor->getHeight());
            window.addAndMakeVisible (*editor);
            editor->setSize (width, width / 2);
            pump (200);
            left = editor->getLocalBounds();
            window.removeChildComponent (editor.get());
            editor = nullptr;
            pump (50);
        }
        EXPECT_NEAR (left.getWidth(), width, 1) << "an odd width may go to the even one next to it, at 2:1";

        for (int reopening = 0; reopening < 3; ++reopening)
        {
            const auto [proposed, shown] = openAndCloseEditor (*plugin);
            EXPECT_EQ (proposed, left) << "reopening " << reopening << " after " << left.toString();
            EXPECT_EQ (shown, left) << "reopening " << reopening << " after " << left.toString();
        }
    }

    plugin = nullptr;
    EditorSettingsFile::remove();
}

// Screenshots of the hosted editor in a decorated window, for looking at by eye:
// run under a virtual display with a window manager and ImageMagick's import,
//   CORVALEN_SCREENSHOT_DIR=<folder> HostTests --gtest_filter=HostedCorvalen.writesScreenshotsWhenAskedTo
// It writes <folder>/window-<width>-os-<factor>.png of the whole screen and
// prints where on the screen the editor is.
TEST (HostedCorvalen, writesScreenshotsWhenAskedTo)
{
    const auto* folder = std::getenv ("CORVALEN_SCREENSHOT_DIR");

    if (folder == nullptr)
        GTEST_SKIP() << "set CORVALEN_SCREENSHOT_DIR to write the screenshots";

    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    auto* oversampling = HostedPlugin::findParameter (*plugin, "os");
    ASSERT_NE (oversampling, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    juce::DocumentWindow window ("Corvalen", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (40, 60);
    window.setVisible (true);
    pump (500);

    const char* factors[] { "off", "2x", "4x", "8x" };

    for (const auto width : { 550, 825, 1100, 1650 })
    {
        editor->setSize (width, width / 2);
        pump (300);
        std::cout << "editor at " << editor->getScreenBounds().toString() << std::endl;

        for (int i = 0; i < 4; ++i)
        {
            oversampling->setValueNotifyingHost ((float) i / 3.0f);
            pump (400);

            const auto file = juce::File (folder).getChildFile ("window-" + juce::String (width) + "-os-" + factors[i] + ".png");
            juce::ChildProcess import;
            ASSERT_TRUE (import.start (juce::StringArray { "import", "-window", "root", file.getFullPathName() }));
            import.waitForProcessToFinish (20000);
        }
    }

    window.clearContentComponent();
    editor = nullptr;
    plugin = nullptr;
    EditorSettingsFile::remove();
}
