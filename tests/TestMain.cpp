#include "FileGuard.h"
#include "TestHome.h"
#include "editor/EditorSettingsFile.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    TestHome::useFreshHome();
    testing::InitGoogleTest (&argc, argv);

    // The window tests use and remove the all-users settings file, which lies
    // outside the test HOME: every user of the machine gets it back as it was.
    FileGuard editorSettings (EditorSettingsFile::allUsersFile().getFullPathName().toStdString());

    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();

    editorSettings.restore();
    juce::File (TestHome::path()).deleteRecursively();
    return result;
}
