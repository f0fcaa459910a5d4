#include "editor/PresetManager.h"

#include "engine/Parameters.h"
#include "engine/XmlReader.h"

#include <cmath>

namespace
{
const juce::String userCategory { "User" };
const juce::String presetExtension { ".xml" };

std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return nullptr;

    return readXmlDocument (data.getData(), data.getSize());
}

/** Full paths compared after upper-casing, so that the user presets are listed
    in the same order whatever the file system's case rules are.
*/
struct PathOrderIgnoringCase
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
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
    userPresetDir.createDirectory();
    loadFactoryPresets();
    scanUserPresets();
}

void PresetManager::applyState (const juce::ValueTree& source)
{
    for (const auto& child : parameters.state)
    {
        if (! child.hasType ("PARAM"))
            continue;

        const auto id = child.getProperty ("id").toString();

        if (id.isEmpty() || ! source.hasProperty (id))
            continue;

        const auto value = (float) readPlainValue (source.getProperty (id));

        if (auto* parameter = parameters.getParameter (id))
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
    if (auto xml = parsePresetFile (file))
        applyState (juce::ValueTree::fromXml (*xml));
}

void PresetManager::scanUserPresets()
{
    for (int i = presets.size(); --i >= 0;)
        if (presets.getReference (i).category == userCategory)
            presets.remove (i);

    if (! userPresetDir.isDirectory())
        return;

    auto files = userPresetDir.findChildFiles (juce::File::findFiles, false, "*" + presetExtension);
    PathOrderIgnoringCase order;
    files.sort (order);

    for (const auto& file : files)
        if (auto xml = parsePresetFile (file))
            presets.add ({ file.getFileNameWithoutExtension(), userCategory, juce::ValueTree::fromXml (*xml), file });
}

PresetManager::SaveResult PresetManager::savePreset (const juce::String& name)
{
    const auto legalName = juce::File::createLegalFileName (name.trim());

    if (legalName.isEmpty())
        return { SaveResult::Outcome::nameHasNoLegalCharacter, {} };

    juce::ValueTree tree ("BrimwellPreset");

    for (const auto& child : parameters.state)
    {
        if (! child.hasType ("PARAM"))
            continue;

        const auto id = child.getProperty ("id").toString();

        if (id.isEmpty())
            continue;

        if (auto* value = parameters.getRawParameterValue (id))
            tree.setProperty (id, static_cast<double> (value->load()), nullptr);
    }

    // The folder may have been removed since the editor opened.
    if (userPresetDir.createDirectory().failed())
        return { SaveResult::Outcome::folderNotWritable, userPresetDir };

    const auto target = userPresetDir.getChildFile (legalName + presetExtension);

    if (! tree.createXml()->writeTo (target))
        return { SaveResult::Outcome::fileNotWritable, target };

    scanUserPresets();

    for (int i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets.getReference (i);

        if (preset.category == userCategory && preset.name == legalName)
        {
            currentIndex = i;
            break;
        }
    }

    return { SaveResult::Outcome::saved, target };
}

void PresetManager::deleteUserPreset (int index)
{
    if (! isUserPreset (index))
        return;

    presets.getReference (index).file.deleteFile();
    scanUserPresets();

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

        if (preset.category != lastCategory)
        {
            if (preset.category.isNotEmpty())
                box.addSectionHeading (preset.category);

            lastCategory = preset.category;
        }

        box.addItem (preset.name, i + 1);
    }
}
