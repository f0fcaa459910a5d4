// Feeds arbitrary bytes to setStateInformation: nothing may crash, and every
// parameter must stay inside its range.
#include "engine/BrimwellAudioProcessor.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Made once and never destroyed: libFuzzer leaves through exit(), when the
// framework's own statics may already be gone.
BrimwellAudioProcessor& processor()
{
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new BrimwellAudioProcessor();
    juce::ignoreUnused (juceInitialiser);
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) std::min (size, (size_t) std::numeric_limits<int>::max()));

    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto& range = ranged->getNormalisableRange();
        const float value = p.parameters.getRawParameterValue (ranged->getParameterID())->load();

        if (! (value >= range.start && value <= range.end))
            std::abort();
    }

    return 0;
}
