/*
 * Tests the built bundle as a host sees it: how VST3 parameter IDs come from string IDs, the
 * description the bundle gives, the order, names and IDs of its parameters, default value texts,
 * and the accepted bus layouts. Each fixture test loads a fresh instance through
 * BundleTest::loadPlugin and queries it through the hosting library.
 */
#include "BundleFixture.h"

// Pins hosting::vst3ParameterId to known numbers: a hash of the string with bit 31 cleared, the
// wrapper's bypass kept at its fixed ID, and an id written in hexadecimal mapped to that number.
TEST (Vst3ParameterIds, AreTheWrappersHashOfTheStringIdWithBit31Cleared)
{
    const struct
    {
        const char* id;
        juce::uint32 expected;
    } cases[] = {
        { "inputGain", 0x65B82269 },
        { "mix", 0x0001A65C },
        { "overdrive", 0x528B4136 }, // the full hash has bit 31 set
        { "byps", 0x62797073 },      // the wrapper's own bypass keeps its fixed ID
        { "0x2E186CE8", 0x2E186CE8 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (hosting::vst3ParameterId (c.id), c.expected) << c.id;
}

TEST_F (BundleTest, DescribesItselfToHostsAsCaldrimByTolvarisStudio)
{
    juce::PluginDescription description;
    // The description fields are read only after describe succeeds.
    ASSERT_TRUE (host.describe (bundlePath(), description).wasOk());

    EXPECT_EQ (description.name, "Caldrim");
    EXPECT_EQ (description.manufacturerName, "Tolvaris Studio");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.category, "Fx|Distortion|Saturation");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST_F (BundleTest, OffersItsParametersInLayoutOrderThenTheHostBypass)
{
    const struct
    {
        const char* id;
        const char* name;
    } expected[] = {
        { "inputGain", "Input Gain" },
        { "sidechainEnabled", "Sidechain" },
        { "sidechainFilter", "SC Filter Freq" },
        { "drive", "Drive" },
        { "overdrive", "Overdrive" },
        { "satType", "Function" },
        { "bias", "Bias" },
        { "lpfSelector", "LPF" },
        { "makeupGain", "Output Level" },
        { "mix", "Dry/Wet Mix" },
        { "tone", "Tone" },
        { "color", "Color" },
        { "stereoWidth", "Stereo Width" },
        { "eqLow", "EQ Low" },
        { "eqMid", "EQ Mid" },
        { "eqHigh", "EQ High" },
        { "bypass", "Bypass" },
        { "oversampling", "Oversampling" },
        { "byps", "Bypass" },
    };

    // 18 processor parameters plus the wrapper's own bypass, 19 in all.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (expected));

    for (int i = 0; i < parameters.size(); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (128), expected[i].name) << "parameter " << i;
        // Matching by computed ID pins the order even where names repeat, such as the two "Bypass"
        // entries.
        EXPECT_EQ (hosting::vst3ParameterId (*parameters[i]), hosting::vst3ParameterId (expected[i].id)) << expected[i].id;
        EXPECT_TRUE (parameters[i]->isAutomatable()) << expected[i].id;
    }

    // Literal checks at the first, tenth and last places guard against vst3ParameterId changing on
    // both sides of the comparison above.
    EXPECT_EQ (hosting::vst3ParameterId (*parameters[0]), 0x65B82269u);
    EXPECT_EQ (hosting::vst3ParameterId (*parameters[9]), 0x0001A65Cu);
    EXPECT_EQ (hosting::vst3ParameterId (*parameters[18]), 0x62797073u);
    // The host's bypass is the appended last parameter, not the processor's own bypass.
    EXPECT_EQ (plugin->getBypassParameter(), parameters[18]);
}

TEST_F (BundleTest, ShowsDefaultValuesWithTheirUnits)
{
    const struct
    {
        const char* id;
        const char* text;
    } cases[] = {
        { "inputGain", "0.0 dB" },
        { "sidechainFilter", "20 Hz" },
        { "bias", "0.28 mA" },
        { "mix", "100.0 %" },
        { "satType", "T" },
        { "bypass", "Off" },
    };

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    for (const auto& c : cases)
    {
        auto* parameter = hosting::findParameter (*plugin, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        // Each text shows the default in its unit and format, such as bias as 0.28 mA.
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.text) << c.id;
    }
}

TEST_F (BundleTest, AcceptsMonoAndStereoButNoOtherBusLayout)
{
    using Set = juce::AudioChannelSet;

    const struct
    {
        Set input, output;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    // Only mono-to-mono and stereo-to-stereo pass; a mismatched channel count or any wider set is
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ (plugin->checkBusesLayoutSupported (hosting::mainBusesLayout (c.input, c.output)), c.accepted)
            << c.input.getDescription() << " in, " << c.output.getDescription() << " out";
}
