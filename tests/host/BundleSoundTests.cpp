#include "BundleFixture.h"

#include <utility>
#include <vector>

namespace
{
/** Full-scale random signs on every channel: every sample at 0 dBFS, white. */
juce::AudioBuffer<float> fullScaleNoise (int channels, int samples)
{
    juce::Random random (14);
    juce::AudioBuffer<float> audio (channels, samples);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < samples; ++i)
            audio.setSample (channel, i, random.nextBool() ? 1.0f : -1.0f);

    return audio;
}
} // namespace

TEST_F (BundleTest, ChangesASineAtTheDefaultSettingsAndStaysFinite)
{
    for (const auto channels : { 1, 2 })
    {
        SCOPED_TRACE (juce::String (channels) + " channel(s)");
        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);

        auto audio = makeSine (channels, 48000.0, 1000.0, -6.0f, 48000);
        const auto input = audio;
        ASSERT_TRUE (hosting::render (*plugin, audio, 48000.0, 512).wasOk());

        EXPECT_TRUE (allFinite (audio));
        EXPECT_GT (largestDifference (audio, input), 0.01f);
        EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.1f);
    }
}

TEST_F (BundleTest, PassesAudioThroughUntouchedWhenEitherBypassIsOn)
{
    for (const auto* bypassId : { "bypass", "byps" })
    {
        SCOPED_TRACE (bypassId);
        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);

        // Settings that would change the sound a lot if anything ran.
        ASSERT_TRUE (hosting::setParameterFromText (*plugin, "drive", "100").wasOk());
        ASSERT_TRUE (hosting::setParameterFromText (*plugin, "eqHigh", "12").wasOk());
        ASSERT_TRUE (hosting::setParameterFromText (*plugin, bypassId, "On").wasOk());

        auto audio = makeSine (2, 48000.0, 1000.0, -6.0f, 48000);
        const auto input = audio;
        ASSERT_TRUE (hosting::render (*plugin, audio, 48000.0, 512).wasOk());

        EXPECT_EQ (largestDifference (audio, input), 0.0f);
    }
}

TEST_F (BundleTest, StaysFiniteWithEveryFilterAtItsExtremeAtEveryRate)
{
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> values;
    };

    // The high-pass alone, so that it cannot hide the other filters from the
    // full-scale input; the rest at both ends of their gains.
    const Setting settings[] = {
        { "high-pass at 20 kHz", { { "sidechainFilter", "20000" } } },
        { "9 kHz low-pass, EQ at +15 dB, presence, tone 0",
          { { "lpfSelector", "9 kHz" }, { "eqLow", "15" }, { "eqMid", "15" }, { "eqHigh", "15" }, { "sidechainEnabled", "On" }, { "tone", "0" } } },
        { "6 kHz low-pass, EQ at -15 dB, presence, tone 100, 8x oversampling",
          { { "lpfSelector", "6 kHz" }, { "eqLow", "-15" }, { "eqMid", "-15" }, { "eqHigh", "-15" }, { "sidechainEnabled", "On" }, { "tone", "100" }, { "oversampling", "8x" } } },
    };

    // Far above anything the chain's gains can reach, far below what an unstable filter gives.
    const float ceiling = juce::Decibels::decibelsToGain (60.0f);

    for (const double sampleRate : { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 96000.0, 192000.0, 384000.0 })
        for (const auto& setting : settings)
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + setting.name);
            auto plugin = loadPlugin();
            ASSERT_NE (plugin, nullptr);

            for (const auto& [id, value] : setting.values)
                ASSERT_TRUE (hosting::setParameterFromText (*plugin, id, value).wasOk()) << id;

            // Half a second: an unstable filter runs away within a few hundred samples.
            auto audio = fullScaleNoise (2, (int) sampleRate / 2);
            ASSERT_TRUE (hosting::render (*plugin, audio, sampleRate, 512).wasOk());

            EXPECT_TRUE (allFinite (audio));
            EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), ceiling);
        }
}
