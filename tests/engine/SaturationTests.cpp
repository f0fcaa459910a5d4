/*
 * Tests the four saturation curves and applySaturation. Each curve is a plain function of input,
 * drive and bias. applySaturation shapes a whole buffer with the curve picked by index, optionally
 * after a +12 dB boost. The curves are checked against reference values, their slope at zero, odd
 * symmetry and the [-1, 1] bound, and the buffer tests compare bit for bit with direct curve
 * calls.
 */
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Curve = float (*) (float, float, float);

struct CurveCase
{
    const char* name;
    Curve curve;
};

// In the same order as applySaturation's type argument, 0 to 3, so the index picks the matching
// curve.
const CurveCase allCurves[] = {
    { "T", saturateT },
    { "P1", saturateP1 },
    { "P2", saturateP2 },
    { "P3", saturateP3 },
};

juce::AudioBuffer<float> constantBuffer (float value, int numSamples = 8)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);

    return buffer;
}
} // namespace

TEST (SaturationCurves, MatchReferenceFigures)
{
    struct Case
    {
        Curve curve;
        float input, drive, bias, expected, tolerance;
    };

    const Case cases[] = {
        // Silence into "T" keeps the curve's offset; the others map it to zero.
        { saturateT, 0.0f, 0.0f, 0.28f, -0.0142969f, 1.0e-7f },
        { saturateT, 0.0f, 100.0f, 0.28f, -0.000714844f, 1.0e-9f },
        { saturateP1, 0.0f, 0.0f, 0.28f, 0.0f, 0.0f },
        { saturateP2, 0.0f, 0.0f, 0.28f, 0.0f, 0.0f },
        { saturateP3, 0.0f, 0.0f, 0.28f, 0.0f, 0.0f },
        // "T" is asymmetric.
        { saturateT, 0.5f, 50.0f, 0.28f, 0.1314f, 1.0e-4f },
        { saturateT, -0.5f, 50.0f, 0.28f, -0.1014f, 1.0e-4f },
        // Full scale at drive 100 with the lowest and highest bias.
        { saturateT, 1.0f, 100.0f, 0.0f, 0.0427f, 1.0e-4f },
        { saturateP1, 1.0f, 100.0f, 0.0f, 0.0181f, 1.0e-4f },
        { saturateT, 1.0f, 100.0f, 1.0f, 0.0701f, 1.0e-4f },
        { saturateP1, 1.0f, 100.0f, 1.0f, 0.0853f, 1.0e-4f },
    };

    // Tolerances differ per case; the zero-input P cases demand exactly 0.
    for (const auto& c : cases)
        EXPECT_NEAR (c.curve (c.input, c.drive, c.bias), c.expected, c.tolerance)
            << "input " << c.input << " drive " << c.drive << " bias " << c.bias;
}

TEST (SaturationCurves, SmallSignalGainsAtNeutralBias)
{
    const float expectedGains[] = { 1.5f, 1.8f, 1.854f, 11.13f };
    const float x = 1.0e-4f;

    for (size_t i = 0; i < std::size (allCurves); ++i)
    {
        // A central difference over ±1e-4 estimates the slope at zero, and subtracting the
        // mirrored input also cancels T's offset at silence. The tolerance is 0.2% of each
        // expected gain.
        const float gain = (allCurves[i].curve (x, 0.0f, 0.3f) - allCurves[i].curve (-x, 0.0f, 0.3f)) / (2.0f * x);
        EXPECT_NEAR (gain, expectedGains[i], expectedGains[i] * 2.0e-3f) << allCurves[i].name;
    }

    // With a slope near 11, P3 saturates quickly: 0.0985 already gives exactly 1, while 0.09 stays
    // below it.
    EXPECT_FLOAT_EQ (saturateP3 (0.0985f, 0.0f, 0.3f), 1.0f) << "P3 reaches the clamp near 0.0985";
    EXPECT_LT (saturateP3 (0.09f, 0.0f, 0.3f), 1.0f);
}

TEST (SaturationCurves, PCurvesAreOddWhileLowBiasIsZero)
{
    // T is left out because it is asymmetric. For P1 to P3 at drive 40, every tested bias from
    // 0.25 up gives f(-x) = -f(x).
    for (const auto& c : { allCurves[1], allCurves[2], allCurves[3] })
        for (float bias : { 0.25f, 0.28f, 0.5f, 1.0f })
            for (float x : { 0.001f, 0.1f, 0.5f, 0.9f, 3.0f })
                EXPECT_FLOAT_EQ (c.curve (-x, 40.0f, bias), -c.curve (x, 40.0f, bias)) << c.name << " bias " << bias << " x " << x;
}

TEST (SaturationCurves, EveryOutputStaysWithinUnity)
{
    for (const auto& c : allCurves)
        for (float drive : { 0.0f, 37.0f, 100.0f })
            for (float bias : { 0.0f, 0.1f, 0.28f, 0.45f, 1.0f })
                for (float magnitude = 1.0e-3f; magnitude <= 1.0e6f; magnitude *= 1.5f)
                    for (float x : { magnitude, -magnitude })
                    {
                        // Magnitudes grow by 1.5 from 1e-3 past 1e6, about 50 steps, each tried
                        // with both signs, so huge inputs must still stay within unity.
                        const float y = c.curve (x, drive, bias);
                        ASSERT_TRUE (y >= -1.0f && y <= 1.0f) << c.name << " x " << x << " drive " << drive << " bias " << bias << " gave " << y;
                    }
}

TEST (ApplySaturation, ShapesEverySampleWithTheChosenCurve)
{
    for (int type = 0; type < 4; ++type)
    {
        auto buffer = constantBuffer (0.3f);
        // Exact equality means applySaturation feeds each sample on both channels to the same
        // curve with the same arguments.
        applySaturation (buffer, type, 20.0f, 0.28f, false);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_EQ (buffer.getSample (channel, i), allCurves[type].curve (0.3f, 20.0f, 0.28f)) << allCurves[type].name;
    }
}

TEST (ApplySaturation, OverdriveBoostsTheInputByTwelveDecibels)
{
    const float boost = std::pow (10.0f, 0.6f);

    for (int type = 0; type < 4; ++type)
    {
        auto buffer = constantBuffer (0.05f);
        applySaturation (buffer, type, 10.0f, 0.4f, true);
        // 10^0.6 ≈ 3.98 is +12 dB, so 0.05 enters the curve as about 0.199.
        EXPECT_EQ (buffer.getSample (0, 0), allCurves[type].curve (0.05f * boost, 10.0f, 0.4f)) << allCurves[type].name;
    }
}

TEST (ApplySaturation, UnknownTypePassesTheBoostedInputUnshaped)
{
    // Types outside 0 to 3 leave samples unshaped, even 2.5, which is above unity. Overdrive still
    // multiplies them, giving about 9.95.
    for (int type : { -1, 4, 99 })
    {
        auto plain = constantBuffer (2.5f);
        applySaturation (plain, type, 100.0f, 0.28f, false);
        EXPECT_EQ (plain.getSample (1, 3), 2.5f);

        auto boosted = constantBuffer (2.5f);
        applySaturation (boosted, type, 100.0f, 0.28f, true);
        EXPECT_FLOAT_EQ (boosted.getSample (1, 3), 2.5f * std::pow (10.0f, 0.6f));
    }
}
