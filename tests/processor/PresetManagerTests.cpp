/*
 * Runs the preset manager against real files in the user's documents folder, with its file dialogs
 * replaced by a script. The fixture clears the vendor folder around each test, and building a
 * processor then creates the preset folder and Default.rcp. Tests save or load through the manager
 * and compare three things: bytes on disk, the processor's saved state and the dialogs requested.
 * Failure cases shrink the file size limit or place folders, links, pipes and oversized files
 * where a preset should be, and expect files and state to stay as they were.
 */
#include "StreamBytes.h"

#include "processor/BoundedValueTreeReader.h"
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorPresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
/** Answers the manager's dialogs from a script and records what they were asked. */
struct DialogLog
{
    struct Request
    {
        juce::String title;
        juce::File initial;
        juce::String patterns;
    };

    // Kept apart so that a test can check both how often a dialog was asked for and which kind it
    // was.
    std::vector<Request> saves, opens;
    juce::File answer; // the empty file dismisses the dialog
};

// The manager owns the chooser, so it keeps just a reference to the log, which the test reads
// afterwards. The log must outlive the manager; as a fixture member it does, because the
// processors are locals of the tests.
class ScriptedChooser : public PresetFileChooser
{
public:
    explicit ScriptedChooser (DialogLog& l) : log (l) {}

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        log.saves.push_back ({ title, initial, patterns });
        return log.answer;
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        log.opens.push_back ({ title, initial, patterns });
        return log.answer;
    }

private:
    DialogLog& log;
};

// The result of the load is dropped, so a folder or an unreadable file gives an empty block. The
// snapshot relies on this, as it also lists folders.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// Parses the bytes on disk, so a test sees what was really written and not the tree still in
// memory.
juce::ValueTree treeIn (const juce::File& file)
{
    const auto block = contentOf (file);
    return BoundedValueTreeReader::read (block.getData(), block.getSize());
}

/** Everything in the preset folder, with each file's content. */
std::map<juce::String, juce::MemoryBlock> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    // Searches subfolders too, so a stray temporary file is found wherever it lies, and does not
    // follow links, which could lead out of the folder.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        files[f.getRelativePathFrom (folder)] = contentOf (f);
    return files;
}

/** Makes every write stop short at a file size, as a full disk does.
    Windows has no per-process file size limit: there the tests that need one are skipped.
*/
class ScopedFileSizeLimit
{
public:
#if JUCE_WINDOWS
    static constexpr bool available = false;
    explicit ScopedFileSizeLimit (size_t) {}
#else
    // A constant instead of a macro lets the tests skip at run time while their bodies still
    // compile on each platform.
    static constexpr bool available = true;

    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error instead, which is what the save has to handle.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limit = previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        EXPECT_EQ (setrlimit (RLIMIT_FSIZE, &limit), 0);
    }

    ~ScopedFileSizeLimit()
    {
        // The limit goes back before the handler. In the other order, a write in between could
        // still hit the low limit and end the process.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
#endif
};

/** Marks the preset as modified on every parameter value the tree receives, as the preset box does. */
struct ModificationMarker : juce::ValueTree::Listener
{
    // JUCE ties a listener to one ValueTree object and not to the data it shares, so the marker
    // keeps its own handle for as long as it listens.
    explicit ModificationMarker (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~ModificationMarker() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        // Parameter values sit in child nodes, so changes to the root are ignored. Setting the
        // flag below is itself a change to the root and does not get past this test.
        if (changed != tree && property == juce::Identifier ("value"))
            tree.setProperty ("Preset_Has_Been_Modified", true, nullptr);
    }

    juce::ValueTree tree;
};

class PresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = GuipluginAudioProcessor::getPresetFolder();
        vendorFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Veltrane");
        // Removes the folder two levels above the presets as well, so each test begins with
        // nothing there and the processor has to create the whole path.
        vendorFolder.deleteRecursively();
    }

    void TearDown() override { vendorFolder.deleteRecursively(); }

    // Installs a scripted chooser before handing out the manager, so a dialog is recorded instead
    // of shown. Code that goes to getPresetManager directly must pass a file that needs no dialog.
    ProcessorPresetManager& managerOf (GuipluginAudioProcessor& processor)
    {
        auto& manager = processor.getPresetManager();
        manager.setFileChooser (std::make_unique<ScriptedChooser> (dialogs));
        return manager;
    }

    // Serves as a fingerprint: two equal blocks mean equal parameter values and equal preset
    // properties.
    static juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Takes real units and converts them, because the parameter itself accepts 0 to 1. This is the
    // path of a host or control change, so the tree may receive the value only later.
    static void setValue (GuipluginAudioProcessor& processor, const char* id, float realValue)
    {
        auto* param = processor.getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (realValue));
    }

    static float valueOf (GuipluginAudioProcessor& processor, const char* id)
    {
        return processor.getValueTreeState().getRawParameterValue (id)->load();
    }

    juce::File folder, vendorFolder;
    DialogLog dialogs;
};
} // namespace

TEST_F (PresetManagerTest, firstConstructionCreatesTheFolderAndWritesTheFreshStateAsDefault)
{
    ASSERT_FALSE (vendorFolder.exists());
    GuipluginAudioProcessor processor;

    const auto defaultPreset = folder.getChildFile ("Default.rcp");
    ASSERT_TRUE (defaultPreset.existsAsFile());
    const auto separator = juce::File::getSeparatorString();
    EXPECT_EQ (folder.getFullPathName(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName() + separator + "Veltrane" + separator + "Presets" + separator + "Corvalen");

    // This second processor finds Default.rcp in place. Equal bytes show that the file holds just
    // what an untouched processor would save.
    GuipluginAudioProcessor fresh;
    EXPECT_EQ (contentOf (defaultPreset), stateOf (fresh));

    const auto tree = treeIn (defaultPreset);
    EXPECT_EQ (tree["Current_Selected_Preset"], juce::var ("Default"));
    EXPECT_EQ (tree["Preset_Has_Been_Modified"], juce::var (false));
    EXPECT_EQ (tree.getNumChildren(), 26);
    EXPECT_EQ (processor.getPresetManager().extension, ".rcp");
    EXPECT_EQ (processor.getPresetManager().presetDirectory, folder);
    // Default.rcp exists by now, yet the list is empty: constructing the manager does not scan the
    // folder.
    EXPECT_TRUE (processor.getPresetManager().presetFiles.isEmpty());
}

TEST_F (PresetManagerTest, existingDefaultIsNeverRewritten)
{
    ASSERT_TRUE (folder.createDirectory());
    const auto defaultPreset = folder.getChildFile ("Default.rcp");
    // The text is no preset, so either rewriting the file or taking a name from it would show in
    // the checks below.
    ASSERT_TRUE (defaultPreset.replaceWithText ("whatever was saved last"));

    GuipluginAudioProcessor processor;
    EXPECT_EQ (defaultPreset.loadFileAsString(), "whatever was saved last");
    EXPECT_EQ (processor.getValueTreeState().state["Current_Selected_Preset"], juce::var ("Default"));
}

TEST_F (PresetManagerTest, saveDialogSuggestsTheFirstFreeNewPresetName)
{
    struct Case { std::vector<const char*> present; const char* suggested; };
    // The rows build on each other: files made for one row stay for the next, so each row must
    // list at least the names before it.
    const Case cases[] {
        { {}, "New Preset.rcp" },
        { { "New Preset.rcp" }, "New Preset(2).rcp" },
        { { "New Preset.rcp", "New Preset(2).rcp" }, "New Preset(3).rcp" },
    };

    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);

    for (const auto& c : cases)
    {
        for (auto* name : c.present)
            folder.getChildFile (name).replaceWithText ("x");

        dialogs.saves.clear();
        // The scripted answer is the empty file, so this save is dismissed and writes nothing. The
        // suggested name is therefore still free when the next row starts.
        manager.savePreset ({});
        ASSERT_EQ (dialogs.saves.size(), 1u);
        EXPECT_EQ (dialogs.saves[0].title, "Choose output file location...");
        EXPECT_EQ (dialogs.saves[0].initial, folder.getChildFile (c.suggested));
        EXPECT_EQ (dialogs.saves[0].patterns, "*.rcp");
    }
}

TEST_F (PresetManagerTest, dismissedSaveDialogChangesNothing)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    // A copy of the handle, not of the data: setting properties on it changes the processor's live
    // tree.
    auto state = processor.getValueTreeState().state;
    state.setProperty ("Current_Selected_Preset", "Mine", nullptr);
    state.setProperty ("Preset_Has_Been_Modified", true, nullptr);
    folder.getChildFile ("New Preset.rcp").replaceWithText ("kept");
    const auto filesBefore = snapshot (folder);
    const auto stateBefore = stateOf (processor);

    // Both forms of the call, with and without a listener to exclude, must ask for a file and
    // accept the dismissal.
    manager.savePreset ({});
    manager.savePreset (nullptr, {});

    EXPECT_EQ (dialogs.saves.size(), 2u);
    EXPECT_EQ (snapshot (folder), filesBefore);
    EXPECT_EQ (stateOf (processor), stateBefore);
}

TEST_F (PresetManagerTest, savedPresetRecordsItsNameAndIsUnmodified)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    setValue (processor, ParameterIds::heat, 1.7f);
    processor.getValueTreeState().state.setProperty ("Preset_Has_Been_Modified", true, nullptr);

    dialogs.answer = folder.getChildFile ("My Tone.rcp");
    manager.savePreset ({});

    const auto tree = treeIn (dialogs.answer);
    EXPECT_EQ (tree["Current_Selected_Preset"], juce::var ("My Tone"));
    EXPECT_EQ (tree["Preset_Has_Been_Modified"], juce::var (false));
    // The state is taken after the save, so equality also shows that the live name and flag match
    // those in the file.
    EXPECT_EQ (contentOf (dialogs.answer), stateOf (processor));
    EXPECT_EQ (processor.getValueTreeState().state["Current_Selected_Preset"], juce::var ("My Tone"));

    // A file given directly opens no dialog.
    const auto other = folder.getChildFile ("Sub/Other.rcp");
    // The folder has to exist first, because a save into a missing folder fails, as the last test
    // of this group relies on.
    other.getParentDirectory().createDirectory();
    manager.savePreset (other);
    EXPECT_EQ (dialogs.saves.size(), 1u);
    EXPECT_EQ (treeIn (other)["Current_Selected_Preset"], juce::var ("Other"));
}

TEST_F (PresetManagerTest, savingOverAPresetReplacesIt)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    const auto target = folder.getChildFile ("Old.rcp");
    // Starts from a long run of zeros: if the save wrote over just the beginning, the old tail
    // would remain and the comparison below would fail.
    target.replaceWithData (juce::MemoryBlock (50000, true).getData(), 50000);

    manager.savePreset (target);
    EXPECT_EQ (contentOf (target), stateOf (processor));
    EXPECT_EQ (snapshot (folder).size(), 2u) << "Default.rcp and Old.rcp, no left-over";
}

TEST_F (PresetManagerTest, failedSaveLeavesThePresetItWouldReplaceWhole)
{
    if (! ScopedFileSizeLimit::available)
        GTEST_SKIP() << "no file size limit on this platform";

    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    const auto target = folder.getChildFile ("Keep.rcp");
    manager.savePreset (target);
    const auto before = contentOf (target);
    // Makes sure the 100-byte limit below really cuts the write short; a preset smaller than that
    // would save without error.
    ASSERT_GT (before.getSize(), 200u);

    // Changes the content that the second save would write. Without this, a save that went through
    // would leave the same bytes and the test could not tell the difference.
    setValue (processor, ParameterIds::lowFreq, 77.0f);
    {
        // The inner block lifts the limit before the checks, since it applies to each file the
        // process writes and not just to the preset.
        const ScopedFileSizeLimit limit (100);
        manager.savePreset (target);
    }

    EXPECT_EQ (contentOf (target), before);
    EXPECT_EQ (snapshot (folder).size(), 2u) << "no left-over temporary file";
}

TEST_F (PresetManagerTest, failedSaveKeepsThePresetNameAndModifiedFlagItFound)
{
    if (! ScopedFileSizeLimit::available)
        GTEST_SKIP() << "no file size limit on this platform";

    // After a failed save over an existing file, the name and flag of a clean
    // save would make the preset box read that old file back over the edits.
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    const auto target = folder.getChildFile ("Keep.rcp");
    manager.savePreset (target);

    auto& tree = processor.getValueTreeState().state;
    // "Working" differs from the file's own name, "Keep", so the checks can tell a property that
    // was put back from one set by the save.
    tree.setProperty (manager.currentPresetId, "Working", nullptr);
    tree.setProperty (manager.presetModifiedId, true, nullptr);

    {
        const ScopedFileSizeLimit limit (100);
        manager.savePreset (target);
    }

    EXPECT_EQ (tree.getProperty (manager.currentPresetId).toString(), "Working");
    EXPECT_TRUE ((bool) tree.getProperty (manager.presetModifiedId));

    // A save that works afterwards still sets both.
    manager.savePreset (target);
    EXPECT_EQ (tree.getProperty (manager.currentPresetId).toString(), "Keep");
    EXPECT_FALSE ((bool) tree.getProperty (manager.presetModifiedId));
}

TEST_F (PresetManagerTest, savedPresetHoldsCurrentValuesAndStaysUnmodified)
{
    // The parameter changes just before the save, with no message loop between:
    // its value must be in the file, and copying it into the tree (which marks
    // the preset as modified) must not override the freshly saved flag.
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    ModificationMarker marker (processor.getValueTreeState().state);

    // The new value can reach the tree as late as the save itself, where the marker answers by
    // setting the flag to true. The save has to clear the flag after that, both in the file and in
    // memory.
    setValue (processor, ParameterIds::midGain, -4.5f);
    const auto target = folder.getChildFile ("Fresh.rcp");
    manager.savePreset (target);

    const auto tree = treeIn (target);
    EXPECT_EQ (tree["Preset_Has_Been_Modified"], juce::var (false));
    EXPECT_EQ (processor.getValueTreeState().state["Preset_Has_Been_Modified"], juce::var (false));
    EXPECT_FLOAT_EQ ((float) tree.getChildWithProperty ("id", ParameterIds::midGain)["value"], -4.5f);
}

TEST_F (PresetManagerTest, excludedListenerDoesNotHearTheSave)
{
    struct PropertyLog : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { heard.add (id.toString()); }
        juce::StringArray heard;
    };

    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    auto state = processor.getValueTreeState().state;
    PropertyLog excluded, other;
    state.addListener (&excluded);
    state.addListener (&other);

    manager.savePreset (&excluded, folder.getChildFile ("A.rcp"));
    manager.savePreset (folder.getChildFile ("B.rcp"));

    state.removeListener (&excluded);
    state.removeListener (&other);

    // The save of A reaches only the other listener and the save of B reaches both, hence one
    // entry against two. The modified flag is missing from both lists because it was already
    // false, and JUCE does not report setting an equal value.
    EXPECT_EQ (excluded.heard, juce::StringArray ({ "Current_Selected_Preset" }));
    EXPECT_EQ (other.heard, juce::StringArray ({ "Current_Selected_Preset", "Current_Selected_Preset" }));
}

TEST_F (PresetManagerTest, loadingAPresetRestoresItsValuesAndProperties)
{
    GuipluginAudioProcessor first;
    auto& firstManager = managerOf (first);
    setValue (first, ParameterIds::airGain, 6.5f);
    setValue (first, ParameterIds::oversampling, 2.0f);
    const auto preset = folder.getChildFile ("Bright.rcp");
    firstManager.savePreset (preset);

    GuipluginAudioProcessor second;
    auto& manager = managerOf (second);
    // Set so that the check for false below can pass only if the flag from the file replaces it.
    second.getValueTreeState().state.setProperty ("Preset_Has_Been_Modified", true, nullptr);
    manager.loadPreset (preset);

    EXPECT_TRUE (dialogs.opens.empty());
    EXPECT_EQ (valueOf (second, ParameterIds::airGain), 6.5f);
    EXPECT_EQ (valueOf (second, ParameterIds::oversampling), 2.0f);
    EXPECT_EQ (second.getValueTreeState().state["Current_Selected_Preset"], juce::var ("Bright"));
    EXPECT_EQ (second.getValueTreeState().state["Preset_Has_Been_Modified"], juce::var (false));
}

TEST_F (PresetManagerTest, loadingWhatIsNoPresetChangesNothing)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    // Moved off its default, so that falling back to default values would count as a change too.
    setValue (processor, ParameterIds::lowQ, 1.5f);
    const auto before = stateOf (processor);

    const auto empty = folder.getChildFile ("Empty.rcp");
    empty.create();
    const auto subFolder = folder.getChildFile ("Folder.rcp");
    subFolder.createDirectory();
    const auto junk = folder.getChildFile ("Junk.rcp");
    // The length is passed explicitly because the data starts with a zero byte, where a C string
    // would end.
    junk.replaceWithData ("\0abc", 4);

    for (const auto& file : { empty, subFolder, junk })
    {
        manager.loadPreset (file);
        EXPECT_EQ (stateOf (processor), before) << file.getFileName();
    }

    EXPECT_TRUE (dialogs.opens.empty()) << "existing files and folders open no dialog";
}

TEST_F (PresetManagerTest, loadingAMissingPresetAsksForOneInThePresetFolder)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);
    setValue (processor, ParameterIds::lowQ, 1.5f);
    const auto before = stateOf (processor);

    // The answer is still the empty file, so the dialog is dismissed and the state must stay as it
    // is. The dialog opens at the folder itself and not at the missing file.
    manager.loadPreset (folder.getChildFile ("Gone.rcp"));
    ASSERT_EQ (dialogs.opens.size(), 1u);
    EXPECT_EQ (dialogs.opens[0].title, "Choose preset...");
    EXPECT_EQ (dialogs.opens[0].initial, folder);
    EXPECT_EQ (dialogs.opens[0].patterns, "*.rcp");
    EXPECT_EQ (stateOf (processor), before);

    // A file chosen in the dialog is loaded.
    dialogs.answer = folder.getChildFile ("Default.rcp");
    // With no file given the dialog opens as well. Loading Default.rcp is visible because it takes
    // the value from 1.5 back to 0.2.
    manager.loadPreset ({});
    EXPECT_EQ (dialogs.opens.size(), 2u);
    EXPECT_FLOAT_EQ (valueOf (processor, ParameterIds::lowQ), 0.2f);
}

TEST_F (PresetManagerTest, loadingByIndexUsesThePresetListOrTheDialog)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);

    // A second processor writes the preset, so the one under test still has 1000 Hz and the load
    // at index 1 shows as 4000.
    GuipluginAudioProcessor other;
    setValue (other, ParameterIds::highFreq, 4000.0f);
    other.getPresetManager().savePreset (folder.getChildFile ("High.rcp"));
    manager.presetFiles = { folder.getChildFile ("Default.rcp"), folder.getChildFile ("High.rcp") };

    // An index of -1 counts as no selection: nothing is loaded and no dialog opens. The indices 2,
    // one past the list, and -2 are treated as a missing file and ask for one.
    manager.loadPresetAtIndex (-1, nullptr);
    EXPECT_TRUE (dialogs.opens.empty());
    EXPECT_EQ (valueOf (processor, ParameterIds::highFreq), 1000.0f);

    manager.loadPresetAtIndex (1, nullptr);
    EXPECT_TRUE (dialogs.opens.empty());
    EXPECT_EQ (valueOf (processor, ParameterIds::highFreq), 4000.0f);

    for (auto index : { 2, -2 })
    {
        dialogs.opens.clear();
        manager.loadPresetAtIndex (index, nullptr);
        EXPECT_EQ (dialogs.opens.size(), 1u) << index;
    }
}

namespace
{
/** The folder's entries with what each is, without opening anything that is not a regular file. */
std::map<juce::String, juce::String> listing (const juce::File& folder)
{
    std::map<juce::String, juce::String> entries;

    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        auto& entry = entries[f.getRelativePathFrom (folder)];

        // Links have to be tested first, because the folder test follows a link to its target.
        // Size and modification time stand in for the content, as reading a pipe or an endless
        // device would never finish.
        if (f.isSymbolicLink())
            entry = "link to " + f.getLinkedTarget().getFullPathName();
        else if (f.isDirectory())
            entry = "folder";
        else
            entry = juce::String (f.getSize()) + " bytes, modified " + juce::String (f.getLastModificationTime().toMilliseconds());
    }

    return entries;
}

/** Opens the pipe for writing if the operation is still running after two
    seconds, so that a reader blocked on it fails the test instead of hanging it.
    Windows has no named pipes in the file system and no device links: the cases
    that need them are left out there, so the watchdog does nothing.
*/
#if JUCE_WINDOWS
class PipeWatchdog
{
public:
    explicit PipeWatchdog (const juce::File&) {}
};
#else
class PipeWatchdog
{
public:
    explicit PipeWatchdog (const juce::File& file)
        : path (file.getFullPathName().toStdString())
        , thread ([this]
                  { unblockIfStillWaiting(); })
    {
    }

    ~PipeWatchdog()
    {
        // Wakes the thread at once, so a fast case does not wait out the two seconds. The join is
        // required: destroying a thread that can still be joined ends the program.
        done.signal();
        thread.join();
    }

private:
    void unblockIfStillWaiting()
    {
        if (done.wait (2000))
            return;

        // With O_NONBLOCK the open fails at once if nobody reads the pipe, so the watchdog itself
        // cannot hang. If a reader is waiting, the open releases it and the close then gives it
        // the end of the file. A regular file is not truncated by this.
        if (const auto fd = ::open (path.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
            ::close (fd);
    }

    std::string path;
    juce::WaitableEvent done;
    // Declared last because members are built in this order: the thread starts in the constructor
    // and uses the path and the event straight away.
    std::thread thread;
};
#endif

// Building a processor is a use of its own, because the constructor looks for Default.rcp and
// writes it when it is missing.
enum class PresetUse
{
    save,
    load,
    construct
};

/** A path in the preset folder that no preset can be read from or written to. */
struct HostilePresetFile
{
    const char* description;
    PresetUse use;
    // A function and not a finished path, since the table is built before any test runs and the
    // folder is emptied again for each case.
    std::function<juce::File (const juce::File& folder)> make;
};

// Empty and filled folders are separate cases because a plain delete removes an empty folder but
// fails on one with content.
juce::File makeFolder (const juce::File& folder, const char* name, bool withContent)
{
    const auto f = folder.getChildFile (name);
    EXPECT_TRUE (f.createDirectory());

    if (withContent)
    {
        EXPECT_TRUE (f.getChildFile ("inside.txt").replaceWithText ("kept"));
    }

    return f;
}

/** A preset that would change the parameters, padded with zero bytes to the size given. */
juce::File makePaddedPreset (const juce::File& folder, juce::int64 size)
{
    GuipluginAudioProcessor other;
    auto* lowQ = other.getValueTreeState().getParameter (ParameterIds::lowQ);
    lowQ->setValueNotifyingHost (lowQ->convertTo0to1 (1.5f));
    juce::MemoryBlock bytes;
    other.getStateInformation (bytes);
    // The zeros follow a complete tree, so the preset stays readable and its size is the only
    // thing wrong with it. The size must not be smaller than the saved state, or this would cut
    // the tree off.
    bytes.setSize ((size_t) size, true);

    const auto f = folder.getChildFile ("Padded.rcp");
    EXPECT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));
    return f;
}

const HostilePresetFile hostilePresetFiles[] {
    { "save onto an empty folder", PresetUse::save, [] (const juce::File& folder)
      { return makeFolder (folder, "Empty.rcp", false); } },
    { "save onto a folder with content", PresetUse::save, [] (const juce::File& folder)
      { return makeFolder (folder, "Full.rcp", true); } },
    { "Default.rcp is a folder with content", PresetUse::construct, [] (const juce::File& folder)
      { return makeFolder (folder, "Default.rcp", true); } },
#if ! JUCE_WINDOWS
    { "load a link to an endless device", PresetUse::load, [] (const juce::File& folder)
      {
          const auto f = folder.getChildFile ("Zero.rcp");
          EXPECT_TRUE (juce::File ("/dev/zero").createSymbolicLink (f, false));
          return f;
      } },
    { "load a named pipe", PresetUse::load, [] (const juce::File& folder)
      {
          const auto f = folder.getChildFile ("Pipe.rcp");
          EXPECT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0);
          return f;
      } },
#endif
    { "load a file over the size bound", PresetUse::load, [] (const juce::File& folder)
      { return makePaddedPreset (folder, ProcessorPresetManager::maxPresetFileSize + 1); } },
};
} // namespace

TEST_F (PresetManagerTest, hostilePresetPathsReturnAtOnceAndChangeNothing)
{
    for (const auto& c : hostilePresetFiles)
    {
        SCOPED_TRACE (c.description);
        vendorFolder.deleteRecursively();
        // Made by hand, because in the construct case the folder named Default.rcp has to be in
        // place before there is a processor.
        ASSERT_TRUE (folder.createDirectory());

        std::unique_ptr<GuipluginAudioProcessor> processor;
        juce::MemoryBlock stateBefore;

        if (c.use != PresetUse::construct)
        {
            processor = std::make_unique<GuipluginAudioProcessor>();
            // 0.7 is neither the default of 0.2 nor the 1.5 in the padded preset, so both a reset
            // and an unwanted load would show.
            setValue (*processor, ParameterIds::lowQ, 0.7f);
            stateBefore = stateOf (*processor);
        }

        // Made before the listing, so the hostile entry itself is part of what must not change.
        const auto file = c.make (folder);
        const auto filesBefore = listing (folder);
        const PipeWatchdog watchdog (file);
        const auto start = std::chrono::steady_clock::now();

        switch (c.use)
        {
            case PresetUse::save:
                managerOf (*processor).savePreset (file);
                break;
            case PresetUse::load:
                managerOf (*processor).loadPreset (file);
                break;
            case PresetUse::construct:
                processor = std::make_unique<GuipluginAudioProcessor>();
                break;
        }

        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        // Far below the watchdog's two seconds, so a load that blocked and had to be released
        // still fails here.
        EXPECT_LT (elapsed.count(), 250.0) << "milliseconds";
        EXPECT_EQ (listing (folder), filesBefore);
        EXPECT_TRUE (dialogs.opens.empty() && dialogs.saves.empty());

        if (c.use != PresetUse::construct)
        {
            EXPECT_EQ (stateOf (*processor), stateBefore);
        }
    }
}

TEST_F (PresetManagerTest, aPresetAtTheSizeBoundStillLoads)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);

    // Exactly at the bound, one byte less than the file refused above: the limit itself is still
    // allowed.
    manager.loadPreset (makePaddedPreset (folder, ProcessorPresetManager::maxPresetFileSize));
    EXPECT_FLOAT_EQ (valueOf (processor, ParameterIds::lowQ), 1.5f);
}

TEST_F (PresetManagerTest, savesUnderEveryFileNameTheFileSystemTakes)
{
    // The longest file name a folder can hold is 255 bytes.
    const juce::String names[] {
        // With the extension these come to 250, 255 and 255 bytes. The last has just 130
        // characters, 125 of them two bytes long, so counting characters would misjudge it. None
        // leaves much room for a temporary name made by adding to the target's.
        juce::String::repeatedString ("n", 246) + ".rcp",
        juce::String::repeatedString ("n", 251) + ".rcp",
        juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa4"), 125) + "n.rcp",
    };

    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);

    for (const auto& name : names)
    {
        const auto target = folder.getChildFile (name);
        ASSERT_LE (name.getNumBytesAsUTF8(), 255u);

        manager.savePreset (target);
        EXPECT_EQ (contentOf (target), stateOf (processor)) << name.getNumBytesAsUTF8() << " bytes";
        EXPECT_EQ (processor.getValueTreeState().state["Current_Selected_Preset"], juce::var (target.getFileNameWithoutExtension()));
    }

    EXPECT_EQ (snapshot (folder).size(), 4u) << "Default.rcp and the three, no left-over";
}

TEST_F (PresetManagerTest, failedSavePutsBackOnlyThePresetPropertiesThatWereThere)
{
    GuipluginAudioProcessor processor;
    auto& manager = managerOf (processor);

    // A restored state without the two properties, then a save that cannot be written.
    auto tree = processor.getValueTreeState().copyState();
    // Clears the root only; the parameter nodes below it keep their values.
    tree.removeAllProperties (nullptr);
    juce::MemoryOutputStream bytes;
    tree.writeToStream (bytes);
    processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());
    const auto before = stateOf (processor);

    // The parent folder does not exist, so the write fails without a file size limit and the test
    // can run on Windows too.
    manager.savePreset (folder.getChildFile ("Missing folder/New.rcp"));

    const auto& state = processor.getValueTreeState().state;
    // Asks whether the property exists and not what it holds: putting back an empty value would
    // still add a property that was not there, and the saved bytes would differ.
    EXPECT_FALSE (state.hasProperty (manager.currentPresetId));
    EXPECT_FALSE (state.hasProperty (manager.presetModifiedId));
    EXPECT_EQ (stateOf (processor), before);
}
