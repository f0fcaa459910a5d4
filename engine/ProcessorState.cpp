#include "engine/BrimwellAudioProcessor.h"
#include "engine/XmlReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

void BrimwellAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();

    {
        const juce::ScopedLock lock (setAsideLock);

        // In rising order, so that each goes back to the place it came from.
        for (const auto& entry : setAsideChildren)
            state.addChild (entry.child.createCopy(), entry.index, nullptr);
    }

    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

namespace
{
/** The framework's binary envelope: "VC2!", the text's length as a signed
    32-bit number, the text. A blob shorter than announced, or without its
    closing zero byte, is read as far as it goes.
*/
std::unique_ptr<juce::XmlElement> readEnvelope (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8 || std::memcmp (data, "VC2!", 4) != 0)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return nullptr;

    return readXmlDocument (bytes + 8, (size_t) std::min (length, sizeInBytes - 8));
}

/** The framework sets and announces a parameter whenever a restored value is
    not exactly its current one; within float tolerance they count as equal.
*/
bool sameValue (float a, float b)
{
    const auto difference = std::abs (a - b);
    return std::isfinite (difference) && difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

juce::StringArray parameterIds (const juce::Array<juce::AudioProcessorParameter*>& processorParameters)
{
    juce::StringArray ids;

    for (auto* parameter : processorParameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    return ids;
}

/** The framework binds a parameter to any child carrying its ID, whatever the
    child's type, and reads that child's value. Children other than "PARAM"
    that carry a parameter's ID are taken out here, before the tree is
    installed.
*/
std::vector<BrimwellAudioProcessor::SetAsideChild> setAsideOtherCarriers (juce::ValueTree& newState, const juce::StringArray& ids)
{
    std::vector<BrimwellAudioProcessor::SetAsideChild> setAside;

    for (int i = 0; i < newState.getNumChildren(); ++i)
    {
        const auto child = newState.getChild (i);

        if (! child.hasType ("PARAM") && ids.contains (child["id"].toString()))
            setAside.push_back ({ i, child });
    }

    for (auto it = setAside.rbegin(); it != setAside.rend(); ++it)
        newState.removeChild (it->index, nullptr);

    return setAside;
}

/** Prepares a restored tree for the framework: every stored value is read as
    a number here (the framework's reader takes "nan" and overflows on long
    exponents), and a parameter the state does not name gets an entry holding
    its current value, where the framework would reset it to its default.
*/
void settleValues (juce::ValueTree& newState, juce::AudioProcessorValueTreeState& parameters, juce::StringArray ids)
{
    for (auto child : newState)
    {
        const auto id = child["id"].toString();

        if (! child.hasType ("PARAM") || ! ids.contains (id) || ! child.hasProperty ("value"))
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
    const auto xml = readEnvelope (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateType))
        return;

    const auto ids = parameterIds (getParameters());
    auto newState = juce::ValueTree::fromXml (*xml);
    auto setAside = setAsideOtherCarriers (newState, ids);
    settleValues (newState, parameters, ids);
    parameters.replaceState (newState);

    {
        const juce::ScopedLock lock (setAsideLock);
        std::swap (setAsideChildren, setAside);
    }
}
