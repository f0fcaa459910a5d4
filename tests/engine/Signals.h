#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <functional>

namespace testsignals
{
/** A sine of the given frequency and amplitude on every channel. */
inline juce::AudioBuffer<float> sine (int numChannels, int numSamples, double sampleRate, double frequency, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);

        for (int channel = 0; channel < numChannels; ++channel)
            buffer.setSample (channel, i, value);
    }

    return buffer;
}

/** Runs the buffer through a processing function in blocks, in place. */
inline void inBlocks (juce::AudioBuffer<float>& buffer, int blockSize, const std::function<void (juce::AudioBuffer<float>&)>& process)
{
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int length = std::min (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        process (block);
    }
}

/** RMS of channel 0 over the second half of the buffer, after any settling. */
inline float settledRms (const juce::AudioBuffer<float>& buffer)
{
    const int half = buffer.getNumSamples() / 2;
    return buffer.getRMSLevel (0, half, buffer.getNumSamples() - half);
}

/** The gain a processing function applies to a sine, measured after it settles. */
inline float measuredGain (double sampleRate, double frequency, const std::function<void (juce::AudioBuffer<float>&)>& process)
{
    const float amplitude = 0.1f;
    auto buffer = sine (2, (int) sampleRate, sampleRate, frequency, amplitude);
    inBlocks (buffer, 512, process);
    return settledRms (buffer) / (amplitude / std::sqrt (2.0f));
}

inline float toDecibels (float gain)
{
    return 20.0f * std::log10 (gain);
}
} // namespace testsignals
