/*
 * Tests single stages of the processor in isolation: corner limiting, the tone tilt and colour
 * term, the three-band EQ, the presence shelf and stereo width. Filter stages are reached through
 * a PreparedProcessor at a chosen rate and measured with measuredGain. That helper runs one second
 * of a 0.1-amplitude sine in 512-sample blocks and divides the RMS of the second half by the
 * input's RMS. Most measurements build a fresh processor, so filter history from one sine cannot
 * affect the next.
 */
#include "engine/BrimwellAudioProcessor.h"
#include "tests/engine/Signals.h"

#include <gtest/gtest.h>

using testsignals::measuredGain;
using testsignals::toDecibels;

namespace
{
struct PreparedProcessor
{
    // Only prepares; the bus layout stays at the processor's default.
    explicit PreparedProcessor (double sampleRate = 48000.0)
    {
        processor.prepareToPlay (sampleRate, 512);
    }

    BrimwellAudioProcessor processor;
};
} // namespace

TEST (CornerLimit, KeepsCornersBelowNyquistAndLeavesThemAloneFrom44100Up)
{
    // Every corner the chain hands to a filter, the high-pass's top included.
    const float corners[] = { 100.0f, 120.0f, 900.0f, 3500.0f, 6000.0f, 8000.0f, 9000.0f, 20000.0f };

    // Bit for bit the corner itself, so the coefficients at these rates are those of the unlimited corner.
    for (const double sampleRate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 })
        for (const float corner : corners)
            EXPECT_EQ (limitCorner (corner, sampleRate), corner) << corner << " Hz at " << sampleRate << " Hz";

    // Below, a corner either passes as it is or is pulled just under Nyquist.
    for (const double sampleRate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 40000.0 })
        for (const float corner : corners)
        {
            // Below 44.1 kHz a 6000 Hz corner at an 8000 Hz rate must come out between 3840 and
            // 4000 Hz. A 100 Hz corner cannot reach that window, so it must be returned unchanged.
            const float limited = limitCorner (corner, sampleRate);
            EXPECT_LT (limited, sampleRate / 2.0) << corner << " Hz at " << sampleRate << " Hz";
            EXPECT_TRUE (limited == corner || (limited < corner && limited > sampleRate * 0.48)) << corner << " Hz at " << sampleRate << " Hz gives " << limited;
        }
}

TEST (ToneStage, TiltsLowsAgainstHighs)
{
    struct Case
    {
        float tone, lowGain, highGain;
    };

    // Shelf gains: low 1.5 - 0.8 t, high 0.7 + 0.8 t.
    const Case cases[] = { { 0.0f, 1.5f, 0.7f }, { 0.5f, 1.1f, 1.1f }, { 1.0f, 0.7f, 1.5f } };

    for (const auto& c : cases)
    {
        // A fresh stage for each measurement, so one sine's history cannot colour the next.
        const auto gainAt = [&c] (double frequency)
        {
            PreparedProcessor p;
            return measuredGain (48000.0, frequency, [&] (juce::AudioBuffer<float>& b)
                                 { p.processor.toneStage.process (b, c.tone, 0.0f); });
        };

        // 10 Hz and 22 kHz sit deep inside the low and high shelves, so the measured gains read
        // the shelf levels; at tone 0.5 both are 1.1. The colour amount is 0, so the colour term
        // plays no part.
        EXPECT_NEAR (gainAt (10.0), c.lowGain, 0.03f) << "tone " << c.tone;
        EXPECT_NEAR (gainAt (22000.0), c.highGain, 0.03f) << "tone " << c.tone;
    }
}

TEST (ToneStage, ColourTermIsAsymmetricAndLimited)
{
    struct Case
    {
        float x, amount, expected;
    };

    const Case cases[] = {
        { 1.0f, 1.0f, 1.0f },
        { -1.0f, 1.0f, -0.9f },
        { 0.5f, 1.0f, 0.525f },
        { -0.5f, 1.0f, -0.475f },
        { 1.5f, 0.0f, 1.0f },
        { -3.0f, 1.0f, -1.0f },
        { -1.2f, 0.0f, -1.0f },
        { 0.25f, 0.0f, 0.25f },
    };

    // The cases show a shift of the same sign on both halves: at amount 1, 0.5 becomes 0.525 and
    // -0.5 becomes -0.475. Results clamp to ±1, so 1 maps to 1 but -1 maps only to -0.9.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (colourSample (c.x, c.amount), c.expected) << c.x << " at " << c.amount;

    PreparedProcessor p;
    juce::AudioBuffer<float> buffer (1, 4);
    buffer.clear();
    // Processing even a silent buffer stores the colour amount on the stage.
    p.processor.toneStage.process (buffer, 0.5f, 0.3f);
    EXPECT_FLOAT_EQ (p.processor.toneStage.colourAmount, 0.3f);
}

TEST (ThreeBandEq, IsFlatAtZeroDecibelsAtEveryRate)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (double frequency : { 30.0, 120.0, 900.0, 6000.0, 15000.0 })
        {
            PreparedProcessor p (sampleRate);
            auto& eq = p.processor.threeBandEq;
            // With all gains at 0 dB, the three filters run in series and must stay flat within
            // 0.01 dB at every rate and frequency.
            eq.update (0.0f, 0.0f, 0.0f);

            const auto process = [&] (juce::AudioBuffer<float>& b)
            {
                processWhole (eq.lowShelf, b);
                processWhole (eq.midPeak, b);
                processWhole (eq.highShelf, b);
            };

            EXPECT_NEAR (toDecibels (measuredGain (sampleRate, frequency, process)), 0.0f, 0.01f) << sampleRate << " Hz rate, " << frequency << " Hz";
        }
}

TEST (ThreeBandEq, BandsReachTheirGains)
{
    struct Case
    {
        int band;
        double frequency;
    };

    const Case cases[] = { { 0, 15.0 }, { 1, 900.0 }, { 2, 23000.0 } };

    for (float gainDb : { -15.0f, 15.0f })
        for (const auto& c : cases)
        {
            PreparedProcessor p;
            auto& eq = p.processor.threeBandEq;
            // Only the band under test gets the gain, and only its filter runs, at a frequency
            // deep in that band: 15 Hz for low, 900 Hz for mid, 23 kHz for high.
            eq.update (c.band == 0 ? gainDb : 0.0f, c.band == 1 ? gainDb : 0.0f, c.band == 2 ? gainDb : 0.0f);

            DuplicatedIir* filters[] = { &eq.lowShelf, &eq.midPeak, &eq.highShelf };
            const auto process = [&] (juce::AudioBuffer<float>& b)
            { processWhole (*filters[c.band], b); };

            EXPECT_NEAR (toDecibels (measuredGain (48000.0, c.frequency, process)), gainDb, 0.25f) << "band " << c.band;
        }
}

TEST (PresenceShelf, LiftsHighsByFourAndAHalfDecibels)
{
    PreparedProcessor p;
    auto& presence = p.processor.presenceShelf;
    const auto process = [&] (juce::AudioBuffer<float>& b)
    { processWhole (presence.filter, b); };

    // Freshly prepared, the shelf is flat at 18 kHz. The same filter keeps running through all
    // three measurements, and each measurement skips its first half-second before reading the
    // level.
    EXPECT_NEAR (toDecibels (measuredGain (48000.0, 18000.0, process)), 0.0f, 0.01f) << "flat after preparation";

    presence.update (4.5f);
    EXPECT_NEAR (toDecibels (measuredGain (48000.0, 20000.0, process)), 4.5f, 0.15f);
    EXPECT_NEAR (toDecibels (measuredGain (48000.0, 100.0, process)), 0.0f, 0.05f);
}

TEST (StereoWidth, ScalesTheSideSignal)
{
    struct Case
    {
        float width, left, right;
    };

    // L = 0.6, R = 0.2: mid 0.4, side 0.2.
    const Case cases[] = { { 0.0f, 0.4f, 0.4f }, { 100.0f, 0.6f, 0.2f }, { 200.0f, 0.8f, 0.0f } };

    for (const auto& c : cases)
    {
        BrimwellAudioProcessor processor;
        juce::AudioBuffer<float> buffer (2, 3);

        for (int i = 0; i < 3; ++i)
        {
            buffer.setSample (0, i, 0.6f);
            buffer.setSample (1, i, 0.2f);
        }

        // With mid 0.4 and side 0.2, the side is scaled by width / 100, so width 200 gives L 0.8
        // and R 0.0. No preparation is needed because the width stage is called directly.
        processor.applyStereoWidth (buffer, c.width);
        EXPECT_NEAR (buffer.getSample (0, 2), c.left, 1.0e-6f) << c.width;
        EXPECT_NEAR (buffer.getSample (1, 2), c.right, 1.0e-6f) << c.width;
        // widthAmount keeps the applied factor, so 0 to 200 percent becomes 0 to 2.
        EXPECT_FLOAT_EQ (processor.widthAmount, c.width / 100.0f);
    }
}

TEST (StereoWidth, LeavesAMonoBufferAlone)
{
    BrimwellAudioProcessor processor;
    juce::AudioBuffer<float> buffer (1, 3);
    buffer.clear();
    buffer.setSample (0, 1, 0.7f);

    // A single channel is returned untouched even at width 0, and widthAmount reads 1 rather than
    // 0.
    processor.applyStereoWidth (buffer, 0.0f);
    EXPECT_EQ (buffer.getSample (0, 1), 0.7f);
    EXPECT_EQ (processor.widthAmount, 1.0f);
}
