#include "editor/GuipluginAudioProcessorEditor.h"
#include "processor/GuipluginAudioProcessor.h"

#include <gtest/gtest.h>

TEST (EditorWindow, opensAtTheDesignSize)
{
    GuipluginAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 0);
    EXPECT_EQ (editor->getWidth(), 2 * editor->getHeight());
}
