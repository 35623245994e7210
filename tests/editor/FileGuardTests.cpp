/*
 * Checks that FileGuard returns a file to the state it was found in, both when the guard is
 * destroyed and when a signal ends the process. Each test prepares a scratch file, makes a guard,
 * changes the file while the guard lives and then reads the disk. The signal cases run the guard
 * in a death test, so it dies with a child process and the parent sees what was left.
 */
#include "FileGuard.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
/** A scratch folder for a file the guard keeps: folder/sub/kept.settings. */
class KeptFile : public ::testing::Test
{
protected:
    void TearDown() override { root.deleteRecursively(); }

    // Each path is built from the one before, so the order of declaration matters. Nothing is
    // created on disk yet; a test that needs the folder makes it.
    juce::File root { juce::File::createTempFile ("guard") };
    juce::File folder { root.getChildFile ("sub") };
    juce::File file { folder.getChildFile ("kept.settings") };

    std::string path() const { return file.getFullPathName().toStdString(); }

    void write (const juce::String& text) const
    {
        folder.createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }
};
} // namespace

TEST_F (KeptFile, getsItsBytesBackWhenTheGuardGoesWhateverTheTestsDidToIt)
{
    // The bytes 0x01 and 0xff would expose a guard that passes the content through text.
    const juce::MemoryBlock original ("<?xml ?>\n\x01\xff binary too", 21);
    folder.createDirectory();
    ASSERT_TRUE (file.replaceWithData (original.getData(), original.getSize()));
    const auto keptPermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    std::filesystem::permissions (path(), keptPermissions);

    // Overwritten, deleted, and deleted with its folder. Each pass starts from what the guard
    // restored in the pass before, so a poor restore also spoils the next one.
    for (const auto& change : { std::function<void()> ([this]
                                                       { write ("changed"); }),
                                std::function<void()> ([this]
                                                       { file.deleteFile(); }),
                                std::function<void()> ([this]
                                                       { folder.deleteRecursively(); }) })
    {
        {
            FileGuard guard (path());
            change();
        }

        juce::MemoryBlock now;
        ASSERT_TRUE (file.loadFileAsData (now));
        EXPECT_EQ (now, original);
#if ! JUCE_WINDOWS // Windows keeps no permission bits beyond read-only
        EXPECT_EQ (std::filesystem::status (path()).permissions(), keptPermissions) << "keeps its permissions";
#endif
    }
}

TEST_F (KeptFile, isRemovedAgainWhenItWasAbsentWithTheFolderTheTestsCreated)
{
    // Makes the root exist before the guard, so that just the "sub" folder is new and has to go
    // again.
    root.createDirectory();
    {
        FileGuard guard (path());
        write ("made by a test");
    }
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (root.exists());

    write ("in a folder that was there");
    // Leaves the folder in place but empty: the file is absent again, its folder is not.
    file.deleteFile();
    {
        FileGuard guard (path());
        write ("made by a test");
    }
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (folder.exists()) << "a folder that was there stays";
}

TEST_F (KeptFile, isPutBackWhenATestKillsTheProcess)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "on Windows the guard puts the file back at a normal exit only";
#endif
    for (const auto signal : { SIGABRT, SIGSEGV, SIGTERM, SIGINT })
    {
        write ("as found");
        // The statement runs in a child process. The scope never closes normally there, so the
        // restore cannot come from the guard's destructor.
        EXPECT_DEATH (
            {
                FileGuard guard (path());
                write ("changed by a test");
                std::raise (signal);
            },
            "")
            << "signal " << signal;

        EXPECT_EQ (file.loadFileAsString(), "as found") << "signal " << signal;

        // The second half needs an absent file, which the guard must bring back by removing the
        // one made under it.
        file.deleteFile();
        EXPECT_DEATH (
            {
                FileGuard guard (path());
                write ("made by a test");
                std::raise (signal);
            },
            "");
        EXPECT_FALSE (file.exists()) << "signal " << signal;
    }
}
