#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The editor's settings file, as the tests find and reset it.
namespace EditorSettingsFile
{
/** The options the editor opens its settings with. */
inline juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Corvalen";
    o.filenameSuffix = "settings";
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = true;
    return o;
}

/** Removes the per-user and the all-users file. The editor keeps its size in
    the all-users file whenever it may write there (always as root), which lies
    outside the test HOME.
*/
inline void remove()
{
    for (const auto common : { false, true })
    {
        auto o = options();
        o.commonToAllUsers = common;
        o.getDefaultFile().deleteFile();
    }
}
} // namespace EditorSettingsFile
