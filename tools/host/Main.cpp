/*
 * Implements a command-line host with info, render and screenshot commands for a VST3 bundle. main
 * sets up JUCE's GUI support, drops the program name and dispatches on the first argument. render
 * first fills RenderOptions through parseRenderOptions, then builds or reads the clip, loads the
 * plug-in at the clip's rate and block size, restores state, applies --set values, renders the
 * clip in place, writes it and saves the state. Runtime errors go through fail with exit code 1
 * and argument errors through misuse with exit code 2, both to stderr with the same prefix.
 */
#include "hosting/AudioFiles.h"
#include "hosting/EditorCapture.h"
#include "hosting/PluginHost.h"

#include <iostream>
#include <utility>
#include <vector>

namespace
{
// failed is for errors after the arguments were accepted; misused is for rejected arguments.
constexpr int failed = 1;
constexpr int misused = 2;

const char* const usage = R"(usage:
  caldrim-host info PLUGIN
  caldrim-host render PLUGIN IN.wav OUT.wav [options]
  caldrim-host render PLUGIN --test-signal OUT.wav [options]
  caldrim-host screenshot PLUGIN OUT.png

PLUGIN is a .vst3 bundle. Render options:
  --set ID=VALUE      sets a parameter by its string ID ("byps" is the host's
                      Bypass); the plug-in reads VALUE as text typed into a host
  --block-size N      samples per block (default 512)
  --sample-rate HZ    rate given to the plug-in and written to OUT.wav
                      (default: the input's rate, 48000 for the test signal)
  --load-state FILE   restores a state the host stored, before the --set options
  --save-state FILE   stores the host's state after rendering
  --write-input FILE  also writes the input, e.g. the test signal
)";

void print (const juce::String& text)
{
    std::cout << text << std::endl;
}

int fail (const juce::String& message)
{
    std::cerr << "caldrim-host: " << message << std::endl;
    return failed;
}

// Unlike fail, misuse follows the message with a blank line and the full usage text.
int misuse (const juce::String& message)
{
    std::cerr << "caldrim-host: " << message << "\n\n"
              << usage;
    return misused;
}

juce::String hex (juce::uint32 value)
{
    // The value is printed as eight uppercase hex digits, so 0x2E22B9 becomes 0x002E22B9.
    return "0x" + juce::String::toHexString ((juce::int64) value).toUpperCase().paddedLeft ('0', 8);
}

juce::String levelsText (const juce::String& label, const juce::AudioBuffer<float>& audio)
{
    const auto levels = hosting::measureLevels (audio);
    // Padding the label to eight characters lines the two reports up: "input" becomes "input
    // peak ...".
    return label.paddedRight (' ', 8) + "peak " + juce::String (levels.peakDb, 2) + " dBFS, RMS " + juce::String (levels.rmsDb, 2) + " dBFS";
}

int info (const juce::String& path)
{
    hosting::PluginHost host;
    juce::PluginDescription description;

    // The description comes from describe, and the parameter list from an instance loaded at 48000
    // Hz and 512 samples per block; either failure exits with 1.
    if (const auto described = host.describe (path, description); described.failed())
        return fail (described.getErrorMessage());

    juce::String error;
    auto plugin = host.load (path, 48000.0, 512, error);

    if (plugin == nullptr)
        return fail ("cannot load " + path + ": " + error);

    print ("name        " + description.name);
    print ("vendor      " + description.manufacturerName);
    print ("version     " + description.version);
    print ("category    " + description.category);
    print ("unique id   " + hex ((juce::uint32) description.uniqueId));
    print ("inputs      " + juce::String (description.numInputChannels));
    print ("outputs     " + juce::String (description.numOutputChannels));
    print ("parameters  " + juce::String (plugin->getParameters().size()));

    // Each row holds the index right-aligned to four places, the VST3 parameter ID in hex, the
    // name cut to 128 characters and padded to 16, then the current value as the plug-in formats
    // it.
    for (auto* parameter : plugin->getParameters())
        print (juce::String (parameter->getParameterIndex()).paddedLeft (' ', 4) + "  "
               + hex (hosting::vst3ParameterId (*parameter)) + "  "
               + parameter->getName (128).paddedRight (' ', 16) + "  "
               + parameter->getCurrentValueAsText());

    return 0;
}

juce::Result readFile (const juce::String& path, juce::MemoryBlock& data)
{
    if (! juce::File (path).loadFileAsData (data))
        return juce::Result::fail ("cannot read " + path);

    return juce::Result::ok();
}

juce::Result writeFile (const juce::String& path, const juce::MemoryBlock& data)
{
    if (! juce::File (path).replaceWithData (data.getData(), data.getSize()))
        return juce::Result::fail ("cannot write " + path);

    return juce::Result::ok();
}

struct RenderOptions
{
    // An empty string means the option was not given; sampleRate 0 means no --sample-rate.
    juce::String plugin, input, output, loadState, saveState, writeInput;
    bool testSignal = false;
    int blockSize = 512;
    double sampleRate = 0.0;
    std::vector<std::pair<juce::String, juce::String>> parameters;
};

juce::Result parseRenderOptions (const juce::StringArray& args, RenderOptions& options)
{
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // --test-signal is the only option without a value; any other argument starting with "--"
        // takes the next argument as its value, even when that one also starts with "--".
        if (arg == "--test-signal")
        {
            options.testSignal = true;
            continue;
        }

        if (! arg.startsWith ("--"))
        {
            positional.add (arg);
            continue;
        }

        // A value-taking option given as the last argument is refused.
        if (i + 1 >= args.size())
            return juce::Result::fail (arg + " needs a value");

        const auto value = args[++i];

        if (arg == "--set")
        {
            // The ID must not be empty. Splitting at the first '=' keeps later ones in the value,
            // so "a=b=c" sets a to "b=c", and an empty value is accepted.
            if (! value.containsChar ('=') || value.startsWithChar ('='))
                return juce::Result::fail ("--set needs ID=VALUE, not \"" + value + "\"");

            options.parameters.emplace_back (value.upToFirstOccurrenceOf ("=", false, false),
                                             value.fromFirstOccurrenceOf ("=", false, false));
        }
        else if (arg == "--block-size")
        {
            // Anything but digits becomes 0 and is refused, so "-5" and "12x" fail.
            options.blockSize = value.containsOnly ("0123456789") ? value.getIntValue() : 0;

            if (options.blockSize < 1)
                return juce::Result::fail ("the block size must be a positive whole number, not \"" + value + "\"");
        }
        else if (arg == "--sample-rate")
        {
            // Text that is not a number reads as 0 and is refused.
            options.sampleRate = value.getDoubleValue();

            if (options.sampleRate <= 0.0)
                return juce::Result::fail ("the sample rate must be positive, not \"" + value + "\"");
        }
        else if (arg == "--load-state")
            options.loadState = value;
        else if (arg == "--save-state")
            options.saveState = value;
        else if (arg == "--write-input")
            options.writeInput = value;
        else
            return juce::Result::fail ("unknown option " + arg);
    }

    // The test signal takes the place of IN.wav, so two positional arguments are expected instead
    // of three; OUT.wav is always the last.
    const auto expected = options.testSignal ? 2 : 3;

    if (positional.size() != expected)
        return juce::Result::fail (options.testSignal ? "render --test-signal needs PLUGIN and OUT.wav"
                                                      : "render needs PLUGIN, IN.wav and OUT.wav");

    options.plugin = positional[0];
    options.input = options.testSignal ? juce::String() : positional[1];
    options.output = positional[expected - 1];
    return juce::Result::ok();
}

int render (const juce::StringArray& args)
{
    RenderOptions options;

    if (const auto parsed = parseRenderOptions (args, options); parsed.failed())
        return misuse (parsed.getErrorMessage());

    hosting::AudioClip clip;

    // The test signal is made at the --sample-rate value, or at 48000 Hz without it.
    if (options.testSignal)
        clip = hosting::makeTestSignal (options.sampleRate > 0.0 ? options.sampleRate : 48000.0);
    else if (const auto read = hosting::readWav (juce::File (options.input), clip); read.failed())
        return fail (read.getErrorMessage());

    // Only the stored rate changes and the samples stay as they are, so a read file is processed
    // and written as if recorded at the given rate.
    if (options.sampleRate > 0.0)
        clip.sampleRate = options.sampleRate;

    // The input is written before the plug-in is loaded, so it exists even when loading or
    // rendering fails later.
    if (options.writeInput.isNotEmpty())
        if (const auto written = hosting::writeWav (juce::File (options.writeInput), clip); written.failed())
            return fail (written.getErrorMessage());

    hosting::PluginHost host;
    juce::String error;
    auto plugin = host.load (options.plugin, clip.sampleRate, options.blockSize, error);

    if (plugin == nullptr)
        return fail ("cannot load " + options.plugin + ": " + error);

    // State is restored before the --set values so that they override what the state holds.
    if (options.loadState.isNotEmpty())
    {
        juce::MemoryBlock state;

        if (const auto read = readFile (options.loadState, state); read.failed())
            return fail (read.getErrorMessage());

        plugin->setStateInformation (state.getData(), (int) state.getSize());
    }

    for (const auto& [id, value] : options.parameters)
        if (const auto set = hosting::setParameterFromText (*plugin, id, value); set.failed())
            return fail (set.getErrorMessage());

    // A copy of the input is kept for the level report, since rendering overwrites clip.samples.
    const auto input = clip.samples;

    if (const auto rendered = hosting::render (*plugin, clip.samples, clip.sampleRate, options.blockSize); rendered.failed())
        return fail (rendered.getErrorMessage());

    // The output is written only after rendering succeeds, so every earlier failure leaves no
    // OUT.wav.
    if (const auto written = hosting::writeWav (juce::File (options.output), clip); written.failed())
        return fail (written.getErrorMessage());

    // State is taken after rendering, so it includes the --set values applied above.
    if (options.saveState.isNotEmpty())
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);

        if (const auto written = writeFile (options.saveState, state); written.failed())
            return fail (written.getErrorMessage());
    }

    print ("rendered " + juce::String (clip.samples.getNumSamples()) + " samples, " + juce::String (clip.samples.getNumChannels())
           + " channels at " + juce::String (clip.sampleRate) + " Hz in blocks of " + juce::String (options.blockSize));
    print (levelsText ("input", input));
    print (levelsText ("output", clip.samples));
    return 0;
}

int screenshot (const juce::String& path, const juce::String& outputPath)
{
    hosting::PluginHost host;
    juce::String error;
    auto plugin = host.load (path, 48000.0, 512, error);

    if (plugin == nullptr)
        return fail ("cannot load " + path + ": " + error);

    juce::Image shot;

    if (const auto captured = hosting::captureEditor (*plugin, shot); captured.failed())
        return fail (captured.getErrorMessage());

    const juce::File output (outputPath);
    output.getParentDirectory().createDirectory();
    // The old file is deleted first because a JUCE FileOutputStream appends to an existing file,
    // which would leave the new PNG after the old bytes.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;

    if (stream.failedToOpen() || ! png.writeImageToStream (shot, stream))
        return fail ("cannot write " + outputPath);

    print ("saved the " + juce::String (shot.getWidth()) + " x " + juce::String (shot.getHeight()) + " editor to " + outputPath);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Keeps JUCE's GUI and message support initialised for the whole run.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // With no arguments, args[0] is an empty string, not an error, and removing it does nothing,
    // so that case reaches the "no command given" branch.
    const auto command = args[0];
    args.remove (0);

    if (command == "info" && args.size() == 1)
        return info (args[0]);

    // render takes any number of arguments and rejects wrong ones itself; info and screenshot need
    // exactly one and two, and other counts fall through to the last misuse.
    if (command == "render")
        return render (args);

    if (command == "screenshot" && args.size() == 2)
        return screenshot (args[0], args[1]);

    if (command == "--help" || command == "help")
    {
        std::cout << usage;
        return 0;
    }

    if (command.isEmpty())
        return misuse ("no command given");

    return misuse ("wrong arguments for \"" + command + "\"");
}
