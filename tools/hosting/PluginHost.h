#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads a VST3 module through JUCE's hosting, as a DAW does, and gives
    the few things a host needs from it: its description, its parameters by
    ID, its bus layouts, rendering and the state a host stores.
*/
namespace hosting
{
/** The VST3 parameter ID a JUCE plug-in gives the parameter with this string
    ID: the string hash h = 31 h + c with bit 31 cleared. "byps" names the
    wrapper's own host bypass, which keeps its fixed ID, and "0x..." is taken
    as a VST3 ID written in hex.
*/
juce::uint32 vst3ParameterId (const juce::String& parameterId);

/** The VST3 ID behind a hosted parameter. */
juce::uint32 vst3ParameterId (const juce::AudioProcessorParameter& parameter);

/** The hosted parameter with this string ID (see vst3ParameterId), or null. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId);

/** Sets a parameter from text, converted by the plug-in itself as if typed
    into the host's parameter view ("60", "P2", "On").
*/
juce::Result setParameterFromText (juce::AudioPluginInstance& plugin, const juce::String& parameterId, const juce::String& text);

/** A layout with one main input bus and one main output bus. */
juce::AudioProcessor::BusesLayout mainBusesLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

/** Runs the whole buffer through the plug-in in blocks of blockSize, in place,
    after switching its buses to the buffer's channel count (mono or stereo
    in and out). The plug-in is prepared for the render and released after it.
*/
juce::Result render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, double sampleRate, int blockSize);

/** The IComponent chunk inside a hosted VST3's state: the bytes the plug-in's
    component wrote, i.e. the processor's blob and the wrapper's trailer.
    Empty when the state holds none.
*/
juce::MemoryBlock componentState (const juce::MemoryBlock& hostState);

/** Owns the plug-in formats of the host. Lives on the message thread. */
class PluginHost
{
public:
    PluginHost();

    /** The description of the first effect in the module at path (a .vst3
        bundle folder or module file).
    */
    juce::Result describe (const juce::String& path, juce::PluginDescription& description);

    /** A new instance of the first effect in the module at path; null with
        an error message when it cannot be loaded.
    */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& path, double sampleRate, int blockSize, juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};
} // namespace hosting
