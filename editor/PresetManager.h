#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** One entry of the preset list. The values are plain parameter values held as
    properties of the tree's root, named by parameter ID.
*/
struct Preset
{
    juce::String name;
    juce::String category;
    juce::ValueTree state;
    /** The file a user entry was read from; empty for a factory entry. */
    juce::File file;
};

/** The factory bank followed by the user's preset files, the current list
    position, and the operations that apply, save and delete presets.
    Lives on the message thread only.
*/
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& parametersToUse);

    /** Relists the user preset files; the factory entries stay in place. */
    void scanUserPresets();

    /** Applies the entry at a list position; positions outside the list do nothing. */
    void loadPreset (int index);

    /** Applies a preset file from anywhere on disk without adding it to the list. */
    void loadPresetFromFile (const juce::File& file);

    /** What a save did. When saved, file is the file written; otherwise it is
        the folder or file that could not be written, the file that the list
        does not show after writing it, or empty when the name held nothing a
        file name may hold.
    */
    struct SaveResult
    {
        enum class Outcome
        {
            saved,
            nameHasNoLegalCharacter,
            folderNotWritable,
            fileNotWritable,
            notListed
        };

        Outcome outcome;
        juce::File file;

        bool wasSaved() const noexcept { return outcome == Outcome::saved; }
    };

    /** Writes the current values as a user preset file, then rescans and makes
        its entry current. When nothing could be written, or the rescan does not
        list the file written, the list and the current position stay as they
        were.
    */
    SaveResult savePreset (const juce::String& name);

    /** Deletes the file a user entry was read from; factory entries are refused. */
    void deleteUserPreset (int index);

    bool isUserPreset (int index) const;

    /** Refills a combo box with a heading per category and an item per entry,
        item id = list position + 1. Selects nothing.
    */
    void fillComboBox (juce::ComboBox& box);

    /** Empties the list and appends the 46 factory presets. */
    void loadFactoryPresets();

    void addFactoryPreset (const juce::String& name,
                           const juce::String& category,
                           const std::map<juce::String, float>& values,
                           float eqLow,
                           float eqMid,
                           float eqHigh);

    juce::AudioProcessorValueTreeState& parameters;
    juce::Array<Preset> presets;
    juce::File userPresetDir;
    int currentIndex = 0;

private:
    /** A tree of the parameter tree's type holding its "PARAM" entries (id and
        value) for the parameters, in child order and nothing else, copied
        under the tree's lock: a host may be saving or restoring the state on
        another thread at the same time.
    */
    juce::ValueTree copyParameterEntries() const;

    void applyState (const juce::ValueTree& source);

    /** The parameter entries as they were when the bank was built; every
        factory entry starts as a copy of them.
    */
    juce::ValueTree factoryEntries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
