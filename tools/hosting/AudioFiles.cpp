/*
 * Moves audio between WAV files and an AudioClip, synthesises a decaying two-tone stereo test
 * clip, and measures peak and RMS levels. readWav fills a caller's clip from a file,
 * makeTestSignal builds one from scratch, and writeWav stores one as 32-bit float WAV.
 * measureLevels reports on any buffer, such as a clip's samples after a plug-in has processed
 * them.
 */
#include "hosting/AudioFiles.h"

#include <cmath>
#include <limits>

namespace hosting
{
juce::Result readWav (const juce::File& file, AudioClip& clip)
{
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return juce::Result::fail ("cannot open " + file.getFullPathName());

    juce::WavAudioFormat wav;
    // The reader takes over the released stream. With the second argument true, JUCE also deletes
    // the stream when the file is not a readable WAV, so nothing leaks on the failure path.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return juce::Result::fail ("cannot read " + file.getFullPathName() + " as WAV");

    // AudioBuffer sizes are int while the reader counts samples in 64 bits, so longer files are
    // refused before the casts below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        return juce::Result::fail (file.getFullPathName() + " is too long");

    clip.sampleRate = reader->sampleRate;
    clip.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&clip.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return juce::Result::ok();
}

juce::Result writeWav (const juce::File& file, const AudioClip& clip)
{
    // JUCE's file output stream writes on from the end of an existing file, so the old file goes
    // first or the new WAV would follow its bytes.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(),
                                                                          clip.sampleRate,
                                                                          (unsigned int) clip.samples.getNumChannels(),
                                                                          32,
                                                                          {},
                                                                          0));

    if (writer == nullptr)
        return juce::Result::fail ("cannot write WAV with " + juce::String (clip.samples.getNumChannels()) + " channels at " + juce::String (clip.sampleRate) + " Hz");

    // The writer owns the stream from here on.
    stream.release();

    if (! writer->writeFromAudioSampleBuffer (clip.samples, 0, clip.samples.getNumSamples()))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    return juce::Result::ok();
}

AudioClip makeTestSignal (double sampleRate, double seconds)
{
    AudioClip clip;
    clip.sampleRate = sampleRate;
    // At the defaults, 48000 × 3 gives 144000 frames per channel.
    clip.samples.setSize (2, juce::roundToInt (sampleRate * seconds));

    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < clip.samples.getNumSamples(); ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto envelope = std::exp (-t);
        // The sum peaks below 0.45 + 0.25 = 0.70 times the envelope, about -3 dBFS at the start,
        // and exp(-t) brings it down to about 5% after three seconds.
        const auto low = 0.45 * std::sin (twoPi * 110.0 * t);
        const auto high = 0.25 * std::sin (twoPi * 1000.0 * t);
        // A cosine is the sine a quarter period ahead, so only the 1 kHz part differs between left
        // and right.
        const auto highQuarterOn = 0.25 * std::cos (twoPi * 1000.0 * t);

        clip.samples.setSample (0, i, (float) (envelope * (low + high)));
        clip.samples.setSample (1, i, (float) (envelope * (low + highQuarterOn)));
    }

    return clip;
}

Levels measureLevels (const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    double sumOfSquares = 0.0;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        const auto* samples = audio.getReadPointer (channel);

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            peak = juce::jmax (peak, std::abs (samples[i]));
            sumOfSquares += (double) samples[i] * (double) samples[i];
        }
    }

    const auto count = audio.getNumChannels() * audio.getNumSamples();
    // An empty buffer gives a count of 0 and an RMS of 0, which the decibel conversion below turns
    // into its -100 floor.
    const auto rms = count > 0 ? (float) std::sqrt (sumOfSquares / count) : 0.0f;

    return { juce::Decibels::gainToDecibels (peak), juce::Decibels::gainToDecibels (rms) };
}
} // namespace hosting
