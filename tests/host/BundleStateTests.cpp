/*
 * Takes apart the state the loaded VST3 hands a host, checking that the processor's blob comes
 * first and the wrapper's trailer after it. It also checks that a saved state restores every
 * parameter in a fresh instance. hostState fetches the plug-in's state, hosting::componentState
 * picks out the component chunk, and splitChunk checks that chunk's layout step by step before
 * filling a ComponentChunk.
 */
#include "BundleFixture.h"

namespace
{
/** The IComponent chunk taken apart: the processor's blob, then an 8-byte
    zero, the wrapper's private value tree, its size as 8 bytes and the 15
    characters "JUCEPrivateData".
*/
struct ComponentChunk
{
    // The processor's blob including its 9 framing bytes, ready for getXmlFromBinary.
    juce::MemoryBlock blob;
    // The wrapper's tree parsed from the bytes between the zero field and the size field.
    juce::ValueTree privateData;
};

::testing::AssertionResult splitChunk (const juce::MemoryBlock& chunk, ComponentChunk& parts)
{
    const juce::String marker ("JUCEPrivateData");
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto size = chunk.getSize();

    // Nine bytes is the smallest framed blob: magic, length and terminator.
    if (size < 9 || juce::String (juce::CharPointer_UTF8 (bytes), 4) != "VC2!")
        return ::testing::AssertionFailure() << "no \"VC2!\" blob at the start";

    // A length field of 291 gives a 300-byte blob.
    const auto blobSize = 9 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    // 8 zero bytes, an 8-byte size and the 15-character marker: 31 bytes.
    const auto trailerSize = (size_t) 8 + 8 + (size_t) marker.length();

    // The blob must also end in its own zero terminator.
    if (blobSize + trailerSize > size || bytes[blobSize - 1] != 0)
        return ::testing::AssertionFailure() << "a blob of " << blobSize << " bytes does not fit in " << size;

    if (juce::String (juce::CharPointer_UTF8 (bytes + size - (size_t) marker.length()), (size_t) marker.length()) != marker)
        return ::testing::AssertionFailure() << "no \"JUCEPrivateData\" at the end";

    // The private data's size is the little-endian 8 bytes just before the marker.
    const auto privateSize = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + size - (size_t) marker.length() - 8);

    // With a 300-byte blob, the 31-byte trailer and 40 bytes of private data, the chunk must be
    // exactly 371 bytes; no byte goes unaccounted for.
    if (blobSize + trailerSize + privateSize != size)
        return ::testing::AssertionFailure() << "blob, trailer and private data do not add up to " << size << " bytes";

    // The 8 bytes after the blob must all be zero.
    for (size_t i = blobSize; i < blobSize + 8; ++i)
        if (bytes[i] != 0)
            return ::testing::AssertionFailure() << "no 8-byte zero after the blob";

    parts.blob = juce::MemoryBlock (bytes, blobSize);
    parts.privateData = juce::ValueTree::readFromData (bytes + blobSize + 8, privateSize);
    return ::testing::AssertionSuccess();
}

juce::MemoryBlock hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}
} // namespace

TEST_F (BundleTest, StoresTheProcessorBlobThenTheWrapperTrailerWithTheHostBypass)
{
    for (const auto bypassed : { false, true })
    {
        SCOPED_TRACE (bypassed ? "host bypass on" : "host bypass off");
        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
        // Switches the host bypass through its text, as a host would.
        ASSERT_TRUE (hosting::setParameterFromText (*plugin, "byps", bypassed ? "On" : "Off").wasOk());

        ComponentChunk parts;
        ASSERT_TRUE (splitChunk (hosting::componentState (hostState (*plugin)), parts));

        const auto xml = juce::AudioProcessor::getXmlFromBinary (parts.blob.getData(), (int) parts.blob.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("Parameters"));
        // The blob holds the processor's 18 parameters only; the host bypass lives in the private
        // tree.
        EXPECT_EQ (xml->getNumChildElements(), 18);

        EXPECT_TRUE (parts.privateData.hasType ("JUCEPrivateData"));
        ASSERT_TRUE (parts.privateData.hasProperty ("Bypass"));
        // The Bypass property follows the host bypass both on and off.
        EXPECT_EQ ((bool) parts.privateData["Bypass"], bypassed);
    }
}

TEST_F (BundleTest, RestoresEveryParameterAndTheHostBypassInAFreshInstance)
{
    // Typed texts and the texts shown after the restore differ where units or scaling apply: 1500
    // shows as 1.50 kHz and bias 55 as 0.55 mA.
    const struct
    {
        const char* id;
        const char* typed;
        const char* shown;
    } cases[] = {
        { "inputGain", "-3.5", "-3.5 dB" },
        { "sidechainEnabled", "On", "On" },
        { "sidechainFilter", "1500", "1.50 kHz" },
        { "drive", "60", "60.0 %" },
        { "overdrive", "On", "On" },
        { "satType", "P2", "P2" },
        { "bias", "55", "0.55 mA" },
        { "lpfSelector", "9 kHz", "9 kHz" },
        { "makeupGain", "2.5", "2.5 dB" },
        { "mix", "75", "75.0 %" },
        { "tone", "30", "30.0 %" },
        { "color", "80", "80.0 %" },
        { "stereoWidth", "150", "150.0 %" },
        { "eqLow", "-6", "-6.0 dB" },
        { "eqMid", "3", "3.0 dB" },
        { "eqHigh", "4.5", "4.5 dB" },
        { "bypass", "On", "On" },
        { "oversampling", "4x", "4x" },
        { "byps", "On", "On" },
    };

    auto original = loadPlugin();
    ASSERT_NE (original, nullptr);
    // The table covers every parameter, host bypass included.
    ASSERT_EQ (original->getParameters().size(), (int) std::size (cases));

    for (const auto& c : cases)
        ASSERT_TRUE (hosting::setParameterFromText (*original, c.id, c.typed).wasOk()) << c.id;

    const auto saved = hostState (*original);

    auto restored = loadPlugin();
    ASSERT_NE (restored, nullptr);

    // Each parameter must start away from its saved text, so the later match proves the restore
    // set it.
    for (const auto& c : cases)
        ASSERT_NE (hosting::findParameter (*restored, c.id)->getCurrentValueAsText(), c.shown) << c.id << " starts elsewhere";

    restored->setStateInformation (saved.getData(), (int) saved.getSize());

    for (const auto& c : cases)
    {
        EXPECT_EQ (hosting::findParameter (*restored, c.id)->getCurrentValueAsText(), c.shown) << c.id;
        // Normalised values must also agree within 1e-5, beyond what the rounded texts show.
        EXPECT_NEAR (hosting::findParameter (*restored, c.id)->getValue(), hosting::findParameter (*original, c.id)->getValue(), 1.0e-5f) << c.id;
    }
}
