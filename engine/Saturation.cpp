/*
 * Shapes audio with four static waveshaping curves, and applySaturation runs the chosen one over
 * every sample of a buffer in place. Each curve turns the bias b into a high-bias weight and a
 * low-bias weight that change the curve's shape, and turns the drive into a gain k that multiplies
 * the input. After shaping, each divides by k again, applies its own fixed scale and clamps to
 * [-1, 1]. applySaturation multiplies each sample by the overdrive gain before the curve sees it.
 */
#include "engine/Saturation.h"

#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;

float clamp01 (float v)
{
    return v < 0.0f ? 0.0f : std::min (1.0f, v);
}

float clamp1 (float v)
{
    return v < -1.0f ? -1.0f : std::min (1.0f, v);
}

// High-bias amount: 0 up to b = 0.32, 1 from b = 0.62.
float highBias (float b)
{
    // b = 0.47 gives 0.5. Between b = 0.25 and 0.32 both this and lowBias are 0, the neutral zone.
    return clamp01 ((b - 0.32f) / 0.3f);
}

// Low-bias amount: 1 up to b = 0.05, 0 from b = 0.25.
float lowBias (float b)
{
    // b = 0.15 gives 0.5.
    return clamp01 ((0.25f - b) / 0.2f);
}
} // namespace

float saturateT (float f, float drive, float b)
{
    // Drive 0 to 100 becomes e 0 to 1, so k runs from 1 to 20.
    const float e = drive / 100.0f;
    const float h = highBias (b);
    const float m = lowBias (b);

    const float k = e * 19.0f + 1.0f;
    // The bias moves the operating point: o is 0 at b = 0.3; half of it is taken off again at the
    // end.
    const float o = b - 0.3f;
    const float r = h * 0.9f + 1.0f - m * 0.5f;
    float t = (k * f) / r + o;

    if (t >= 0.0f)
    {
        // The positive side is a soft clip that bends sooner as h rises; above 0.8 the slope drops
        // to 0.2.
        t = t / ((h * 0.35f + 0.55f) * t + 1.0f);

        if (t > 0.8f)
            t = (t - 0.8f) * 0.2f + 0.8f;
    }
    else
    {
        // The negative side uses a separate curve whose knee tightens as m rises.
        t = t / (1.0f - (m * 0.9f + 1.2f) * t);
    }

    if (m > 0.0f)
    {
        // Within |t| < 0.2 the low bias lowers the gain, by up to m times 0.45 at zero: t = 0.1
        // with m = 1 gives c = 0.5 and a factor of 0.775. From |t| = 0.2 on, c is 1 and t is left
        // as it is.
        const float c = clamp01 (std::fabs (t) * 5.0f);
        t = t * (1.0f - (m * 0.45f) * (1.0f - c));
    }

    // Multiplying by r / k undoes the input scaling, so more drive adds shaping more than level.
    return clamp1 (((t - o * 0.5f) * r / k) * 1.5f);
}

float saturateP1 (float f, float drive, float b)
{
    const float e = drive / 100.0f;
    const float h = highBias (b);
    const float m = lowBias (b);

    // k runs from 1 to 25.
    const float k = e * 24.0f + 1.0f;
    const float u = k * f;
    const float r = h * 0.55f + 0.45f - m * 0.22f;
    // cube is (u/r)^3 and fifth is (u/r)^5, each kept bounded by tanh in the sum below.
    const float cube = ((u / (r * r * r)) * u) * u;
    const float fifth = ((u * cube) * u) / (r * r);

    float w = (tanhf (u / r) + tanhf (cube) * (h * 0.07f + 0.08f) + tanhf (fifth) * (h * 0.02f + 0.015f)) * r;

    if (m > 0.0f)
    {
        const float a = 0.55f - m * 0.4f;

        // Flattens the negative side below -a.
        if (w < -a)
            w = ((1.0f - m) * 0.25f + 0.12f) * (a + w) - a;
    }

    return clamp1 ((w / k) * 1.8f);
}

float saturateP2 (float f, float drive, float b)
{
    const float e = drive / 100.0f;
    const float h = highBias (b);
    const float m = lowBias (b);

    // k runs from 1 to 31.
    const float k = e * 30.0f + 1.0f;
    const float p = k * f;
    // A higher bias raises the sine's phase rate up to 3.5 times, folding the waveform more often.
    const float phi = (h * 2.5f + 1.0f) * ((p * pi) * 0.5f);

    float v = ((sinf (phi * 0.5f) * 0.3f) * h) * 0.2f;
    v = v + sinf (phi) * (h * 0.4f + 0.45f);
    v = v + tanhf (p * 0.4f) * (0.55f - h * 0.35f);

    if (m > 0.0f)
    {
        const float q = m * 0.85f;
        // The low bias blends in up to 85 percent of 2|v| - 1, a full-wave rectified form of v.
        v = (std::fabs (v) * 2.0f - 1.0f) * q + (1.0f - q) * v;
    }

    return clamp1 (v / k * 2.0f);
}

float saturateP3 (float f, float drive, float b)
{
    const float e = drive / 100.0f;
    const float h = highBias (b);
    const float m = lowBias (b);

    // k runs from 1 to 43.
    const float k = e * 42.0f + 1.0f;
    const float o = h * 0.45f + 0.32f - m * 0.14f;
    // Pre-limits the driven input to plus or minus o before the sine shaping.
    const float s = tanhf ((k * f) / o) * o;
    const float theta = (h * 3.5f + 1.4f) * (s * pi);

    float u = (sinf (theta + theta) * 0.35f + sinf (theta)) * (h * 0.45f + 0.5f) + (0.5f - h * 0.3f) * s;

    if (m > 0.0f)
    {
        const float q = m * 0.9f;
        u = (std::fabs (u) * 2.0f - 1.0f) * q + (1.0f - q) * u;
    }

    return clamp1 (((sinf ((u * pi) * 0.25f) * (h * 0.22f + 0.12f) + u) / k) * 2.4f);
}

namespace
{
// Every sample is multiplied by g before its curve is applied, with the same drive and bias
// throughout the buffer.
template <typename Curve>
void shape (juce::AudioBuffer<float>& buffer, float g, float drive, float b, Curve curve)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = curve (g * samples[i], drive, b);
    }
}
} // namespace

void applySaturation (juce::AudioBuffer<float>& buffer, int type, float drive, float b, bool overdrive)
{
    // 10 to the 0.6 is about 3.98, +12 dB in amplitude.
    const float g = overdrive ? powf (10.0f, 0.6f) : 1.0f;

    switch (type)
    {
        // Lambdas rather than function pointers, so each curve is inlined into its loop.
        case 0:
            shape (buffer, g, drive, b, [] (float f, float d, float bb)
                   { return saturateT (f, d, bb); });
            break;
        case 1:
            shape (buffer, g, drive, b, [] (float f, float d, float bb)
                   { return saturateP1 (f, d, bb); });
            break;
        case 2:
            shape (buffer, g, drive, b, [] (float f, float d, float bb)
                   { return saturateP2 (f, d, bb); });
            break;
        case 3:
            shape (buffer, g, drive, b, [] (float f, float d, float bb)
                   { return saturateP3 (f, d, bb); });
            break;
        // Any other type keeps the boosted sample, with no clamp.
        default:
            shape (buffer, g, drive, b, [] (float f, float, float)
                   { return f; });
            break;
    }
}
