// Feeds arbitrary bytes as a preset file, both picked from disk and found by
// the folder scan: nothing may crash, and every parameter must stay inside its
// range.
#include "editor/PresetManager.h"
#include "engine/BrimwellAudioProcessor.h"

#include <cstdlib>

namespace
{
/** HOME points at a folder of its own while the fuzzer runs, so that the preset
    folder never lands in the real Documents folder.
*/
struct TemporaryHome
{
    TemporaryHome()
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        folder.deleteRecursively();
    }

    juce::File folder { juce::File::createTempFile ("preset-fuzzer-home") };
};

struct Harness
{
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    BrimwellAudioProcessor processor;
    PresetManager manager { processor.parameters };
};

Harness& harness()
{
    static Harness instance;
    return instance;
}

void checkRanges (BrimwellAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto& range = ranged->getNormalisableRange();
        const float value = processor.parameters.getRawParameterValue (ranged->getParameterID())->load();

        if (! (value >= range.start && value <= range.end))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = harness();
    const auto file = h.manager.userPresetDir.getChildFile ("Fuzzed.xml");

    if (! file.replaceWithData (data, size))
        std::abort();

    h.manager.loadPresetFromFile (file);
    checkRanges (h.processor);

    h.manager.scanUserPresets();

    for (int i = 0; i < h.manager.presets.size(); ++i)
        if (h.manager.isUserPreset (i))
            h.manager.loadPreset (i);

    checkRanges (h.processor);
    return 0;
}
