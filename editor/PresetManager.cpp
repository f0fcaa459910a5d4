/*
 * Keeps a list of presets, factory entries first and the user's preset files after them, and moves
 * parameter values between that list, disk and the parameter tree. The constructor builds the
 * factory bank, then scanUserPresets appends the user files sorted by path. Loading goes through
 * applyState, which sets only parameters that exist and are named in the preset. savePreset and
 * deleteUserPreset change files, then rescan and adjust currentIndex. fillComboBox turns the list
 * into combo box items.
 */
#include "editor/PresetManager.h"

#include "engine/Parameters.h"
#include "engine/XmlReader.h"

#include <cmath>

namespace
{
const juce::String userCategory { "User" };
const juce::String presetExtension { ".xml" };

// Only these four XML white-space characters count as blank.
bool isXmlBlank (unsigned int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** The document of a preset file as the reader takes it. Older and
    hand-edited files that the framework's reader took still load: white space
    before the document is skipped, UTF-16 text ends at its first zero
    character, and a stray byte after its last character is ignored.
*/
juce::MemoryBlock presetDocument (const juce::MemoryBlock& file)
{
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    const auto size = file.getSize();
    // A UTF-16 byte order mark decides the byte order; without one, the file is handled as byte
    // text below.
    const bool littleEndian = size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes);
    const bool bigEndian = size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes);

    if (littleEndian || bigEndian)
    {
        // Builds one 16-bit code unit from the byte pair at i, in the file's byte order.
        const auto unitAt = [bytes, littleEndian] (size_t i)
        {
            const auto first = (unsigned int) bytes[i];
            const auto second = (unsigned int) bytes[i + 1];
            return littleEndian ? first | (second << 8) : (first << 8) | second;
        };

        auto start = (size_t) 2;

        // Blanks after the mark are skipped one unit at a time. For example, FF FE 20 00 3C 00
        // leaves start at 4, on the '<'.
        while (start + 1 < size && isXmlBlank (unitAt (start)))
            start += 2;

        auto end = start;

        // Stops at a zero unit, or when fewer than two bytes remain, so a lone trailing byte is
        // never read.
        while (end + 1 < size && unitAt (end) != 0)
            end += 2;

        // The byte order mark is kept in front of the trimmed text so the reader still sees the
        // encoding.
        juce::MemoryBlock document (bytes, 2);
        document.append (bytes + start, end - start);
        return document;
    }

    // A UTF-8 mark is dropped together with the leading blanks.
    auto start = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes) ? (size_t) 3 : (size_t) 0;

    while (start < size && isXmlBlank (bytes[start]))
        ++start;

    return juce::MemoryBlock (bytes + start, size - start);
}

std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::File& file)
{
    juce::MemoryBlock data;

    // An unreadable file gives no tree, and every caller then skips it.
    if (! file.loadFileAsData (data))
        return nullptr;

    const auto document = presetDocument (data);
    return readXmlDocument (document.getData(), document.getSize());
}

/** The file of that name in the folder. getChildFile would read a name that
    starts with "~" as a path of its own, outside the folder.
*/
juce::File fileInFolder (const juce::File& folder, const juce::String& fileName)
{
    // The name must be a single path component.
    jassert (! fileName.containsChar (juce::File::getSeparatorChar()));
    return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + fileName);
}

/** Full paths compared after upper-casing, so that the user presets are listed
    in the same order whatever the file system's case rules are.
*/
struct PathOrderIgnoringCase
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
        // Returns a negative, zero or positive result, as Array::sort expects of compareElements.
        return first.getFullPathName().compareIgnoreCase (second.getFullPathName());
    }
};
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parametersToUse)
    : parameters (parametersToUse)
    , userPresetDir (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                         .getChildFile ("Tolvaris")
                         .getChildFile ("Brimwell")
                         .getChildFile ("Presets"))
{
    // The result is not checked here; savePreset tries again before writing.
    userPresetDir.createDirectory();
    // The factory bank goes in first because the rescan appends, which places user entries after
    // it.
    loadFactoryPresets();
    scanUserPresets();
}

juce::ValueTree PresetManager::copyParameterEntries() const
{
    const auto state = parameters.copyState();
    juce::ValueTree entries (state.getType());

    for (const auto& child : state)
    {
        const auto id = child.getProperty ("id").toString();

        // Only "PARAM" children whose ID names a known parameter are copied, with their stored
        // values.
        if (child.hasType ("PARAM") && parameters.getParameter (id) != nullptr)
            entries.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", child.getProperty ("value") } }), nullptr);
    }

    return entries;
}

void PresetManager::applyState (const juce::ValueTree& source)
{
    for (const auto& entry : copyParameterEntries())
    {
        const auto id = entry.getProperty ("id").toString();

        // Parameters the preset does not name keep their current values.
        if (! source.hasProperty (id))
            continue;

        // Presets hold plain values. convertTo0to1 maps each to the normalised range that
        // setValueNotifyingHost takes, and the host is told of every change.
        const auto value = (float) readPlainValue (source.getProperty (id));
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

void PresetManager::loadPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, presets.size()))
        return;

    currentIndex = index;
    applyState (presets[index].state);
}

void PresetManager::loadPresetFromFile (const juce::File& file)
{
    // A file that cannot be read or parsed changes nothing, and the list and currentIndex are
    // never touched here.
    if (auto xml = parsePresetFile (file))
        applyState (juce::ValueTree::fromXml (*xml));
}

void PresetManager::scanUserPresets()
{
    // Walks backwards so that removing an entry does not shift the ones still to be checked.
    for (int i = presets.size(); --i >= 0;)
        if (presets.getReference (i).category == userCategory)
            presets.remove (i);

    // A missing folder leaves only the factory entries.
    if (! userPresetDir.isDirectory())
        return;

    auto files = userPresetDir.findChildFiles (juce::File::findFiles, false, "*" + presetExtension);
    PathOrderIgnoringCase order;
    // Sorting makes the list order independent of the order in which the file system returns the
    // files.
    files.sort (order);

    for (const auto& file : files)
        if (auto xml = parsePresetFile (file))
            presets.add ({ file.getFileNameWithoutExtension(), userCategory, juce::ValueTree::fromXml (*xml), file });
}

PresetManager::SaveResult PresetManager::savePreset (const juce::String& name)
{
    // The name is trimmed and stripped of characters a file name may not hold; a name left empty
    // cannot become a file.
    const auto legalName = juce::File::createLegalFileName (name.trim());

    if (legalName.isEmpty())
        return { SaveResult::Outcome::nameHasNoLegalCharacter, {} };

    juce::ValueTree tree ("BrimwellPreset");

    for (const auto& entry : copyParameterEntries())
    {
        const auto id = entry.getProperty ("id").toString();
        // The raw parameter values are plain values, which is the form applyState reads back.
        tree.setProperty (id, static_cast<double> (parameters.getRawParameterValue (id)->load()), nullptr);
    }

    // The folder may have been removed since the editor opened.
    if (userPresetDir.createDirectory().failed())
        return { SaveResult::Outcome::folderNotWritable, userPresetDir };

    const auto target = fileInFolder (userPresetDir, legalName + presetExtension);

    if (! tree.createXml()->writeTo (target))
        return { SaveResult::Outcome::fileNotWritable, target };

    // A copy of the list, so that a file the rescan misses can be undone.
    const auto listBefore = presets;
    scanUserPresets();

    for (int i = 0; i < presets.size(); ++i)
    {
        // The match is by file, not by display name, so another entry with the same name is not
        // picked.
        if (presets.getReference (i).file == target)
        {
            currentIndex = i;
            return { SaveResult::Outcome::saved, target };
        }
    }

    // Written, but the rescan does not list it: the user would not find it,
    // so keep the list that the editor's combo box shows and say so.
    presets = listBefore;
    return { SaveResult::Outcome::notListed, target };
}

void PresetManager::deleteUserPreset (int index)
{
    if (! isUserPreset (index))
        return;

    // The delete's result is not checked; the rescan shows what is actually on disk.
    presets.getReference (index).file.deleteFile();
    scanUserPresets();

    // Only a position past the end is pulled back. With 10 entries and currentIndex 9, one
    // deletion leaves 9 entries and currentIndex 8; an empty list gives 0.
    if (currentIndex >= presets.size())
        currentIndex = juce::jmax (presets.size() - 1, 0);
}

bool PresetManager::isUserPreset (int index) const
{
    return juce::isPositiveAndBelow (index, presets.size())
           && presets.getReference (index).category == userCategory;
}

void PresetManager::fillComboBox (juce::ComboBox& box)
{
    box.clear();

    juce::String lastCategory;

    for (int i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets.getReference (i);

        // A heading is added whenever the category changes, so entries of one category must be
        // adjacent to share a heading. Entries with an empty category get none.
        if (preset.category != lastCategory)
        {
            if (preset.category.isNotEmpty())
                box.addSectionHeading (preset.category);

            lastCategory = preset.category;
        }

        // Ids start at 1 because a ComboBox uses 0 for no selection.
        box.addItem (preset.name, i + 1);
    }
}
