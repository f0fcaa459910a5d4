#include "engine/BrimwellAudioProcessor.h"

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
    juce::StringArray ids;

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    ids.sort (false);

    for (const auto& id : ids)
    {
        auto child = newState.getChildWithProperty ("id", id);

        if (! child.isValid())
        {
            // The framework would reset a parameter the state does not name to
            // its default; it keeps its current value instead.
            newState.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", parameters.getRawParameterValue (id)->load() } }), nullptr);
        }
        else if (child.hasProperty ("value"))
        {
            // Read here rather than by the framework, which takes "nan" and
            // overflows on long exponents.
            child.setProperty ("value", readPlainValue (child["value"]), nullptr);
        }
    }

    parameters.replaceState (newState);
}
