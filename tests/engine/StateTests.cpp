/*
 * Tests that the processor's state blob has a fixed framing, that restoring it is strict and
 * partial, and that saving after a restore keeps what was read. Each test builds a fresh
 * BrimwellAudioProcessor and sets plain values with setPlain. It then saves with
 * getStateInformation, or restores through the local restore helper, and compares the maps that
 * allPlainValues returns before and after. Blobs are made from XML text with envelope, whose
 * optional second argument sets the length field, as the zero and negative length cases show.
 * Saved blobs are read back as text with xmlOf.
 */
#include "engine/BrimwellAudioProcessor.h"
#include "tests/engine/Signals.h"
#include "tests/support/ParameterAccess.h"
#include "tests/support/StateBlobs.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::envelope;
using testsupport::setPlain;
using testsupport::xmlOf;

namespace
{
// Hands the whole block to setStateInformation, casting the size to the int that call takes.
void restore (BrimwellAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

// A state that names only drive, with the declaration and root on one line as the saved text has
// them; restoring it should change drive alone.
const juce::String onlyDrive = R"(<?xml version="1.0" encoding="UTF-8"?> <Parameters><PARAM id="drive" value="60.0"/></Parameters>)";
} // namespace

TEST (StateBlob, IsTheFrameworksEnvelopeAroundOneLineOfXml)
{
    BrimwellAudioProcessor processor;
    setPlain (processor, "drive", 42.5f);
    setPlain (processor, "satType", 2.0f);

    juce::MemoryBlock blob;
    // Stale bytes go in first, so the test also checks that getStateInformation replaces the
    // block's content; if it appended, the first four bytes would read "stal" and the magic check
    // would fail.
    blob.append ("stale content", 13);
    processor.getStateInformation (blob);

    const auto* bytes = static_cast<const char*> (blob.getData());
    // The framing is a 4-byte magic, a 4-byte little-endian length, the text, then one zero byte,
    // so the length field is the total minus 9; a 300-byte blob carries 291.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = xmlOf (blob);
    // The XML is written as one line, with no CR or LF anywhere.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith (R"(<?xml version="1.0" encoding="UTF-8"?> <Parameters>)"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    // One PARAM child per processor parameter, 18 in all.
    EXPECT_EQ (xml->getNumChildElements(), 18);

    // Every written value matches the live plain value once the parsed double is narrowed to
    // float.
    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        EXPECT_EQ ((float) param->getDoubleAttribute ("value"), testsupport::plainValue (processor, param->getStringAttribute ("id")))
            << param->getStringAttribute ("id");

    // Values keep one decimal even when whole, so satType 2 is written "2.0".
    EXPECT_EQ (xml->getChildByAttribute ("id", "drive")->getStringAttribute ("value"), "42.5");
    EXPECT_EQ (xml->getChildByAttribute ("id", "satType")->getStringAttribute ("value"), "2.0");
}

TEST (StateBlob, RejectedBlobsChangeNothing)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };

    // Every rejected case below is derived from this well-formed blob, so each one breaks a single
    // check.
    const auto valid = envelope (onlyDrive);

    // Malformed UTF-8 in the declaration once made the framework's reader run past the text.
    auto malformed = valid;
    // The 8 header bytes plus 28 bytes of text put these four 0xff bytes inside the XML
    // declaration, and 0xff is never valid UTF-8.
    std::memset (static_cast<char*> (malformed.getData()) + 36, 0xff, 4);

    auto wrongMagic = valid;
    // Only the fourth magic byte changes, so the length, text and terminator stay valid.
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    // Eight bytes cannot hold the 9 bytes of header and terminator. The other cases test the
    // magic, a zero or negative length field, text that is not XML, invalid UTF-8, and roots other
    // than Parameters.
    const Case cases[] = {
        { "8 bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "zero length", envelope (onlyDrive, 0) },
        { "negative length", envelope (onlyDrive, -20) },
        { "not XML", envelope ("drive = 60") },
        { "malformed UTF-8", malformed },
        { "a preset file's root", envelope (R"(<BrimwellPreset drive="60.0"><PARAM id="drive" value="60.0"/></BrimwellPreset>)") },
        { "another root", envelope (R"(<ParametersX><PARAM id="drive" value="60.0"/></ParametersX>)") },
    };

    for (const auto& c : cases)
    {
        BrimwellAudioProcessor processor;
        // With mix moved off its default, "before" differs from a fresh instance, so a rejected
        // restore that reset everything to defaults would still be caught.
        setPlain (processor, "mix", 30.0f);
        const auto before = testsupport::allPlainValues (processor);

        restore (processor, c.blob);
        EXPECT_EQ (testsupport::allPlainValues (processor), before) << c.what;
    }
}

TEST (StateBlob, AcceptsAnyCaseOfTheRootAndAShortBlob)
{
    // The root name is matched without regard to case, and a length field that claims 500 more
    // bytes than the blob holds is still read from the bytes present.
    const juce::MemoryBlock blobs[] = {
        envelope (onlyDrive.replace ("Parameters", "pARAMETERS")),
        envelope (onlyDrive, (juce::int32) onlyDrive.getNumBytesAsUTF8() + 500),
    };

    for (const auto& blob : blobs)
    {
        BrimwellAudioProcessor processor;
        restore (processor, blob);
        EXPECT_EQ (testsupport::plainValue (processor, "drive"), 60.0f);
    }
}

TEST (StateBlob, PartialStatesTouchOnlyWhatTheyName)
{
    BrimwellAudioProcessor processor;
    setPlain (processor, "mix", 30.0f);
    setPlain (processor, "tone", 80.0f);
    // expected starts as the full map, and each restore below changes only the keys it names.
    auto expected = testsupport::allPlainValues (processor);

    restore (processor, envelope (onlyDrive));
    expected["drive"] = 60.0f;
    EXPECT_EQ (testsupport::allPlainValues (processor), expected);

    // A value-less entry means the default.
    restore (processor, envelope (R"(<Parameters><PARAM id="mix"/></Parameters>)"));
    // mix's default is 100.
    expected["mix"] = 100.0f;
    EXPECT_EQ (testsupport::allPlainValues (processor), expected);
}

TEST (StateBlob, ClampsAndSnapsWhatItReads)
{
    BrimwellAudioProcessor processor;
    // drive 150 clamps to 100, eqLow -3.04 snaps to -3.0 and sidechainFilter 440.6 rounds to 441.
    // satType 7 clamps to 3, the largest index it takes.
    restore (processor, envelope (R"(<Parameters><PARAM id="drive" value="150"/><PARAM id="eqLow" value="-3.04"/>)"
                                  R"(<PARAM id="sidechainFilter" value="440.6"/><PARAM id="satType" value="7"/></Parameters>)"));

    EXPECT_EQ (testsupport::plainValue (processor, "drive"), 100.0f);
    EXPECT_NEAR (testsupport::plainValue (processor, "eqLow"), -3.0f, 1.0e-5f);
    EXPECT_EQ (testsupport::plainValue (processor, "sidechainFilter"), 441.0f);
    EXPECT_EQ (testsupport::plainValue (processor, "satType"), 3.0f);
}

TEST (StateBlob, KeepsUnknownContentAcrossARestoreAndTheNextSave)
{
    BrimwellAudioProcessor processor;
    // An unknown root attribute, a PARAM for no known parameter and a non-PARAM element, none of
    // which map to a parameter.
    restore (processor, envelope (R"(<Parameters lastSeen="tuesday"><PARAM id="drive" value="12.0"/>)"
                                  R"(<PARAM id="futureKnob" value="3.0"/><Notes text="keep me"/></Parameters>)"));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // The save after the restore is parsed to check that all three unknown items survive next to
    // the restored drive value.
    const auto xml = juce::parseXML (xmlOf (saved));

    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("lastSeen"), "tuesday");
    EXPECT_NE (xml->getChildByAttribute ("id", "futureKnob"), nullptr);
    EXPECT_NE (xml->getChildByName ("Notes"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "drive")->getDoubleAttribute ("value"), 12.0);
}

TEST (StateBlob, RoundTripRestoresEveryParameterAndTheSound)
{
    // Prepares at 48 kHz and runs a 4096-sample, 700 Hz sine through in eight 512-sample blocks.
    const auto render = [] (BrimwellAudioProcessor& processor)
    {
        processor.prepareToPlay (48000.0, 512);
        auto buffer = testsignals::sine (2, 4096, 48000.0, 700.0, 0.6f);
        juce::MidiBuffer midi;
        testsignals::inBlocks (buffer, 512, [&] (juce::AudioBuffer<float>& block)
                               { processor.processBlock (block, midi); });
        return buffer;
    };

    BrimwellAudioProcessor processor;
    setPlain (processor, "drive", 35.0f);
    setPlain (processor, "satType", 1.0f);
    setPlain (processor, "lpfSelector", 2.0f);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto savedValues = testsupport::allPlainValues (processor);
    const auto before = render (processor);

    // Each normalised value moves to the other half of the range (above 0.5 goes to 0.1, otherwise
    // to 0.9), so that every parameter leaves its saved value; the loop after this asserts that,
    // so the restore check cannot pass trivially.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.1f : 0.9f);

    for (const auto& [id, value] : testsupport::allPlainValues (processor))
        ASSERT_NE (value, savedValues.at (id)) << id;

    restore (processor, saved);
    EXPECT_EQ (testsupport::allPlainValues (processor), savedValues);

    const auto after = render (processor);

    // The restored sound must match sample for sample, with no tolerance.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < after.getNumSamples(); ++i)
            ASSERT_EQ (after.getSample (channel, i), before.getSample (channel, i));
}

TEST (StateBlob, ReadsOnlyNumbersWithinTheRanges)
{
    struct Case
    {
        const char* id;
        const char* text;
        float expected;
    };

    // Text that is not a number reads as 0. inf and huge exponents clamp to the range ends, and an
    // exponent of 4294967297 (2^32 + 1) must not wrap to 1, which would read 1e4 as 10.
    // -3e0000000001 is -30 and clamps to -15, and an exponent far below the float range gives 0.
    const Case cases[] = {
        { "drive", "nan", 0.0f },
        { "tone", "-NaN", 0.0f },
        { "color", "loud", 0.0f },
        { "mix", "inf", 100.0f },
        { "stereoWidth", "1e4294967297", 200.0f },
        { "eqLow", "-3e0000000001", -15.0f },
        { "bias", "4.2e-99999999999", 0.0f },
    };

    for (const auto& c : cases)
    {
        BrimwellAudioProcessor processor;
        // Each parameter starts at 50, which differs from every expected value, so a read that is
        // silently ignored is caught.
        setPlain (processor, c.id, 50.0f);
        restore (processor, envelope (juce::String ("<Parameters><PARAM id=\"") + c.id + "\" value=\"" + c.text + "\"/></Parameters>"));
        EXPECT_EQ (testsupport::plainValue (processor, c.id), c.expected) << c.id << " = " << c.text;
    }
}

TEST (StateBlob, ReadsEveryEntryOfARepeatedId)
{
    BrimwellAudioProcessor processor;
    // Entries are applied in order, so the later nan entry overrides 50 and leaves 0.
    restore (processor, envelope (R"(<Parameters><PARAM id="mix" value="50"/><PARAM id="mix" value="nan"/></Parameters>)"));
    EXPECT_EQ (testsupport::plainValue (processor, "mix"), 0.0f);
}

TEST (StateBlob, AValueWithinFloatToleranceIsNoChange)
{
    // Counts parameter-change callbacks; the whole-processor callback is ignored.
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        int changes = 0;
    };

    BrimwellAudioProcessor processor;
    setPlain (processor, "drive", 60.0f);
    Listener listener;
    processor.addListener (&listener);

    // Near 60 the float spacing is about 3.8e-6, so 60.000003 parses to 60 itself and no change is
    // reported; 61 then gives exactly one callback.
    restore (processor, envelope (R"(<Parameters><PARAM id="drive" value="60.000003"/></Parameters>)"));
    EXPECT_EQ (listener.changes, 0);

    restore (processor, envelope (R"(<Parameters><PARAM id="drive" value="61"/></Parameters>)"));
    EXPECT_EQ (listener.changes, 1);
    processor.removeListener (&listener);
}

TEST (StateBlob, OnlyParamEntriesDriveParameters)
{
    struct Case
    {
        const char* text;
        // The child indices at which the non-PARAM elements stand in the restored text.
        std::vector<int> placesOfOthers;
    };

    const Case cases[] = {
        { R"(<Parameters><FOO id="drive" value="5"/></Parameters>)", { 0 } },
        { R"(<Parameters><PARAM id="mix" value="40"/><FOO id="drive" value="5"/><PARAM id="drive" value="30"/><BAR id="mix" value="7"/></Parameters>)", { 1, 3 } },
    };

    for (const auto& [text, placesOfOthers] : cases)
    {
        BrimwellAudioProcessor processor;
        setPlain (processor, "drive", 30.0f);
        setPlain (processor, "mix", 40.0f);
        const auto before = testsupport::allPlainValues (processor);

        // FOO and BAR carry a parameter id and a value but set nothing, and the PARAM entries
        // match the current values, so the map must stay as it was.
        restore (processor, envelope (text));
        EXPECT_EQ (testsupport::allPlainValues (processor), before) << text;

        // The other elements keep their content, and every parameter still has its entry.
        setPlain (processor, "drive", 31.0f);
        // The save comes after drive moves to 31, so it shows whether saving updates the PARAM
        // entries while leaving the other elements as restored.
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto xml = juce::parseXML (xmlOf (saved));
        ASSERT_NE (xml, nullptr);

        EXPECT_EQ (xml->getChildByName ("FOO")->getStringAttribute ("value"), "5") << text;
        // Missing PARAM entries are added back: the second case saves 18 PARAMs plus FOO and BAR,
        // 20 children.
        EXPECT_EQ (xml->getNumChildElements(), 18 + (int) placesOfOthers.size()) << text;

        // Each stands where it stood in the restored state.
        for (auto place : placesOfOthers)
            EXPECT_NE (xml->getChildElement (place)->getTagName(), "PARAM") << text;

        // Each PARAM entry for drive carries the new 31.
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == "drive")
                EXPECT_EQ (param->getDoubleAttribute ("value"), 31.0) << text;
    }
}
