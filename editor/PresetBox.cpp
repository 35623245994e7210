#include "editor/PresetBox.h"

#include "processor/ProcessorPresetManager.h"

namespace
{
/** Presets sort by full path, letter case ignored, the same on every platform. */
struct FullPathOrder
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
    }
};

/** The folder's path with every folder link along it replaced by its target,
    or the empty file when the links do not settle (a chain of links in a circle).
    Two paths to the same folder through links give the same result.
*/
juce::File withLinksResolved (juce::File folder)
{
    constexpr int maxLinksFollowed = 40;

    for (int followed = 0; followed <= maxLinksFollowed; ++followed)
    {
        // Resolve the link nearest the root first, so that a relative target
        // is read against a parent that holds no links any more.
        juce::File outermostLink;

        for (auto f = folder;; f = f.getParentDirectory())
        {
            // A link that resolves to itself leads nowhere else: Windows reports
            // some folders (a drive root under Wine) as links to themselves.
            if (f.isSymbolicLink() && f.getLinkedTarget() != f)
                outermostLink = f;

            if (f.getParentDirectory() == f)
                break;
        }

        if (outermostLink == juce::File())
            return folder;

        const auto target = outermostLink.getLinkedTarget();
        folder = folder == outermostLink ? target : target.getChildFile (folder.getRelativePathFrom (outermostLink));
    }

    return {};
}
} // namespace

PresetBox::PresetBox (ProcessorPresetManager& m)
    : juce::ComboBox (juce::String())
    , manager (m)
    , presetDirectory (m.presetDirectory)
    , extension (m.extension)
{
    setTextWhenNothingSelected ("No Preset Selected");
    setTextWhenNoChoicesAvailable ("No Presets In Directory");

    onChange = [this]
    { loadSelectedPreset(); };

    bindValues();
    manager.valueTreeState.state.addListener (this);

    // Nothing is shown yet, so this refresh posts no change and loads nothing.
    refresh();
}

PresetBox::~PresetBox()
{
    manager.valueTreeState.state.removeListener (this);
}

void PresetBox::bindValues()
{
    auto& tree = manager.valueTreeState.state;
    currentPresetName.referTo (tree.getPropertyAsValue (manager.currentPresetId, nullptr, true));
    presetModified.referTo (tree.getPropertyAsValue (manager.presetModifiedId, nullptr, true));
}

void PresetBox::valueTreeRedirected (juce::ValueTree&)
{
    // A load or a host restore put another tree in place; follow it.
    onMessageThread ([] (PresetBox& box)
                     { box.bindValues(); });
}

void PresetBox::onMessageThread (std::function<void (PresetBox&)> reaction)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        reaction (*this);
        return;
    }

    // A host may save or restore from a worker thread, and the tree tells its
    // listeners on the thread that changed it.
    juce::MessageManager::callAsync ([box = self, reaction = std::move (reaction)]
                                     { if (box != nullptr) reaction (*box); });
}

juce::File PresetBox::fileOfItem (int index) const
{
    return juce::isPositiveAndBelow (index, manager.presetFiles.size()) ? manager.presetFiles[index] : juce::File();
}

void PresetBox::showModified()
{
    setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
}

void PresetBox::refresh()
{
    manager.presetFiles.clear();

    // The posted change loads whatever this refresh leaves selected.
    clear (juce::sendNotificationAsync);
    scanDirectory (*getRootMenu(), presetDirectory);
    nextItemId = 1;

    setText (currentPresetName.toString(), juce::dontSendNotification);

    if ((bool) presetModified.getValue())
        showModified();
}

void PresetBox::scanDirectory (juce::PopupMenu& menu, const juce::File& folder)
{
    juce::Array<juce::File> enclosingFolders;
    enclosingFolders.add (withLinksResolved (folder));
    scanFolder (menu, folder, enclosingFolders);
}

void PresetBox::scanFolder (juce::PopupMenu& menu, const juce::File& folder, juce::Array<juce::File>& enclosingFolders)
{
    juce::Array<juce::File> presets;
    FullPathOrder order;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();

        if (file.hasFileExtension (extension))
        {
            presets.addSorted (order, file);
        }
        else if (entry.isDirectory())
        {
            // A folder link back to a folder above would make the walk endless.
            const auto resolved = withLinksResolved (file);

            if (resolved == juce::File() || enclosingFolders.contains (resolved))
                continue;

            juce::PopupMenu subMenu;
            enclosingFolders.add (resolved);
            scanFolder (subMenu, file, enclosingFolders);
            enclosingFolders.removeLast();

            menu.addSubMenu (file.getFileNameWithoutExtension(), std::move (subMenu), true);
        }
    }

    for (const auto& preset : presets)
    {
        menu.addItem (nextItemId++, preset.getFileNameWithoutExtension(), true, false);
        manager.presetFiles.add (preset);
    }
}

void PresetBox::loadSelectedPreset()
{
    // The load replaces the state tree; none of its changes is an edit.
    const juce::ScopedValueSetter<bool> whileLoading (loading, true);

    const auto index = getSelectedItemIndex();

    if (index == -1)
        return;

    manager.loadPreset (fileOfItem (index), this);
}

void PresetBox::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    onMessageThread ([property] (PresetBox& box)
                     { box.reactToPropertyChange (property); });
}

void PresetBox::reactToPropertyChange (const juce::Identifier& property)
{
    if (loading)
        return;

    auto& state = manager.valueTreeState.state;

    if (property == manager.presetModifiedId)
    {
        if ((bool) state.getProperty (manager.presetModifiedId))
            showModified();
        else
            setText (state.getProperty (manager.currentPresetId).toString(), juce::sendNotificationAsync);
    }
    else if (property == manager.currentPresetId)
    {
        state.setProperty (manager.presetModifiedId, false, nullptr);
        refresh();
    }
    else if (! (bool) state.getProperty (manager.presetModifiedId))
    {
        // A parameter value reached the tree.
        state.setProperty (manager.presetModifiedId, true, nullptr);
    }
}

void PresetBox::savePreset()
{
    manager.savePreset (this, juce::File());
    refresh();
}

void PresetBox::deletePreset()
{
    const auto file = fileOfItem (getSelectedItemIndex());

    // Nothing is selected while "*" is shown, so a modified preset is never deleted.
    if (! file.existsAsFile())
        return;

    file.deleteFile();

    presetModified = false;
    currentPresetName = juce::String();

    refresh();
    setSelectedItemIndex (-1, juce::sendNotificationSync);
}

void PresetBox::nextPreset()
{
    const auto numItems = getNumItems();

    if (numItems == 0)
        return;

    setSelectedItemIndex ((getSelectedItemIndex() + 1) % numItems, juce::sendNotificationAsync);
}

void PresetBox::previousPreset()
{
    auto index = getSelectedItemIndex();

    if (index <= 0)
        index = getNumItems();

    setSelectedItemIndex (index - 1, juce::sendNotificationAsync);
}
