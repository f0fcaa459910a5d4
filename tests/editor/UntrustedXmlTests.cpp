// Hostile XML, each document fed as a host's state blob, as a preset file
// picked from disk and as a file in the user preset folder. Every one is
// either read or refused, returns, and changes no parameter: none of them
// names a parameter where it could.
#include "tests/editor/PresetTestFixture.h"
#include "tests/support/StateBlobs.h"
#include "tests/support/XmlTexts.h"

#include "engine/XmlReader.h"

using testsupport::nested;
using testsupport::repeated;

namespace
{
struct Case
{
    const char* what;
    juce::MemoryBlock text;
    bool read;
};

juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** Read documents carry the root attribute marker="1", which a restored state
    keeps and writes again.
*/
std::vector<Case> hostileDocuments()
{
    const char malformedUtf8[] = "<Parameters marker=\"1\" note=\"\xff\xff\xc3\"/>";

    return {
        { "an instruction inside content", bytesOf (R"(<Parameters marker="1"><?x?>b</Parameters>)"), true },
        { "30000 nested elements", bytesOf (R"(<Parameters marker="1">)" + nested (30000) + "</Parameters>"), false },
        { "an entity that refers to itself", bytesOf (R"(<!DOCTYPE Parameters [ <!ENTITY a "&&&a;"> ]><Parameters marker="&a;"/>)"), false },
        { "an entity that grows", bytesOf (R"(<!DOCTYPE Parameters [<!ENTITY a "xxx;x&">]><Parameters marker="&a;&a;"/>)"), false },
        { "an external entity", bytesOf (R"(<!DOCTYPE Parameters [<!ENTITY a SYSTEM "/etc/passwd">]><Parameters marker="1">&a;</Parameters>)"), false },
        { "the end inside a character reference", bytesOf (R"(<Parameters marker="&#x)"), false },
        { "a megabyte of &amp;", bytesOf (R"(<Parameters marker="1" note=")" + repeated ("&amp;", 200000) + R"("/>)"), true },
        { "malformed UTF-8", juce::MemoryBlock (malformedUtf8, sizeof (malformedUtf8) - 1), false },
        { "another element with a parameter's ID", bytesOf (R"(<Parameters marker="1"><FOO id="drive" value="5"/></Parameters>)"), true },
        { "more attributes than the limit", bytesOf (testsupport::withAttributes (maxXmlItems)), false },
        { "more elements than the limit", bytesOf ("<Parameters>" + repeated ("<a/>", 20000) + "</Parameters>"), false },
        { "text after the root", bytesOf (R"(<Parameters marker="1"/>junk)"), false },
    };
}

} // namespace

using UntrustedXml = PresetTest;

TEST_F (UntrustedXml, EveryDocumentIsReadOrRefusedAndChangesNoParameter)
{
    setValue ("drive", 30.0f);
    setValue ("mix", 40.0f);
    const auto before = allValues();
    juce::MemoryBlock clean;
    processor.getStateInformation (clean);

    for (const auto& c : hostileDocuments())
    {
        processor.setStateInformation (clean.getData(), (int) clean.getSize());
        const auto blob = testsupport::envelope (c.text);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (allValues(), before) << c.what << ", as a state";

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_EQ (testsupport::xmlOf (saved).contains ("marker=\"1\""), c.read) << c.what << ", as a state";

        const auto elsewhere = home->folder.getChildFile ("picked.xml");
        ASSERT_TRUE (elsewhere.replaceWithData (c.text.getData(), c.text.getSize()));
        PresetManager manager (processor.parameters);
        manager.loadPresetFromFile (elsewhere);
        EXPECT_EQ (allValues(), before) << c.what << ", as a picked file";

        presetFolder().getChildFile ("hostile.xml").replaceWithData (c.text.getData(), c.text.getSize());
        manager.scanUserPresets();
        EXPECT_EQ (userNames (manager), c.read ? juce::StringArray ("hostile") : juce::StringArray()) << c.what << ", in the folder";
        manager.loadPreset (46);
        EXPECT_EQ (allValues(), before) << c.what << ", in the folder";
    }
}
