/*
 * Holds the filter stages of the chain and the helpers they share. The biquads built on
 * DuplicatedIir get fresh coefficients by copying into their existing coefficient set, and every
 * corner frequency first passes through limitCorner. Most stages read their own sampleRate field
 * when they compute coefficients, so it has to be set before update or setShelves is called;
 * HighPassStage takes the rate as an argument instead. LowPassBiquad and DcBlocker keep their own
 * histories for the first two channels only.
 */
#include "engine/Stages.h"

void installCoefficients (DuplicatedIir& filter, const std::array<float, 6>& values)
{
    *filter.state = values;
}

void processWhole (DuplicatedIir& filter, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}

float limitCorner (float frequencyHz, double sampleRate)
{
    // At 48 kHz the cap is 23520 Hz and the 8 kHz shelf passes unchanged; at an 8 kHz rate the cap
    // is 3920 Hz, so that shelf's corner drops to 3920 Hz.
    return std::min (frequencyHz, (float) (sampleRate * 0.49));
}

void ToneStage::setShelves (float lowGain, float highGain)
{
    installCoefficients (lowShelf, ArrayCoefficients::makeLowShelf (sampleRate, limitCorner (100.0f, sampleRate), 0.7f, lowGain));
    installCoefficients (highShelf, ArrayCoefficients::makeHighShelf (sampleRate, limitCorner (8000.0f, sampleRate), 0.7f, highGain));
}

void ToneStage::process (juce::AudioBuffer<float>& buffer, float t, float c)
{
    // With t = 0.5 both shelves get 1.1; t = 0 gives 1.5 low and 0.7 high, a darker tilt, and t =
    // 1 the reverse.
    setShelves (1.5f - t * 0.8f, t * 0.8f + 0.7f);

    processWhole (lowShelf, buffer);
    processWhole (highShelf, buffer);

    colourAmount = c;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = colourSample (samples[i], colourAmount);
    }
}

void HighPassStage::update (double sampleRate, float frequencyHz)
{
    installCoefficients (filter, ArrayCoefficients::makeHighPass (sampleRate, limitCorner (frequencyHz, sampleRate), 0.7f));
}

void LowPassBiquad::setCutoff (float cutoffHz)
{
    // A cutoff of 0 or below switches the filter off, and process then leaves the buffer
    // untouched; the history is kept.
    active = cutoffHz > 0.0f;

    if (! active)
        return;

    // w0 = 2 pi fc / fs, and 1.4142 is 2Q for Q = 0.7071. At 9 kHz and 44.1 kHz, w0 is about
    // 1.282.
    const float w0 = 6.2831855f * limitCorner (cutoffHz, sampleRate) / (float) sampleRate;
    const float s = std::sin (w0);
    const float c = std::cos (w0);
    const float alpha = s / 1.4142f;
    const float a0 = 1.0f + alpha;

    // All five coefficients are divided by a0, so the recursion below needs no a0 term.
    b0 = (1.0f - c) * 0.5f / a0;
    b1 = (1.0f - c) / a0;
    b2 = (1.0f - c) * 0.5f / a0;
    a1 = (-2.0f * c) / a0;
    a2 = (1.0f - alpha) / a0;
}

void LowPassBiquad::clearHistory()
{
    x1 = x2 = y1 = y2 = {};
}

void LowPassBiquad::process (juce::AudioBuffer<float>& buffer)
{
    if (! active)
        return;

    // Channels past the second pass through unfiltered.
    for (size_t channel = 0; channel < std::min ((size_t) buffer.getNumChannels(), x1.size()); ++channel)
    {
        auto* samples = buffer.getWritePointer ((int) channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = samples[i];
            const float y = b1 * x1[channel] + b0 * x + b2 * x2[channel] - a1 * y1[channel] - a2 * y2[channel];
            x2[channel] = x1[channel];
            x1[channel] = x;
            y2[channel] = y1[channel];
            y1[channel] = y;
            samples[i] = y;
        }
    }
}

void DcBlocker::prepare (double sampleRate)
{
    // 31.415928 is 2 pi times 5: a 5 Hz corner.
    R = 1.0f - 31.415928f / (float) sampleRate;
    x1 = y1 = {};
}

void DcBlocker::process (juce::AudioBuffer<float>& buffer)
{
    for (size_t channel = 0; channel < std::min ((size_t) buffer.getNumChannels(), x1.size()); ++channel)
    {
        auto* samples = buffer.getWritePointer ((int) channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = samples[i];
            // y[n] = x[n] - x[n-1] + R y[n-1]: the difference removes DC and the feedback restores
            // everything above the corner.
            const float y = (x - x1[channel]) + R * y1[channel];
            x1[channel] = x;
            y1[channel] = y;
            samples[i] = y;
        }
    }
}

void ThreeBandEq::update (float lowDb, float midDb, float highDb)
{
    using juce::Decibels;
    // Gains arrive in dB and are made linear; 0 dB gives 1 and leaves that band flat.
    installCoefficients (lowShelf, ArrayCoefficients::makeLowShelf (sampleRate, limitCorner (120.0f, sampleRate), 0.7f, Decibels::decibelsToGain (lowDb)));
    installCoefficients (midPeak, ArrayCoefficients::makePeakFilter (sampleRate, limitCorner (900.0f, sampleRate), 0.8f, Decibels::decibelsToGain (midDb)));
    installCoefficients (highShelf, ArrayCoefficients::makeHighShelf (sampleRate, limitCorner (6000.0f, sampleRate), 0.7f, Decibels::decibelsToGain (highDb)));
}

void PresenceShelf::update (float gainDb)
{
    installCoefficients (filter, ArrayCoefficients::makeHighShelf (sampleRate, limitCorner (3500.0f, sampleRate), 0.6f, juce::Decibels::decibelsToGain (gainDb)));
}
