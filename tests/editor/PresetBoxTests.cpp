#include "EditorSettingsFile.h"
#include "WidgetTestSupport.h"

#include "editor/PresetBox.h"
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"
#include "processor/PresetFileChooser.h"
#include "processor/ProcessorPresetManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#if JUCE_WINDOWS
#define NOMINMAX
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace
{
/** Answers the manager's dialogs with a set file and counts what was asked. */
struct Dialogs
{
    juce::File answer; // the empty file dismisses the dialog
    // The dialog titles in the order of the calls; empty means that no dialog was opened.
    juce::StringArray asked;
    juce::File lastInitial;
};

class AnsweringChooser : public PresetFileChooser
{
public:
    // Keeps a reference, so a test can still change the answer and read the record after the
    // manager has taken over the chooser.
    explicit AnsweringChooser (Dialogs& d)
        : dialogs (d)
    {
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String&) override
    {
        return answer (title, initial);
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String&) override
    {
        return answer (title, initial);
    }

private:
    // Saving and opening share one answer and one record; the title tells them apart.
    juce::File answer (const juce::String& title, const juce::File& initial)
    {
        dialogs.asked.add (title);
        dialogs.lastInitial = initial;
        return dialogs.answer;
    }

    Dialogs& dialogs;
};

/** "Pads[x=1] A=2": items with their ids, sub-menus with their contents; "!" marks a disabled entry. */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level, so sub-menus are entered by recursion. An empty, disabled
    // sub-menu "Empty" before an item "a" gives "Empty[]! a=1".
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        auto part = item.subMenu != nullptr ? item.text + "[" + describe (*item.subMenu) + "]"
                                            : item.text + "=" + juce::String (item.itemID);
        parts.add (part + (item.isEnabled ? "" : "!"));
    }

    return parts.joinIntoString (" ");
}

/** Runs the message loop, which delivers the box's change notifications and the parameter tree's timer. */
void deliverMessages (int milliseconds = 50)
{
    // Keeps running for the given time even when no message is waiting. The default suits posted
    // notifications; tests that want the timer to fire pass more, such as 600.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// An unknown id gives an invalid tree, whose properties read as void.
juce::ValueTree parameterNode (const juce::ValueTree& state, const char* id)
{
    return state.getChildWithProperty ("id", juce::String (id));
}

/** Every test starts with its own processor and an empty preset folder. */
class PresetBoxTest : public testing::Test
{
protected:
    // The members, processor included, exist before the folder is emptied here. The box does not:
    // a test fills the folder first and then calls openBox().
    PresetBoxTest()
    {
        // This is the folder the processor itself uses. Whatever it holds is deleted before and
        // after each test.
        folder.deleteRecursively();
        folder.createDirectory();
        elsewhere.deleteRecursively();
        manager().setFileChooser (std::make_unique<AnsweringChooser> (dialogs));
    }

    ~PresetBoxTest() override
    {
        // The box works on the processor's manager and the listed files, so it goes before either
        // of them does.
        box.reset();
        // deleteRecursively() does not follow links by default, so a link back to an enclosing
        // folder is removed as a link and not entered.
        folder.deleteRecursively();
        elsewhere.deleteRecursively();
    }

    ProcessorPresetManager& manager() { return processor.getPresetManager(); }
    // Gives the tree in place at the time of the call. A host restore puts another one there, so
    // tests call this again instead of keeping the result.
    juce::ValueTree& state() { return processor.getValueTreeState().state; }

    juce::String currentName() { return state()["Current_Selected_Preset"].toString(); }
    // A missing property reads as false, so tests about its absence ask hasProperty() instead.
    bool modified() { return state()["Preset_Has_Been_Modified"]; }

    void setCurrent (const juce::String& name, bool isModified)
    {
        // The name has to come before the flag: while a box is open, a new name clears the mark
        // and would undo a flag set earlier.
        state().setProperty ("Current_Selected_Preset", name, nullptr);
        state().setProperty ("Preset_Has_Been_Modified", isModified, nullptr);
    }

    /** The state with lowFreq at the given value, named and flagged as given. */
    juce::ValueTree stateWith (float lowFreq, const juce::String& name, bool isModified)
    {
        // copyState() first brings pending parameter values into the tree and then returns a deep
        // copy, so the changes below do not touch the live state.
        auto tree = processor.getValueTreeState().copyState();
        tree.setProperty ("Current_Selected_Preset", name, nullptr);
        tree.setProperty ("Preset_Has_Been_Modified", isModified, nullptr);
        parameterNode (tree, ParameterIds::lowFreq).setProperty ("value", lowFreq, nullptr);
        return tree;
    }

    /** A preset file as the manager writes them; lowFreq tells the presets apart once loaded. */
    juce::File writePreset (const juce::String& relativePath, float lowFreq)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        juce::MemoryOutputStream bytes;
        // The stored name is the file name without extension. Parameters other than lowFreq keep
        // their values of the moment, which is where the midFreq of 100 comes from that tests find
        // after a load.
        stateWith (lowFreq, file.getFileNameWithoutExtension(), false).writeToStream (bytes);
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getDataSize()));
        return file;
    }

    void restoreAsHost (const juce::ValueTree& tree)
    {
        // The bytes are a plain written tree, the same form in which writePreset() stores a
        // preset.
        juce::MemoryOutputStream bytes;
        tree.writeToStream (bytes);
        processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());
    }

    /** Moves a parameter as a knob would; flush() then brings it into the state tree at once. */
    void setParameter (const char* id, float value)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        // Hosts and parameters exchange values from 0 to 1, hence the conversion from the real
        // unit. The id must exist, since the pointer is used unchecked.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // The returned copy is dropped; what counts is that copyState() writes changed parameters into
    // the tree, which otherwise waits for the timer.
    void flush() { processor.getValueTreeState().copyState(); }

    /** Loads the first preset, then edits it: the box shows "*". */
    void loadTheFirstAndEditIt()
    {
        // Needs an open box with at least one preset. A failing ASSERT below leaves only this
        // helper, not the test that called it.
        choose (0);
        setParameter (ParameterIds::midFreq, 300.0f);
        flush();
        ASSERT_TRUE (box->getText().endsWith ("*"));
    }

    float parameter (const char* id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }
    float lowFreq() { return parameter (ParameterIds::lowFreq); }

    PresetBox& openBox()
    {
        // The new box is built before the assignment destroys the old one. Loops that reopen the
        // box reset it first, so that two do not listen at once. The returned reference ends with
        // the next opening or reset.
        box = std::make_unique<PresetBox> (manager());
        return *box;
    }

    /** Selects an item as the pop-up menu does and lets the notification arrive. */
    void choose (int index)
    {
        // The index counts presets through the sub-menus, starting at 0, and is one less than the
        // id that describe() prints. -1 clears the selection.
        box->setSelectedItemIndex (index, juce::sendNotificationAsync);
        deliverMessages();
    }

    juce::String presetFileList()
    {
        juce::StringArray names;

        // Paths are given relative to the preset folder and with "/" on each platform, so one
        // expected text serves them all.
        for (const auto& file : manager().presetFiles)
            names.add (file.getRelativePathFrom (folder).replaceCharacter ('\\', '/'));

        return names.joinIntoString (" ");
    }

    // Declared first and thus destroyed last, after the box that uses its manager.
    GuipluginAudioProcessor processor;
    juce::File folder = GuipluginAudioProcessor::getPresetFolder();
    // A neighbour of the preset folder, for link targets outside it. It is derived from folder and
    // has to stay declared below it. Only tests that need it create it.
    juce::File elsewhere = folder.getParentDirectory().getChildFile ("Elsewhere");
    Dialogs dialogs;
    std::unique_ptr<PresetBox> box;
};

//==============================================================================
/** A folder layout: "a/b.rcp" is a preset, "Empty/" an empty folder, "notes.txt"
    any other file, "Link -> target" a folder link ($ROOT: the preset folder,
    $OUT: a folder outside it; "$OUT/..." entries are made there).
*/
struct Listing
{
    const char* name;
    std::vector<const char*> entries;
    // The expected menu in the notation of describe().
    const char* menu;
    // The expected files as presetFileList() gives them, in the order of the menu's ids.
    const char* files;
};

// GoogleTest finds this by overload lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo (const Listing& listing, std::ostream* out)
{
    *out << listing.name;
}

/** A link at the given place to a folder; the target is kept as written (relative or absolute).
    False when the system made none.
*/
bool makeFolderLink (const juce::String& target, const juce::File& link)
{
#if JUCE_WINDOWS
    // Wine 8 answers success and makes nothing: look for the link too.
    return CreateSymbolicLinkW (link.getFullPathName().toWideCharPointer(),
                                target.replaceCharacter ('/', '\\').toWideCharPointer(),
                                SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           link.isSymbolicLink();
#else
    // symlink() does not ask whether the target exists. That makes "Knot -> Knot" possible, and
    // also "$OUT/Hop -> $ROOT/Pads" before Pads has been created.
    return symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
#endif
}

class PresetBoxListing : public PresetBoxTest,
                         public testing::WithParamInterface<Listing>
{
protected:
    void makeEntries()
    {
        // Entries are made in the order listed, each in a local copy of its text because the
        // placeholders are replaced in it.
        for (juce::String entry : GetParam().entries)
        {
            entry = entry.replace ("$ROOT", folder.getFullPathName()).replace ("$OUT", elsewhere.getFullPathName());
            const auto path = entry.upToFirstOccurrenceOf (" -> ", false, false);
            // "$OUT/y.rcp" has become an absolute path here and is taken as it is, while
            // "Pads/x.rcp" goes below the preset folder. For the former, writePreset() gets a
            // relative path that climbs out of the preset folder and leads back to the same file.
            const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : folder.getChildFile (path);
            // Enclosing folders come into being on the way: "Bank.rcp/y.rcp" makes Bank.rcp a
            // folder that is named like a preset.
            file.getParentDirectory().createDirectory();

            if (entry.contains (" -> "))
            {
                // Windows makes folder links only with the privilege to, and Wine 8 makes none.
                if (! makeFolderLink (entry.fromFirstOccurrenceOf (" -> ", false, false), file))
                    GTEST_SKIP() << "this system makes no folder links";
            }
            else if (entry.endsWith ("/"))
                file.createDirectory();
            else if (file.hasFileExtension (".rcp"))
                writePreset (file.getRelativePathFrom (folder), 60.0f);
            else
                file.replaceWithText ("not a preset");
        }
    }
};

TEST_P (PresetBoxListing, MenuAndPresetFilesFollowTheFolderTree)
{
    makeEntries();

    // GTEST_SKIP and fatal failures return only from makeEntries(), so the test has to stop itself
    // here.
    if (IsSkipped() || HasFatalFailure())
        return;

    auto& presetBox = openBox();

    EXPECT_EQ (describe (*presetBox.getRootMenu()), GetParam().menu);
    EXPECT_EQ (presetFileList(), GetParam().files);

    // Item i of the box, counted across the sub-menus, must belong to file i of the manager.
    // Without that, a choice would load a different preset from the one shown.
    for (int i = 0; i < manager().presetFiles.size(); ++i)
        EXPECT_EQ (presetBox.getItemText (i), manager().presetFiles[i].getFileNameWithoutExtension());
}

// At each level sub-folders come before presets, and ids run on through the tree. In the nested
// case Inner's z gets 1, Outer's y gets 2 and w gets 3. In the loop case Link leads outside, where
// y gets 1; Back leads to the preset folder, which is already being listed, and adds no entry, so
// a gets 2.
INSTANTIATE_TEST_SUITE_P (
    Folders,
    PresetBoxListing,
    testing::Values (
        Listing { "SubFoldersFirstThenPresetsSortedIgnoringCase",
                  { "b.rcp", "A.rcp", "C.RCP", "notes.txt", "Pads/x.rcp" },
                  "Pads[x=1] A=2 b=3 C=4",
                  "Pads/x.rcp A.rcp b.rcp C.RCP" },
        Listing { "BlankSortsBeforeTheDot", { "A.rcp", "A B.rcp" }, "A B=1 A=2", "A B.rcp A.rcp" },
        Listing { "EmptySubFolderIsADisabledSubMenu", { "Empty/", "a.rcp" }, "Empty[]! a=1", "a.rcp" },
        Listing { "NestedFoldersAreNumberedDepthFirst",
                  { "w.rcp", "Outer/y.rcp", "Outer/Inner/z.rcp" },
                  "Outer[Inner[z=1] y=2] w=3",
                  "Outer/Inner/z.rcp Outer/y.rcp w.rcp" },
        Listing { "FolderNamedLikeAPresetIsListedAsOne", { "Bank.rcp/y.rcp", "a.rcp" }, "a=1 Bank=2", "a.rcp Bank.rcp" },
        Listing { "SubMenuIsNamedWithoutTheFolderExtension", { "Pads.v2/x.rcp" }, "Pads[x=1]", "Pads.v2/x.rcp" },
        Listing { "HiddenPresetsAreListed", { ".hidden.rcp", "a.rcp" }, ".hidden=1 a=2", ".hidden.rcp a.rcp" },
        Listing { "EmptyFolderGivesAnEmptyMenu", {}, "", "" },
        Listing { "LinkBackToAnEnclosingFolderIsNotEntered",
                  { "Pads/x.rcp", "Pads/Up -> ..", "a.rcp" },
                  "Pads[x=1] a=2",
                  "Pads/x.rcp a.rcp" },
        Listing { "LinkToThePresetFolderItselfIsNotEntered", { "Self -> $ROOT", "a.rcp" }, "a=1", "a.rcp" },
        Listing { "LoopThroughAFolderOutsideIsEnteredOnce",
                  { "$OUT/y.rcp", "$OUT/Back -> $ROOT", "Link -> $OUT", "a.rcp" },
                  "Link[y=1] a=2",
                  "Link/y.rcp a.rcp" },
        Listing { "ChainOfLinksBackToAnEnclosingFolderIsNotEntered",
                  { "$OUT/Hop -> $ROOT/Pads", "Pads/x.rcp", "Pads/Via -> $OUT/Hop" },
                  "Pads[x=1]",
                  "Pads/x.rcp" },
        Listing { "LinkToItselfIsIgnored", { "Knot -> Knot", "a.rcp" }, "a=1", "a.rcp" }),
    [] (const testing::TestParamInfo<Listing>& listing)
    { return std::string (listing.param.name); });

//==============================================================================
TEST_F (PresetBoxTest, OpeningShowsTheCurrentPresetAndNeverLoads)
{
    // Both files differ from the live lowFreq of 50, so an unwanted load would be visible.
    writePreset ("A.rcp", 60.0f);
    writePreset ("B.rcp", 70.0f);

    struct Case
    {
        const char* name;
        bool modified;
        const char* shown;
        int selected;
    };

    // A starred text matches no item, hence the -1. A modified preset that is not listed shows the
    // star alone, an unmodified one its name.
    const Case cases[] {
        { "A", false, "A", 0 },
        { "B", false, "B", 1 },
        { "A", true, "A*", -1 },
        { "Unlisted", false, "Unlisted", -1 },
        { "Unlisted", true, "*", -1 },
        { "", false, "", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.modified ? " modified" : ""));
        setCurrent (c.name, c.modified);

        // Opened only after the name and flag are set, since what the opening itself makes of them
        // is under test.
        auto& presetBox = openBox();
        EXPECT_EQ (presetBox.getText(), c.shown);
        EXPECT_EQ (presetBox.getSelectedItemIndex(), c.selected);

        // Long enough for the parameter tree's timer to run several times.
        deliverMessages (600);

        EXPECT_EQ (lowFreq(), 50.0f);
        EXPECT_EQ (currentName(), c.name);
        EXPECT_EQ (modified(), c.modified);
        EXPECT_EQ (presetBox.getText(), c.shown);
        // Closes the box before the next case sets its name; an open one would react to the new
        // name by loading that preset.
        box.reset();
    }

    EXPECT_TRUE (dialogs.asked.isEmpty());
}

TEST_F (PresetBoxTest, ShowsWhatAnEmptyTextAndAnEmptyMenuMean)
{
    // The folder is empty and no preset has been written, so both substitute texts have their use
    // here.
    auto& presetBox = openBox();

    EXPECT_EQ (presetBox.getTextWhenNothingSelected(), "No Preset Selected");
    EXPECT_EQ (presetBox.getTextWhenNoChoicesAvailable(), "No Presets In Directory");
    EXPECT_EQ (presetBox.getNumItems(), 0);
}

TEST_F (PresetBoxTest, ChoosingAPresetLoadsItAndOnlyAParameterChangeMarksIt)
{
    writePreset ("A.rcp", 60.0f);
    writePreset ("B.rcp", 70.0f);
    auto& presetBox = openBox();

    // Set directly and not through choose(), which would run the message loop before the next line
    // can look.
    presetBox.setSelectedItemIndex (1, juce::sendNotificationAsync);
    EXPECT_EQ (lowFreq(), 50.0f) << "a selection loads only when its notification arrives";

    deliverMessages (600);
    EXPECT_EQ (lowFreq(), 70.0f);
    EXPECT_EQ (currentName(), "B");
    EXPECT_FALSE (modified());
    EXPECT_EQ (presetBox.getText(), "B");

    // Through the parameter tree's own timer, as a knob turn arrives.
    setParameter (ParameterIds::midFreq, 200.0f);

    // Waits in steps of 20 ms and stops as soon as the flag appears, with 2 seconds as the limit,
    // so the test does not depend on the exact interval of the timer.
    for (int waited = 0; waited < 2000 && ! modified(); waited += 20)
        deliverMessages (20);

    EXPECT_TRUE (modified());
    EXPECT_EQ (presetBox.getText(), "B*");
    // "B*" belongs to no item, so choosing item 1 below counts as a change again and is notified.
    EXPECT_EQ (presetBox.getSelectedItemIndex(), -1);

    // Choosing the shown preset again reloads it.
    choose (1);
    // The 200 set above is gone: 100 is the value stored in the file.
    EXPECT_EQ (parameter (ParameterIds::midFreq), 100.0f);
    EXPECT_FALSE (modified());
    EXPECT_EQ (presetBox.getText(), "B");
    EXPECT_TRUE (dialogs.asked.isEmpty());
}

TEST_F (PresetBoxTest, LoadingAPresetWithValuesOffTheParameterGridDoesNotMarkIt)
{
    // The parameter tree snaps 70.4 to 70 and writes that back into the new
    // tree during the load.
    writePreset ("Old.rcp", 70.4f);
    auto& presetBox = openBox();

    choose (0);
    // Leaves the timer time to run after the load, so that a late write of the snapped value would
    // be noticed too.
    deliverMessages (600);

    EXPECT_EQ (lowFreq(), 70.0f);
    EXPECT_FALSE (modified());
    EXPECT_EQ (presetBox.getText(), "Old");
}

TEST_F (PresetBoxTest, ANewNameInTheTreeClearsTheMarkAndLoadsThatPreset)
{
    writePreset ("A.rcp", 60.0f);
    writePreset ("B.rcp", 70.0f);
    auto& presetBox = openBox();
    loadTheFirstAndEditIt();

    // Changes the tree directly, without the box. The mark and the text must follow within this
    // call, the load only with the message loop.
    state().setProperty ("Current_Selected_Preset", "B", nullptr);

    EXPECT_FALSE (modified());
    EXPECT_EQ (presetBox.getText(), "B");
    deliverMessages();
    EXPECT_EQ (lowFreq(), 70.0f);
    // Back from the 300 of the edit to the file's 100, so the preset was loaded as a whole.
    EXPECT_EQ (parameter (ParameterIds::midFreq), 100.0f);
}

TEST_F (PresetBoxTest, ChoosingAPresetWhoseFileIsGoneAsksForAnother)
{
    const auto a = writePreset ("A.rcp", 60.0f);
    const auto b = writePreset ("B.rcp", 70.0f);
    // The box is opened while B still exists, so its menu goes on offering B after the file has
    // been deleted.
    openBox();
    b.deleteFile();

    choose (1);
    // The default answer is the empty file, which means that the user dismissed the dialog.
    EXPECT_EQ (dialogs.asked.joinIntoString ("|"), "Choose preset...");
    EXPECT_EQ (dialogs.lastInitial.getFullPathName(), folder.getFullPathName());
    EXPECT_EQ (lowFreq(), 50.0f) << "a dismissed dialog loads nothing";

    dialogs.answer = a;
    // ComboBox notifies only a change, so the selection is cleared before item 1 is chosen a
    // second time.
    choose (-1);
    choose (1);
    EXPECT_EQ (lowFreq(), 60.0f);
    // The name comes from the file picked in the dialog, not from the item B that was chosen.
    EXPECT_EQ (currentName(), "A");
}

TEST_F (PresetBoxTest, DeletingTheSelectedPresetKeepsTheParameters)
{
    const auto a = writePreset ("A.rcp", 60.0f);
    writePreset ("B.rcp", 70.0f);
    auto& presetBox = openBox();
    choose (0);
    ASSERT_EQ (lowFreq(), 60.0f);

    presetBox.deletePreset();
    deliverMessages (100);

    EXPECT_FALSE (a.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE (modified());
    EXPECT_EQ (presetBox.getText(), "") << "drawn as \"No Preset Selected\"";
    EXPECT_EQ (presetBox.getSelectedItemIndex(), -1);
    // B moves up from id 2 to id 1, because the list is built anew after the deletion.
    EXPECT_EQ (describe (*presetBox.getRootMenu()), "B=1");
    EXPECT_EQ (presetFileList(), "B.rcp");
    // Deleting clears the name but leaves the sound alone: 60 is the value that came from the
    // deleted file.
    EXPECT_EQ (lowFreq(), 60.0f);
    EXPECT_TRUE (dialogs.asked.isEmpty());
}

TEST_F (PresetBoxTest, DeleteDoesNothingUnlessAListedPresetFileIsSelected)
{
    const auto a = writePreset ("A.rcp", 60.0f);
    // A folder with the preset extension is listed like a preset, at index 1 after A, yet it is no
    // file that may be deleted.
    const auto bank = folder.getChildFile ("Bank.rcp");
    bank.createDirectory();

    struct Case
    {
        const char* what;
        // Called once the box is open; it brings the box into the state in which deleting must do
        // nothing.
        std::function<void()> prepare;
        const char* shown;
    };

    const Case cases[] {
        { "modified", [this]
          { loadTheFirstAndEditIt(); },
          "A*" },
        { "nothing selected", [this]
          { setCurrent ("Unlisted", false); },
          "Unlisted" },
        { "a folder selected", [this]
          { choose (1); },
          "Bank" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Removes the name and mark that the case before left in the tree, before the new box
        // reads them.
        setCurrent ("", false);
        auto& presetBox = openBox();
        c.prepare();
        ASSERT_EQ (presetBox.getText(), c.shown);
        // Taken after prepare(), so the comparison below covers the effect of deletePreset()
        // alone.
        const auto name = currentName();
        const auto wasModified = modified();

        presetBox.deletePreset();
        deliverMessages();

        EXPECT_TRUE (a.existsAsFile());
        EXPECT_TRUE (bank.isDirectory());
        EXPECT_EQ (currentName(), name);
        EXPECT_EQ (modified(), wasModified);
        EXPECT_EQ (presetBox.getText(), c.shown);
        box.reset();
    }
}

TEST_F (PresetBoxTest, NextAndPreviousWrapRound)
{
    writePreset ("A.rcp", 60.0f);
    writePreset ("B.rcp", 70.0f);
    writePreset ("C.rcp", 80.0f);
    auto& presetBox = openBox();
    choose (0);

    struct Step
    {
        bool next;
        // Edits a parameter before the step, which puts up the "*" and leaves no item selected.
        bool modifyFirst;
        const char* loaded;
        float lowFreq;
    };

    // The steps build on each other, beginning at A. From C at index 2, Next wraps to A; from A at
    // index 0, Previous wraps to C. With nothing selected, Next starts at the first preset and
    // Previous at the last.
    const Step steps[] {
        { true, false, "B", 70.0f },
        { true, false, "C", 80.0f },
        { true, false, "A", 60.0f },
        { false, false, "C", 80.0f },
        { false, false, "B", 70.0f },
        { true, true, "A", 60.0f },  // with "*" shown Next takes the first
        { false, true, "C", 80.0f }, // and Previous the last
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.next ? "Next to " : "Previous to ") + step.loaded);

        if (step.modifyFirst)
        {
            setParameter (ParameterIds::midFreq, 300.0f);
            // Brings the edit into the tree at once, so the star stands before the step is taken.
            flush();
            ASSERT_TRUE (presetBox.getText().endsWith ("*"));
        }

        step.next ? presetBox.nextPreset() : presetBox.previousPreset();
        deliverMessages();

        EXPECT_EQ (presetBox.getText(), step.loaded);
        EXPECT_EQ (currentName(), step.loaded);
        EXPECT_EQ (lowFreq(), step.lowFreq);
        EXPECT_FALSE (modified());
    }
}

TEST_F (PresetBoxTest, NextAndPreviousWithOneOrNoPresetLoadNothing)
{
    // The live state differs from the file, so any load would show.
    writePreset ("A.rcp", 60.0f);
    // Selects A by name before the box opens, which loads nothing: lowFreq stays at 50 and not at
    // the file's 60.
    setCurrent ("A", false);
    auto& presetBox = openBox();

    // With a single preset, Next and Previous both lead back to the item already selected. That is
    // no change, so no load follows.
    presetBox.nextPreset();
    deliverMessages();
    presetBox.previousPreset();
    deliverMessages();

    EXPECT_EQ (presetBox.getText(), "A");
    EXPECT_EQ (lowFreq(), 50.0f);

    // Deleting the file leaves the open box as it is; the new name on the next line is what makes
    // it read the folder again.
    folder.getChildFile ("A.rcp").deleteFile();
    setCurrent ("Unlisted", false); // refreshes: no items now
    ASSERT_EQ (presetBox.getNumItems(), 0);

    presetBox.nextPreset();
    deliverMessages();
    EXPECT_EQ (presetBox.getText(), "Unlisted");

    presetBox.previousPreset();
    deliverMessages();
    // With an empty list Previous clears the text while Next leaves it standing. The name in the
    // tree stays in both cases.
    EXPECT_EQ (presetBox.getText(), "");
    EXPECT_EQ (currentName(), "Unlisted");
    EXPECT_EQ (lowFreq(), 50.0f);
    EXPECT_TRUE (dialogs.asked.isEmpty());
}

TEST_F (PresetBoxTest, SavingWritesThePresetAndShowsItUnmodified)
{
    writePreset ("A.rcp", 60.0f);
    auto& presetBox = openBox();
    loadTheFirstAndEditIt();
    ASSERT_EQ (presetBox.getText(), "A*");

    // The chooser reads the answer when it is asked, so it can be set this late.
    dialogs.answer = folder.getChildFile ("New.rcp");
    presetBox.savePreset();

    // No message loop runs between the save and these checks: the file, the menu, the selection
    // and the flag must be right when savePreset() returns.
    EXPECT_EQ (dialogs.asked.joinIntoString ("|"), "Choose output file location...");
    EXPECT_TRUE (dialogs.answer.existsAsFile());
    EXPECT_EQ (describe (*presetBox.getRootMenu()), "A=1 New=2");
    EXPECT_EQ (presetBox.getText(), "New");
    EXPECT_EQ (presetBox.getSelectedItemIndex(), 1);
    EXPECT_EQ (currentName(), "New");
    EXPECT_FALSE (modified());

    // The saved file is read back and holds what was saved.
    deliverMessages();
    // 60 was loaded from A and 300 is the later edit; the new preset has to hold both.
    EXPECT_EQ (lowFreq(), 60.0f);
    EXPECT_EQ (parameter (ParameterIds::midFreq), 300.0f);
    EXPECT_EQ (presetBox.getText(), "New");
    EXPECT_FALSE (modified());
}

TEST_F (PresetBoxTest, DismissedSaveChangesNothing)
{
    const auto a = writePreset ("A.rcp", 60.0f);
    auto& presetBox = openBox();
    loadTheFirstAndEditIt();

    presetBox.savePreset();
    deliverMessages();

    EXPECT_EQ (dialogs.asked.size(), 1);
    // Only A.rcp is in the folder, so the dismissed dialog left no empty or partial file behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (presetBox.getText(), "A*");
    EXPECT_EQ (currentName(), "A");
    EXPECT_TRUE (modified());
    EXPECT_EQ (parameter (ParameterIds::midFreq), 300.0f);
}

TEST_F (PresetBoxTest, FailedSaveAfterARestoreWithoutPresetPropertiesAddsNone)
{
    auto restored = processor.getValueTreeState().copyState();
    // Takes the properties off the root only. The parameter nodes are children and keep their
    // values.
    restored.removeAllProperties (nullptr);
    restoreAsHost (restored);
    auto& presetBox = openBox();

    // The enclosing folder does not exist, so the file cannot be written.
    dialogs.answer = folder.getChildFile ("Missing folder/New.rcp");
    presetBox.savePreset();
    deliverMessages();

    // After a failed save the properties must still be absent, not present with an empty or false
    // value.
    EXPECT_FALSE (state().hasProperty ("Current_Selected_Preset"));
    EXPECT_FALSE (state().hasProperty ("Preset_Has_Been_Modified"));
    EXPECT_EQ (presetBox.getText(), "");
}

TEST_F (PresetBoxTest, SavingANameThatASubFolderPresetBearsSelectsTheSubFolderPreset)
{
    const auto padsX = writePreset ("Pads/x.rcp", 60.0f);
    // The live value of 90 now differs from the 60 in Pads/x.rcp, which shows later which of the
    // two files was read.
    setParameter (ParameterIds::lowFreq, 90.0f);
    flush();
    auto& presetBox = openBox();

    dialogs.answer = folder.getChildFile ("x.rcp");
    presetBox.savePreset();

    EXPECT_EQ (describe (*presetBox.getRootMenu()), "Pads[x=1] x=2");
    // The preset is looked up by name alone, and the first "x" in menu order is the one in Pads,
    // at index 0.
    EXPECT_EQ (presetBox.getSelectedItemIndex(), 0);
    EXPECT_EQ (manager().presetFiles[0].getFullPathName(), padsX.getFullPathName());

    deliverMessages();
    EXPECT_EQ (lowFreq(), 60.0f) << "the sub-folder's preset is the one read back";
    EXPECT_EQ (currentName(), "x");

    // Reads the new file directly: it holds the 90 that was saved, although the box went on to
    // load the other preset.
    juce::MemoryBlock saved;
    ASSERT_TRUE (dialogs.answer.loadFileAsData (saved));
    const auto savedTree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    EXPECT_EQ ((float) parameterNode (savedTree, ParameterIds::lowFreq)["value"], 90.0f);
}

TEST_F (PresetBoxTest, HostRestoreWhileOpenRebindsTheBox)
{
    writePreset ("A.rcp", 60.0f);
    const auto b = writePreset ("B.rcp", 70.0f);
    setCurrent ("A", false);
    auto& presetBox = openBox();
    ASSERT_EQ (presetBox.getSelectedItemIndex(), 0);

    // A refresh shows the restored name and flag.
    restoreAsHost (stateWith (80.0f, "B", true));
    presetBox.refresh();
    EXPECT_EQ (presetBox.getText(), "B*");

    // The same state without the mark: now the refresh selects B, and reading its file replaces
    // the restored 80 with 70.
    restoreAsHost (stateWith (80.0f, "B", false));
    presetBox.refresh();
    EXPECT_EQ (presetBox.getText(), "B");
    deliverMessages();
    ASSERT_EQ (lowFreq(), 70.0f) << "the refresh read B back";

    // Delete clears the name and flag of the tree in place, not of the one before it.
    const auto before = state();
    restoreAsHost (stateWith (80.0f, "Restored", true));
    ASSERT_EQ (presetBox.getText(), "B") << "a restore alone does not change what the box shows";

    // The box still has B selected, so B's file is deleted even though the tree in place says
    // "Restored".
    presetBox.deletePreset();

    EXPECT_FALSE (b.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE (modified());
    // The tree from before the restore keeps its name, which shows that the box wrote to the
    // current one.
    EXPECT_EQ (before["Current_Selected_Preset"].toString(), "B");
    EXPECT_EQ (presetBox.getText(), "");
    // 80 came with the last restore; the deletion leaves it alone.
    EXPECT_EQ (lowFreq(), 80.0f);
}
} // namespace

//==============================================================================
namespace
{
using WidgetTestSupport::DesktopWindow;
using WidgetTestSupport::pump;
using WidgetTestSupport::pumpUntil;

/** The editor of a fresh processor in a window of its own, as a host shows it. */
class PresetBoxInWindow : public testing::Test
{
protected:
    PresetBoxInWindow()
    {
        // Removed before the editor is made and again after it has gone, so that no test meets the
        // settings of another.
        EditorSettingsFile::remove();
        editor.reset (processor.createEditor());
        window = std::make_unique<DesktopWindow> (editor->getWidth(), editor->getHeight());
        window->addAndMakeVisible (*editor);
        pump (50);
    }

    ~PresetBoxInWindow() override
    {
        // The editor goes before the window that shows it, and both go before the processor, which
        // is a member and outlives this body.
        editor = nullptr;
        window = nullptr;
        EditorSettingsFile::remove();
    }

    /** Runs hostCall on another thread while the message thread reads the box, as painting does. */
    static void onHostThreadWhileReading (PresetBox& box, std::function<void()> hostCall)
    {
        // Both threads use this flag, hence the atomic. It is set after hostCall has returned, so
        // the reading covers the whole call.
        std::atomic<bool> done { false };
        const auto host = [&]
        {
            hostCall();
            done = true;
        };
        std::thread thread (host);

        // Reads without running the message loop, so whatever the call posts to the message thread
        // is still waiting on return, and tests can look at the box before it reacts. For the same
        // reason hostCall must not wait for the message thread: the loop would not end.
        for (juce::String shown; ! done;)
            shown = box.getText();

        // Also ensures that what the other thread wrote, such as the saved bytes, is complete and
        // visible to the caller.
        thread.join();
    }

    PresetBox* findPresetBox()
    {
        // Looks at direct children of the editor only; null when none of them is a preset box.
        for (auto* child : editor->getChildren())
            if (auto* found = dynamic_cast<PresetBox*> (child))
                return found;

        return nullptr;
    }

    GuipluginAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<DesktopWindow> window;
};
} // namespace

TEST_F (PresetBoxInWindow, aSaveOnAnotherThreadMarksThePresetOnTheMessageThread)
{
    // Hosts save from worker threads (autosave); the save brings a parameter
    // just changed into the state tree there, and the box must not react there.
    auto* box = findPresetBox();
    ASSERT_NE (box, nullptr);
    ASSERT_EQ (box->getText(), "Default");
    auto* parameter = processor.getValueTreeState().getParameter (ParameterIds::midGain);
    // Deliberately not flushed: the save on the other thread has to be what brings the value into
    // the tree.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (-3.0f));

    juce::MemoryBlock saved;
    onHostThreadWhileReading (*box, [&]
                              { processor.getStateInformation (saved); });

    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    EXPECT_FLOAT_EQ ((float) tree.getChildWithProperty ("id", ParameterIds::midGain)["value"], -3.0f) << "the save is up to date";
    // Read before the message loop has run again, so a reaction on the saving thread would already
    // show here.
    EXPECT_EQ (box->getText(), "Default") << "nothing changed off the message thread";

    const auto marked = [box]
    { return box->getText() == "Default*"; };
    // Running the loop delivers the change; waiting for the text instead of a fixed time ends the
    // test as soon as the star appears.
    EXPECT_TRUE (pumpUntil (marked, 1000));
    EXPECT_TRUE ((bool) processor.getValueTreeState().state["Preset_Has_Been_Modified"]);
}

TEST_F (PresetBoxInWindow, aRestoreOnAnotherThreadRebindsTheBoxOnTheMessageThread)
{
    auto* box = findPresetBox();
    ASSERT_NE (box, nullptr);

    // A deep copy, prepared before the thread starts, so that the other thread does nothing but
    // the restore.
    auto restored = processor.getValueTreeState().copyState();
    restored.setProperty ("Current_Selected_Preset", "Restored", nullptr);
    restored.getChildWithProperty ("id", ParameterIds::lowFreq).setProperty ("value", 70.0, nullptr);
    juce::MemoryOutputStream bytes;
    restored.writeToStream (bytes);

    onHostThreadWhileReading (*box, [&]
                              { processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize()); });
    // The parameter values must be in place as soon as the restore returns, without help from the
    // message loop.
    EXPECT_EQ (processor.getValueTreeState().getRawParameterValue (ParameterIds::lowFreq)->load(), 70.0f);

    // Once the message loop has run, a refresh shows the restored tree's name.
    pump (50);
    box->refresh();
    EXPECT_EQ (box->getText(), "Restored");
}
