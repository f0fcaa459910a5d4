#include "BundleFixture.h"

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
