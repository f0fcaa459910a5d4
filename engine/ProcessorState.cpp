#include "engine/BrimwellAudioProcessor.h"

#include <cmath>
#include <limits>

void BrimwellAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

namespace
{
/** The framework's text and XML readers run past the end of malformed UTF-8,
    so the blob's text is checked before anything reads it as UTF-8.
*/
bool hasValidText (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = std::min ((int) juce::ByteOrder::littleEndianInt (bytes + 4), sizeInBytes - 8);
    return length <= 0 || juce::CharPointer_UTF8::isValidString (bytes + 8, length);
}

/** The framework sets and announces a parameter whenever a restored value is
    not exactly its current one; within float tolerance they count as equal.
*/
bool sameValue (float a, float b)
{
    const auto difference = std::abs (a - b);
    return std::isfinite (difference) && difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

/** Prepares a restored tree for the framework: every stored value is read as
    a number here (the framework's reader takes "nan" and overflows on long
    exponents), and a parameter the state does not name gets an entry holding
    its current value, where the framework would reset it to its default.
*/
void settleValues (juce::ValueTree& newState,
                   juce::AudioProcessorValueTreeState& parameters,
                   const juce::Array<juce::AudioProcessorParameter*>& processorParameters)
{
    juce::StringArray ids;

    for (auto* parameter : processorParameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    for (auto child : newState)
    {
        const auto id = child["id"].toString();

        if (! ids.contains (id) || ! child.hasProperty ("value"))
            continue;

        const auto current = parameters.getRawParameterValue (id)->load();
        const auto value = readPlainValue (child["value"]);
        child.setProperty ("value", sameValue ((float) value, current) ? (double) current : value, nullptr);
    }

    // In the order the framework itself adds missing entries.
    ids.sort (false);

    for (const auto& id : ids)
        if (! newState.getChildWithProperty ("id", id).isValid())
            newState.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", parameters.getRawParameterValue (id)->load() } }), nullptr);
}
} // namespace

void BrimwellAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! hasValidText (data, sizeInBytes))
        return;

    // Checks the size, the magic, the length field and that the text parses.
    const std::unique_ptr<juce::XmlElement> xml (getXmlFromBinary (data, sizeInBytes));

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    settleValues (newState, parameters, getParameters());
    parameters.replaceState (newState);
}
