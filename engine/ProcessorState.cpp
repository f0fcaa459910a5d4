#include "engine/BrimwellAudioProcessor.h"

void BrimwellAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void BrimwellAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Checks the size, the magic, the length field and that the text parses.
    const std::unique_ptr<juce::XmlElement> xml (getXmlFromBinary (data, sizeInBytes));

    if (xml == nullptr || !xml->hasTagName (parameters.state.getType()))
        return;

    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}
