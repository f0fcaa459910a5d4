#pragma once

#include "engine/BrimwellAudioProcessor.h"

#include <map>

namespace testsupport
{
/** Sets a parameter to a plain value the way a preset or a host does. */
inline void setPlain (BrimwellAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** The plain value the audio thread reads. */
inline float plainValue (BrimwellAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

/** Every parameter's plain value by ID. */
inline std::map<juce::String, float> allPlainValues (BrimwellAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = plainValue (processor, ranged->getParameterID());

    return values;
}
} // namespace testsupport
