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

/** The all-users file, in which the editor keeps its size whenever it may
    write there (always as root). It lies outside the test HOME; the test main
    puts it back as it found it.
*/
inline juce::File allUsersFile()
{
    return options().getDefaultFile();
}

/** Removes the per-user and the all-users file. */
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
