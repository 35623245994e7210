#include "HostedPlugin.h"
#include "editor/EditorSettingsFile.h"
#include "editor/WidgetTestSupport.h"

#include <gtest/gtest.h>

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
