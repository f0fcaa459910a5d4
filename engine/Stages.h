#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One coefficient set shared by one IIR filter per channel. */
using DuplicatedIir = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

/** Copies new values into the filter's existing coefficient set, so its
    histories run on and, once the set holds a biquad, nothing is allocated.
*/
void installCoefficients (DuplicatedIir& filter, const std::array<float, 6>& values);

/** Runs a duplicated filter over every channel of the buffer, in place. */
void processWhole (DuplicatedIir& filter, juce::AudioBuffer<float>& buffer);

/** The corner frequency a filter running at this rate is given: at most 0.49
    of the rate. A corner at or past Nyquist makes an unstable biquad; at 0.49
    the poles stay well inside the unit circle in single precision, and every
    corner the chain uses at 44.1 kHz and above (20 kHz is 0.4535 of 44.1 kHz)
    passes unchanged.
*/
float limitCorner (float frequencyHz, double sampleRate);

/** The even harmonic "color" term, x + 0.1 c x^2, limited to [-1, 1]. */
inline float colourSample (float x, float amount)
{
    const float y = ((x * x) * 0.1f) * amount + x;
    return y < -1.0f ? -1.0f : std::min (1.0f, y);
}

/** Tone tilt of two fixed shelves, then the even "color" term with a hard limit. */
struct ToneStage
{
    DuplicatedIir lowShelf;
    DuplicatedIir highShelf;
    double sampleRate = 44100.0;
    float colourAmount = 0.5f;

    /** Sets the 100 Hz low shelf and the 8 kHz high shelf to these linear gains. */
    void setShelves (float lowGain, float highGain);
    void process (juce::AudioBuffer<float>& buffer, float t, float c);
};

struct HighPassStage
{
    DuplicatedIir filter;

    void update (double sampleRate, float frequencyHz);
};

/** RBJ low-pass at Q 0.7071, direct form I, for up to two channels. */
struct LowPassBiquad
{
    double sampleRate = 44100.0;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    std::array<float, 2> x1 {}, x2 {}, y1 {}, y2 {};
    bool active = false;

    void setCutoff (float cutoffHz);
    void clearHistory();
    void process (juce::AudioBuffer<float>& buffer);
};

/** One-pole DC blocker with a 5 Hz corner, for up to two channels. */
struct DcBlocker
{
    float R = 0.9995f;
    std::array<float, 2> x1 {}, y1 {};

    void prepare (double sampleRate);
    void process (juce::AudioBuffer<float>& buffer);
};

/** The post-saturation EQ: 120 Hz low shelf, 900 Hz peak, 6 kHz high shelf. */
struct ThreeBandEq
{
    DuplicatedIir lowShelf;
    DuplicatedIir midPeak;
    DuplicatedIir highShelf;
    double sampleRate = 44100.0;

    void update (float lowDb, float midDb, float highDb);
};

/** The 3.5 kHz presence shelf. */
struct PresenceShelf
{
    DuplicatedIir filter;
    double sampleRate = 44100.0;

    void update (float gainDb);
};
