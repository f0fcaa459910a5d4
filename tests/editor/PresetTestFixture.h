#pragma once

#include "editor/PresetManager.h"
#include "engine/BrimwellAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace juce
{
inline void PrintTo (const String& text, std::ostream* out)
{
    *out << '"' << text << '"';
}

inline void PrintTo (const StringArray& texts, std::ostream* out)
{
    *out << "[\"" << texts.joinIntoString ("\", \"") << "\"]";
}
} // namespace juce

/** A real processor for its parameters, and HOME pointed at a fresh folder so
    that the preset folder lands in a throwaway Documents folder.
*/
class PresetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv ("HOME"))
            previousHome = home;

        temporaryHome = juce::File::createTempFile ("home");
        ASSERT_TRUE (temporaryHome.createDirectory().wasOk());
        ::setenv ("HOME", temporaryHome.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        temporaryHome.deleteRecursively();
    }

    juce::File presetFolder() const
    {
        return temporaryHome.getChildFile ("Documents/Tolvaris/Brimwell/Presets");
    }

    float valueOf (const juce::String& id) const
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }

    void setValue (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    std::map<juce::String, float> allValues() const
    {
        std::map<juce::String, float> values;

        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                values[ranged->getParameterID()] = valueOf (ranged->getParameterID());

        return values;
    }

    juce::StringArray userNames (const PresetManager& manager) const
    {
        juce::StringArray names;

        for (const auto& preset : manager.presets)
            if (preset.category == "User")
                names.add (preset.name);

        return names;
    }

    BrimwellAudioProcessor processor;
    juce::File temporaryHome;
    juce::String previousHome;
};
