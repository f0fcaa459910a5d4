#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace hosting
{
/** Audio with the rate it was recorded at. */
struct AudioClip
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

/** Reads a whole WAV file. */
juce::Result readWav (const juce::File& file, AudioClip& clip);

/** Writes 32-bit float WAV, so a render keeps every bit of the plug-in's output. */
juce::Result writeWav (const juce::File& file, const AudioClip& clip);

/** The built-in test signal: a 110 Hz and a 1 kHz tone in stereo (the 1 kHz
    a quarter turn apart between the channels, so the sides differ), decaying
    from a peak near -3 dBFS over a few seconds.
*/
AudioClip makeTestSignal (double sampleRate = 48000.0, double seconds = 3.0);

/** Peak and RMS over all channels, in dBFS (-100 for silence). */
struct Levels
{
    float peakDb = -100.0f;
    float rmsDb = -100.0f;
};

Levels measureLevels (const juce::AudioBuffer<float>& audio);
} // namespace hosting
