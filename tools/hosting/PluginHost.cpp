/*
 * Maps string parameter IDs to the 32-bit VST3 IDs that JUCE hosting exposes, so a caller can find
 * a hosted parameter by the ID the plug-in's source uses and set it from text. render drives a
 * loaded instance through a buffer in place, block by block, between prepareToPlay and
 * releaseResources. componentState digs the component's chunk out of a stored host state.
 * PluginHost registers the VST3 format only, and load goes through describe, so the first type
 * found in the module is what gets instantiated.
 */
#include "hosting/PluginHost.h"

namespace hosting
{
namespace
{
    // The ID JUCE's VST3 wrapper gives its own bypass parameter when the
    // processor declares none: the four characters "byps".
    constexpr juce::uint32 wrapperBypassId = 0x62797073;
} // namespace

juce::uint32 vst3ParameterId (const juce::String& parameterId)
{
    if (parameterId == "byps")
        return wrapperBypassId;

    if (parameterId.startsWithIgnoreCase ("0x"))
        return (juce::uint32) parameterId.substring (2).getHexValue64();

    // This is a Java-style string hash that wraps around in unsigned 32-bit arithmetic: for "ab"
    // it gives 97, then 97 × 31 + 98 = 3105.
    juce::uint32 hash = 0;

    // getAndAdvance yields whole code points, so a non-ASCII character adds its code point, not
    // its UTF-8 bytes.
    for (auto c = parameterId.getCharPointer(); ! c.isEmpty();)
        hash = 31u * hash + (juce::uint32) c.getAndAdvance();

    // Clearing bit 31 keeps the result within the positive range of a signed 32-bit ID.
    return hash & 0x7fffffffu;
}

juce::uint32 vst3ParameterId (const juce::AudioProcessorParameter& parameter)
{
    // JUCE's VST3 hosting names each parameter by its VST3 ID in decimal.
    if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        return (juce::uint32) hosted->getParameterID().getLargeIntValue();

    return 0;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId)
{
    const auto id = vst3ParameterId (parameterId);

    // A linear search compares both sides as VST3 IDs and returns the first match.
    for (auto* parameter : plugin.getParameters())
        if (vst3ParameterId (*parameter) == id)
            return parameter;

    return nullptr;
}

juce::Result setParameterFromText (juce::AudioPluginInstance& plugin, const juce::String& parameterId, const juce::String& text)
{
    auto* parameter = findParameter (plugin, parameterId);

    if (parameter == nullptr)
        return juce::Result::fail ("the plug-in has no parameter \"" + parameterId + "\"");

    // getValueForText lets the plug-in parse the text into a normalised value, which setValue then
    // applies directly.
    parameter->setValue (parameter->getValueForText (text));
    return juce::Result::ok();
}

juce::AudioProcessor::BusesLayout mainBusesLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

juce::Result render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, double sampleRate, int blockSize)
{
    const auto channels = audio.getNumChannels();

    if (channels != 1 && channels != 2)
        return juce::Result::fail ("only mono and stereo audio can be rendered, not " + juce::String (channels) + " channels");

    if (blockSize < 1 || sampleRate <= 0.0)
        return juce::Result::fail ("the block size and the sample rate must be positive");

    const auto channelSet = juce::AudioChannelSet::canonicalChannelSet (channels);

    // The layout is set before prepareToPlay so the plug-in prepares for the channel count it will
    // actually get. canonicalChannelSet gives mono for 1 and stereo for 2.
    if (! plugin.setBusesLayout (mainBusesLayout (channelSet, channelSet)))
        return juce::Result::fail ("the plug-in refuses " + channelSet.getDescription() + " in and out");

    plugin.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer midi;

    // The last block takes what is left: 1000 samples with a blockSize of 512 run as 512, then
    // 488.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        // A view into the caller's buffer, so the plug-in works in place.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(),
                                        channels,
                                        start,
                                        juce::jmin (blockSize, audio.getNumSamples() - start));
        plugin.processBlock (block, midi);
        // The plug-in may leave MIDI events in the buffer, so it is emptied before the next block.
        midi.clear();
    }

    plugin.releaseResources();
    return juce::Result::ok();
}

juce::MemoryBlock componentState (const juce::MemoryBlock& hostState)
{
    // JUCE's VST3 hosting keeps the component's and the controller's chunks
    // as base64 text in one binary-wrapped XML element.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock chunk;

    // Missing XML, a missing IComponent child or bad base64 all leave the chunk empty.
    if (xml != nullptr)
        if (auto* component = xml->getChildByName ("IComponent"))
            if (! chunk.fromBase64Encoding (component->getAllSubText()))
                chunk.reset();

    return chunk;
}

PluginHost::PluginHost()
{
    formats.addFormat (new juce::VST3PluginFormat());
}

juce::Result PluginHost::describe (const juce::String& path, juce::PluginDescription& description)
{
    juce::File file (path);

#if JUCE_WINDOWS
    // JUCE 7 on Windows loads the module file inside a bundle folder, not the folder.
    if (file.isDirectory())
        file = file.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (file.getFileName());
#endif

    if (! file.exists())
        return juce::Result::fail ("no plug-in at " + path);

    juce::OwnedArray<juce::PluginDescription> found;

    for (auto* format : formats.getFormats())
        format->findAllTypesForFile (found, file.getFullPathName());

    if (found.isEmpty())
        return juce::Result::fail ("no VST3 plug-in found in " + path);

    description = *found.getFirst();
    return juce::Result::ok();
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::load (const juce::String& path, double sampleRate, int blockSize, juce::String& error)
{
    juce::PluginDescription description;
    const auto described = describe (path, description);

    if (described.failed())
    {
        error = described.getErrorMessage();
        return nullptr;
    }

    // On failure, createPluginInstance returns null and writes its reason into error.
    return formats.createPluginInstance (description, sampleRate, blockSize, error);
}
} // namespace hosting
