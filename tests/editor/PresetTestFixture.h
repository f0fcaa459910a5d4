#pragma once

#include "editor/PresetManager.h"
#include "engine/BrimwellAudioProcessor.h"
#include "tests/support/ParameterAccess.h"
#include "tests/support/TemporaryHome.h"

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
    void SetUp() override { home = std::make_unique<testsupport::TemporaryHome>(); }
    void TearDown() override { home.reset(); }

    juce::File presetFolder() const { return home->presetFolder(); }
    float valueOf (const juce::String& id) { return testsupport::plainValue (processor, id); }
    void setValue (const juce::String& id, float plainValue) { testsupport::setPlain (processor, id, plainValue); }
    std::map<juce::String, float> allValues() { return testsupport::allPlainValues (processor); }

    juce::StringArray userNames (const PresetManager& manager) const
    {
        juce::StringArray names;

        for (const auto& preset : manager.presets)
            if (preset.category == "User")
                names.add (preset.name);

        return names;
    }

    BrimwellAudioProcessor processor;
    std::unique_ptr<testsupport::TemporaryHome> home;
};
