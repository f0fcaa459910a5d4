#include "PresetTestFixture.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace
{
juce::String fileText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes.toString();
}

juce::File writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
    return file;
}

juce::MemoryBlock utf8 (const juce::String& text, bool byteOrderMark = false)
{
    juce::MemoryBlock bytes;

    if (byteOrderMark)
        bytes.append ("\xef\xbb\xbf", 3);

    bytes.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return bytes;
}

/** UTF-16 text after its byte-order mark. */
juce::MemoryBlock utf16 (const juce::String& text, bool bigEndian)
{
    juce::MemoryOutputStream bytes;
    bytes.writeShort (bigEndian ? (short) 0xfffe : (short) 0xfeff);

    for (auto c : text)
        bigEndian ? bytes.writeShortBigEndian ((short) c) : bytes.writeShort ((short) c);

    return bytes.getMemoryBlock();
}

juce::MemoryBlock followedBy (juce::MemoryBlock bytes, std::initializer_list<juce::uint8> more)
{
    for (auto byte : more)
        bytes.append (&byte, 1);

    return bytes;
}

juce::StringArray fileNames (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}
} // namespace

using PresetFiles = PresetTest;
using PresetNames = PresetTest;
using PresetScan = PresetTest;
using PresetLoading = PresetTest;
using PresetDeletion = PresetTest;
using PresetComboBox = PresetTest;

TEST_F (PresetFiles, DefaultsAreWrittenAsTheSevenLineDocument)
{
    PresetManager manager (processor.parameters);
    manager.savePreset ("Defaults");

    const juce::String expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<BrimwellPreset bias=\"28.0\" bypass=\"0.0\" color=\"50.0\" drive=\"0.0\" eqHigh=\"0.0\"\r\n"
        "                eqLow=\"0.0\" eqMid=\"0.0\" inputGain=\"0.0\" lpfSelector=\"0.0\" makeupGain=\"0.0\"\r\n"
        "                mix=\"100.0\" overdrive=\"0.0\" oversampling=\"0.0\" satType=\"0.0\"\r\n"
        "                sidechainEnabled=\"0.0\" sidechainFilter=\"20.0\" stereoWidth=\"100.0\"\r\n"
        "                tone=\"50.0\"/>\r\n";

    EXPECT_EQ (fileText (presetFolder().getChildFile ("Defaults.xml")), expected);
    EXPECT_EQ (fileNames (presetFolder()), juce::StringArray ("Defaults.xml"));
}

TEST_F (PresetFiles, ValuesAreWrittenAsWidenedFloats)
{
    PresetManager manager (processor.parameters);
    setValue ("drive", 0.7f);
    setValue ("sidechainFilter", 1234.0f);
    setValue ("oversampling", 3.0f);
    setValue ("bypass", 1.0f);
    setValue ("eqMid", -4.0f);
    ASSERT_EQ (valueOf ("drive"), 0.7f);

    manager.savePreset ("Values");
    const auto text = fileText (presetFolder().getChildFile ("Values.xml"));

    for (auto* attribute : { "drive=\"0.699999988079071\"",
                             "sidechainFilter=\"1234.0\"",
                             "oversampling=\"3.0\"",
                             "bypass=\"1.0\"",
                             "eqMid=\"-4.0\"" })
        EXPECT_TRUE (text.contains (attribute)) << attribute << " in\n"
                                                << text;
}

TEST_F (PresetFiles, AnOverwrittenFileIsReplacedWhole)
{
    PresetManager manager (processor.parameters);
    manager.savePreset ("Mine");
    setValue ("drive", 40.0f);
    manager.savePreset ("Mine");

    EXPECT_EQ (fileNames (presetFolder()), juce::StringArray ("Mine.xml"));
    EXPECT_EQ (userNames (manager), juce::StringArray ("Mine"));
    EXPECT_EQ (manager.currentIndex, 46);
    EXPECT_TRUE (fileText (presetFolder().getChildFile ("Mine.xml")).contains ("drive=\"40.0\""));

    auto xml = juce::parseXML (presetFolder().getChildFile ("Mine.xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 18);
}

TEST_F (PresetFiles, TheFolderIsMadeAgainWhenItWasRemoved)
{
    PresetManager manager (processor.parameters);
    EXPECT_TRUE (manager.userPresetDir.isDirectory());
    EXPECT_EQ (manager.userPresetDir, presetFolder());

    presetFolder().deleteRecursively();
    manager.savePreset ("Again");

    EXPECT_TRUE (presetFolder().getChildFile ("Again.xml").existsAsFile());
    EXPECT_EQ (manager.currentIndex, 46);
}

TEST_F (PresetNames, AreTrimmedThenMadeLegal)
{
    struct Case
    {
        const char* typed;
        const char* fileName; // nullptr: nothing is saved
        const char* entryName;
    };

    const Case cases[] = {
        { "  Lead Tone \t", "Lead Tone.xml", "Lead Tone" },
        { "    ", nullptr, nullptr },
        { "???", nullptr, nullptr },
        { " ? ", nullptr, nullptr },
        { "Edge ?", "Edge .xml", "Edge " },
        { "a/b:c", "abc.xml", "abc" },
    };

    for (const auto& c : cases)
    {
        presetFolder().deleteRecursively();
        PresetManager manager (processor.parameters);
        manager.loadPreset (3);

        const auto result = manager.savePreset (c.typed);

        if (c.fileName == nullptr)
        {
            EXPECT_EQ (result.outcome, PresetManager::SaveResult::Outcome::nameHasNoLegalCharacter) << c.typed;
            EXPECT_EQ (fileNames (presetFolder()), juce::StringArray()) << c.typed;
            EXPECT_EQ (manager.presets.size(), 46) << c.typed;
            EXPECT_EQ (manager.currentIndex, 3) << c.typed;
        }
        else
        {
            EXPECT_TRUE (result.wasSaved()) << c.typed;
            EXPECT_EQ (result.file, presetFolder().getChildFile (c.fileName)) << c.typed;
            EXPECT_EQ (fileNames (presetFolder()), juce::StringArray (c.fileName)) << c.typed;
            ASSERT_EQ (manager.presets.size(), 47) << c.typed;
            EXPECT_EQ (manager.presets[46].name, juce::String (c.entryName)) << c.typed;
            EXPECT_EQ (manager.currentIndex, 46) << c.typed;
        }
    }
}

TEST_F (PresetNames, AFactoryNameGivesASecondEntryUnderUser)
{
    PresetManager manager (processor.parameters);
    manager.savePreset ("Default");

    ASSERT_EQ (manager.presets.size(), 47);
    EXPECT_EQ (manager.presets[0].name, "Default");
    EXPECT_EQ (manager.presets[0].category, "General");
    EXPECT_EQ (manager.presets[46].name, "Default");
    EXPECT_EQ (manager.presets[46].category, "User");
    EXPECT_EQ (manager.currentIndex, 46);
}

TEST_F (PresetNames, ANewPresetTakesItsPlaceByNameIgnoringCase)
{
    PresetManager manager (processor.parameters);

    for (auto* name : { "clean", "acid", "a", "Bass", "a-b", "a b" })
    {
        manager.savePreset (name);
        EXPECT_EQ (manager.presets[manager.currentIndex].name, juce::String (name));
        EXPECT_TRUE (manager.isUserPreset (manager.currentIndex));
    }

    EXPECT_EQ (userNames (manager), juce::StringArray ("a b", "a-b", "a", "acid", "Bass", "clean"));
    EXPECT_EQ (manager.currentIndex, 46);
}

TEST_F (PresetScan, ListsOnlyTheReadableXmlFilesOfTheFolder)
{
    writeFile (presetFolder().getChildFile ("Sub/inner.xml"), "<BrimwellPreset drive=\"10\"/>");
    writeFile (presetFolder().getChildFile ("notes.txt"), "<BrimwellPreset drive=\"10\"/>");
    writeFile (presetFolder().getChildFile ("xml"), "<BrimwellPreset drive=\"10\"/>");
    writeFile (presetFolder().getChildFile ("broken.xml"), "<BrimwellPreset drive=\"10");
    writeFile (presetFolder().getChildFile ("header.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    writeFile (presetFolder().getChildFile ("empty.xml"), {});
    processor.parameters.copyState().createXml()->writeTo (presetFolder().getChildFile ("state.xml"));
    writeFile (presetFolder().getChildFile ("other.xml"), "<Anything drive=\"12\"><PARAM id=\"mix\" value=\"1\"/></Anything>");

    PresetManager manager (processor.parameters);

    EXPECT_EQ (userNames (manager), juce::StringArray ("other", "state"));
    EXPECT_EQ (manager.currentIndex, 0);
}

TEST_F (PresetScan, ReadsUtf16AndWhatOlderFilesHold)
{
    const juce::String declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    const auto document = [] (int drive)
    { return "<BrimwellPreset drive=\"" + juce::String (drive) + "\" tone=\"61.5\"/>"; };

    struct Case
    {
        const char* fileName;
        juce::MemoryBlock bytes;
        float drive;
    };

    const Case cases[] = {
        { "utf16-le.xml", utf16 (document (1), false), 1.0f },
        { "utf16-be.xml", utf16 (document (2), true), 2.0f },
        { "line-break.xml", utf8 ("\n" + declaration + document (3)), 3.0f },
        { "mark-line-break.xml", utf8 ("\r\n" + declaration + document (4), true), 4.0f },
        { "blanks.xml", utf8 (" \t \r\n " + declaration + document (5)), 5.0f },
        { "utf16-le-zero.xml", followedBy (utf16 (declaration + document (6), false), { 0, 0 }), 6.0f },
        { "utf16-be-zero.xml", followedBy (utf16 (declaration + document (7), true), { 0, 0, 0, '<' }), 7.0f },
        { "utf16-odd-byte.xml", followedBy (utf16 (declaration + document (8), false), { '<' }), 8.0f },
        { "utf16-blanks.xml", utf16 ("\r\n  " + declaration + document (9), false), 9.0f },
    };

    for (const auto& c : cases)
    {
        presetFolder().createDirectory();
        presetFolder().getChildFile (c.fileName).replaceWithData (c.bytes.getData(), c.bytes.getSize());
    }

    PresetManager manager (processor.parameters);
    ASSERT_EQ (manager.presets.size(), 46 + (int) std::size (cases)) << userNames (manager).joinIntoString (", ");

    for (int i = 46; i < manager.presets.size(); ++i)
    {
        const auto& c = *std::find_if (std::begin (cases), std::end (cases), [&] (const Case& candidate)
                                       { return manager.presets[i].file.getFileName() == candidate.fileName; });
        manager.loadPreset (i);
        EXPECT_FLOAT_EQ (valueOf ("drive"), c.drive) << c.fileName;
        EXPECT_FLOAT_EQ (valueOf ("tone"), 61.5f) << c.fileName;
    }
}

TEST_F (PresetScan, ReadsWellFormedContentAndLeavesOutMalformedText)
{
    writeFile (presetFolder().getChildFile ("a.xml"), "<BrimwellPreset drive=\"10\"><?pi?>text</BrimwellPreset>");
    const char invalidUtf8[] = "<BrimwellPreset tone=\"\xff\xff\xff\xff\" drive=\"20\"/>";
    presetFolder().getChildFile ("b.xml").replaceWithData (invalidUtf8, sizeof (invalidUtf8) - 1);

    PresetManager manager (processor.parameters);
    ASSERT_EQ (userNames (manager), juce::StringArray ("a"));

    manager.loadPreset (46);
    EXPECT_EQ (valueOf ("drive"), 10.0f);
}

TEST_F (PresetScan, KeepsFactoryEntriesAndTheCurrentIndex)
{
    PresetManager manager (processor.parameters);
    manager.savePreset ("one");
    manager.savePreset ("two");
    ASSERT_EQ (manager.currentIndex, 47);

    presetFolder().deleteRecursively();
    manager.scanUserPresets();

    EXPECT_EQ (manager.presets.size(), 46);
    EXPECT_EQ (manager.presets[45].name, "Vocal Warmth");
    EXPECT_EQ (manager.currentIndex, 47);
}

TEST_F (PresetLoading, AStateFileChangesNothing)
{
    setValue ("drive", 90.0f);
    auto stateXml = processor.parameters.copyState().createXml();
    presetFolder().createDirectory();
    stateXml->writeTo (presetFolder().getChildFile ("state.xml"));
    setValue ("drive", 5.0f);
    const auto before = allValues();

    PresetManager manager (processor.parameters);
    ASSERT_EQ (userNames (manager), juce::StringArray ("state"));
    manager.loadPreset (46);

    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (manager.currentIndex, 46);
}

TEST_F (PresetLoading, FileValuesAreSnappedIntoRange)
{
    struct Case
    {
        const char* id;
        float before;
        const char* text;
        float expected;
    };

    const Case cases[] = {
        { "drive", 0.0f, "150", 100.0f },
        { "drive", 50.0f, "-3", 0.0f },
        { "sidechainFilter", 1000.0f, "not a number", 20.0f },
        { "sidechainFilter", 1000.0f, "1e30", 20000.0f },
        { "mix", 30.0f, "nan", 0.0f },
        { "tone", 30.0f, "inf", 100.0f },
        { "drive", 0.0f, "1e4294967297", 100.0f },
        { "drive", 50.0f, "7e-00000000004294967297", 0.0f },
        { "drive", 0.0f, " 4.2e0000000001x", 42.0f },
        { "eqLow", 3.0f, " -2.5dB", -2.5f },
        { "satType", 0.0f, "2.7", 3.0f },
        { "lpfSelector", 0.0f, "9", 2.0f },
        { "bypass", 0.0f, "0.7", 1.0f },
        { "overdrive", 1.0f, "0.2", 0.0f },
    };

    PresetManager manager (processor.parameters);
    manager.loadPreset (7);
    const auto outside = juce::File::createTempFile ("preset.xml");

    for (const auto& c : cases)
    {
        setValue (c.id, c.before);
        writeFile (outside, juce::String ("<AnyTag ") + c.id + "=\"" + c.text + "\"/>");

        manager.loadPresetFromFile (outside);

        EXPECT_NEAR (valueOf (c.id), c.expected, 1.0e-4f) << c.id << " = " << c.text;
    }

    EXPECT_EQ (manager.currentIndex, 7);
    EXPECT_EQ (manager.presets.size(), 46);
    outside.deleteFile();
}

TEST_F (PresetLoading, UnnamedParametersAndUnreadableFilesChangeNothing)
{
    PresetManager manager (processor.parameters);
    setValue ("drive", 12.0f);
    setValue ("mix", 40.0f);
    const auto before = allValues();

    const auto outside = juce::File::createTempFile ("preset.xml");

    for (auto* text : { "<P Drive=\"80\" unknown=\"3\"><PARAM id=\"mix\" value=\"90\"/></P>",
                        "<P drive=\"80",
                        "<?xml version=\"1.0\"?>",
                        "",
                        "drive=80" })
    {
        writeFile (outside, text);
        manager.loadPresetFromFile (outside);
        EXPECT_EQ (allValues(), before) << text;
    }

    manager.loadPresetFromFile (outside.getSiblingFile ("missing-preset.xml"));
    EXPECT_EQ (allValues(), before);
    outside.deleteFile();
}

TEST_F (PresetLoading, FactoryPresetsLeaveTheFourUnnamedParametersAlone)
{
    setValue ("sidechainEnabled", 1.0f);
    setValue ("sidechainFilter", 500.0f);
    setValue ("bypass", 1.0f);
    setValue ("oversampling", 2.0f);

    PresetManager manager (processor.parameters);
    manager.loadPreset (8);
    ASSERT_EQ (manager.presets[8].name, "Drum Destroy");

    EXPECT_EQ (valueOf ("sidechainEnabled"), 1.0f);
    EXPECT_EQ (valueOf ("sidechainFilter"), 500.0f);
    EXPECT_EQ (valueOf ("bypass"), 1.0f);
    EXPECT_EQ (valueOf ("oversampling"), 2.0f);
    EXPECT_EQ (valueOf ("satType"), 2.0f);
    EXPECT_EQ (valueOf ("overdrive"), 1.0f);
    EXPECT_EQ (manager.currentIndex, 8);
}

TEST_F (PresetLoading, AUserPresetWrittenHereSetsAllEighteen)
{
    const std::map<juce::String, float> saved {
        { "inputGain", -3.5f },
        { "sidechainEnabled", 1.0f },
        { "sidechainFilter", 440.0f },
        { "drive", 61.25f },
        { "overdrive", 1.0f },
        { "satType", 3.0f },
        { "bias", 12.0f },
        { "lpfSelector", 2.0f },
        { "makeupGain", 4.0f },
        { "mix", 75.0f },
        { "tone", 20.0f },
        { "color", 90.0f },
        { "stereoWidth", 180.0f },
        { "eqLow", -6.0f },
        { "eqMid", 2.5f },
        { "eqHigh", 9.0f },
        { "bypass", 1.0f },
        { "oversampling", 3.0f },
    };

    PresetManager manager (processor.parameters);

    for (const auto& [id, value] : saved)
        setValue (id, value);

    manager.savePreset ("Everything");

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    manager.loadPreset (46);

    for (const auto& [id, value] : saved)
        EXPECT_NEAR (valueOf (id), value, 1.0e-3f) << id;
}

TEST_F (PresetLoading, PositionsOutsideTheListDoNothing)
{
    PresetManager manager (processor.parameters);
    manager.loadPreset (4);
    setValue ("drive", 77.0f);
    const auto before = allValues();

    for (int position : { -1, manager.presets.size(), 1000 })
    {
        manager.loadPreset (position);
        EXPECT_EQ (allValues(), before) << position;
        EXPECT_EQ (manager.currentIndex, 4) << position;
    }
}

TEST_F (PresetDeletion, MovesTheCurrentIndexOnlyWhenItFallsOffTheEnd)
{
    PresetManager manager (processor.parameters);

    for (auto* name : { "a", "b", "c", "d" })
        manager.savePreset (name);

    ASSERT_EQ (manager.currentIndex, 49);

    manager.deleteUserPreset (49);
    EXPECT_EQ (userNames (manager), juce::StringArray ("a", "b", "c"));
    EXPECT_EQ (manager.currentIndex, 48);
    EXPECT_FALSE (presetFolder().getChildFile ("d.xml").exists());

    manager.loadPreset (47);
    manager.deleteUserPreset (46);
    EXPECT_EQ (userNames (manager), juce::StringArray ("b", "c"));
    EXPECT_EQ (manager.currentIndex, 47);
    EXPECT_EQ (manager.presets[47].name, "c");

    manager.deleteUserPreset (47);
    manager.deleteUserPreset (46);
    EXPECT_EQ (manager.presets.size(), 46);
    EXPECT_EQ (manager.currentIndex, 45);
    EXPECT_EQ (fileNames (presetFolder()), juce::StringArray());
}

TEST_F (PresetDeletion, FactoryEntriesAreNeverDeleted)
{
    PresetManager manager (processor.parameters);
    manager.savePreset ("Default");

    for (int position : { -1, 0, 45, 47 })
    {
        EXPECT_FALSE (manager.isUserPreset (position)) << position;
        manager.deleteUserPreset (position);
    }

    EXPECT_TRUE (manager.isUserPreset (46));
    EXPECT_EQ (manager.presets.size(), 47);
    EXPECT_EQ (manager.presets[0].name, "Default");
    EXPECT_TRUE (presetFolder().getChildFile ("Default.xml").existsAsFile());
}

TEST_F (PresetDeletion, RemovesTheFileAnEntryWasReadFrom)
{
    struct Case
    {
        juce::StringArray files;
        int position;
        juce::StringArray filesLeft;
    };

    const Case cases[] = {
        { { ".xml" }, 46, {} },
        { { ".xml", ".xml.xml" }, 46, { ".xml.xml" } },
        { { ".xml", ".xml.xml" }, 47, { ".xml" } },
        { { ".xml", "x.xml.xml" }, 47, { ".xml" } },
    };

    for (const auto& c : cases)
    {
        presetFolder().deleteRecursively();

        for (const auto& name : c.files)
            writeFile (presetFolder().getChildFile (name), "<BrimwellPreset drive=\"10\"/>");

        PresetManager manager (processor.parameters);
        ASSERT_EQ (manager.presets.size(), 46 + c.files.size());
        manager.deleteUserPreset (c.position);

        EXPECT_EQ (fileNames (presetFolder()), c.filesLeft) << c.files.joinIntoString (" ") << " @ " << c.position;
        EXPECT_EQ (manager.presets.size(), 46 + c.filesLeft.size());
    }
}

TEST_F (PresetDeletion, TakesTheFileOfTheEntryAmongLookalikeNames)
{
    // Listed as ".xml", ".xml-a" and ".xml": the first and the last share a name.
    const std::pair<const char*, const char*> files[] = { { ".xml", "11" }, { ".xml-a.xml", "22" }, { ".xml.xml", "33" } };

    struct Case
    {
        int position;
        juce::StringArray filesLeft;
        juce::StringArray namesLeft;
        juce::StringArray drivesLeft;
    };

    const Case cases[] = {
        { 46, { ".xml-a.xml", ".xml.xml" }, { ".xml-a", ".xml" }, { "22", "33" } },
        { 47, { ".xml", ".xml.xml" }, { ".xml", ".xml" }, { "11", "33" } },
        { 48, { ".xml", ".xml-a.xml" }, { ".xml", ".xml-a" }, { "11", "22" } },
    };

    for (const auto& c : cases)
    {
        presetFolder().deleteRecursively();

        for (const auto& [name, drive] : files)
            writeFile (presetFolder().getChildFile (name), juce::String ("<BrimwellPreset drive=\"") + drive + "\"/>");

        PresetManager manager (processor.parameters);
        ASSERT_EQ (userNames (manager), juce::StringArray (".xml", ".xml-a", ".xml"));
        manager.deleteUserPreset (c.position);

        juce::StringArray drivesLeft;

        for (const auto& preset : manager.presets)
            if (preset.category == "User")
                drivesLeft.add (preset.state["drive"].toString());

        EXPECT_EQ (fileNames (presetFolder()), c.filesLeft) << c.position;
        EXPECT_EQ (userNames (manager), c.namesLeft) << c.position;
        EXPECT_EQ (drivesLeft, c.drivesLeft) << c.position;
    }
}

TEST_F (PresetDeletion, AnUnreadableDotXmlFileIsNotTakenForItsTwin)
{
    writeFile (presetFolder().getChildFile (".xml"), "not xml");
    writeFile (presetFolder().getChildFile (".xml.xml"), "<BrimwellPreset drive=\"10\"/>");

    PresetManager manager (processor.parameters);
    ASSERT_EQ (userNames (manager), juce::StringArray (".xml"));
    manager.deleteUserPreset (46);

    EXPECT_EQ (fileNames (presetFolder()), juce::StringArray (".xml"));
}

namespace
{
struct MenuContents
{
    juce::StringArray headings;
    juce::Array<int> ids;
    juce::StringArray texts;
};

MenuContents contentsOf (juce::ComboBox& box)
{
    MenuContents contents;

    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSectionHeader)
            contents.headings.add (item.text);
        else
        {
            contents.ids.add (item.itemID);
            contents.texts.add (item.text);
        }
    }

    return contents;
}
} // namespace

TEST_F (PresetComboBox, HasAHeadingPerCategoryAndAnItemPerEntry)
{
    const juce::StringArray factoryHeadings { "General", "Drums", "Bass Guitar", "Electric Guitar", "Synth", "Psytrance", "EDM" };

    PresetManager manager (processor.parameters);
    juce::ComboBox box;
    box.addItem ("stale", 500);
    box.setSelectedId (500, juce::dontSendNotification);

    manager.fillComboBox (box);
    auto contents = contentsOf (box);

    EXPECT_EQ (contents.headings, factoryHeadings);
    ASSERT_EQ (contents.ids.size(), 46);

    for (int i = 0; i < 46; ++i)
    {
        EXPECT_EQ (contents.ids[i], i + 1);
        EXPECT_EQ (contents.texts[i], manager.presets[i].name);
    }

    EXPECT_EQ (box.getSelectedId(), 0);

    manager.savePreset ("zeta");
    manager.savePreset ("Alpha");
    manager.fillComboBox (box);
    contents = contentsOf (box);

    auto withUser = factoryHeadings;
    withUser.add ("User");
    EXPECT_EQ (contents.headings, withUser);
    ASSERT_EQ (contents.ids.size(), 48);
    EXPECT_EQ (contents.ids.getLast(), 48);
    EXPECT_EQ (contents.texts[46], "Alpha");
    EXPECT_EQ (contents.texts[47], "zeta");
}
