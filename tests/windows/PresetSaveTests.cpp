// Saving presets under names that Windows treats apart, run under Wine: each
// save ends in a file that the list shows, or reports that it saved nothing
// and leaves the list as it was.
#include "editor/PresetManager.h"
#include "engine/BrimwellAudioProcessor.h"

#include <gtest/gtest.h>

#include <iostream>

TEST (WindowsPresetSave, EndsInAListedFileOrSavesNothing)
{
    BrimwellAudioProcessor processor;
    PresetManager manager (processor.parameters);
    manager.userPresetDir.deleteRecursively();
    manager.scanUserPresets();

    auto* drive = processor.parameters.getParameter ("drive");

    // Names the system keeps for devices, with and without another case, and
    // names that other systems read as paths.
    for (const auto* name : { "CON", "nul", "COM1", "LPT1", "~Bass", "Plain" })
    {
        SCOPED_TRACE (name);
        drive->setValueNotifyingHost (drive->convertTo0to1 (42.0f));
        const auto listBefore = manager.presets;
        const auto indexBefore = manager.currentIndex;

        const auto result = manager.savePreset (name);
        const char* outcomes[] = { "saved", "name has no legal character", "folder not writable", "file not writable", "written but not listed" };
        std::cout << name << ": " << outcomes[(int) result.outcome] << ", " << result.file.getFullPathName() << std::endl;

        if (result.wasSaved())
        {
            const auto& current = manager.presets.getReference (manager.currentIndex);
            EXPECT_EQ (current.file, result.file);
            EXPECT_EQ (current.name, juce::String (name));
            EXPECT_EQ (current.file.getParentDirectory(), manager.userPresetDir);
            EXPECT_TRUE (current.file.existsAsFile());

            manager.loadPreset (manager.currentIndex);
            EXPECT_EQ (processor.parameters.getRawParameterValue ("drive")->load(), 42.0f);
        }
        else
        {
            EXPECT_EQ (manager.presets.size(), listBefore.size());
            EXPECT_EQ (manager.currentIndex, indexBefore);
        }
    }
}
