/*
 * Tests readXmlDocument, which takes raw bytes and a byte count and returns an XmlElement tree, or
 * null when it refuses the input. The two read overloads feed it a String's UTF-8 bytes or a
 * MemoryBlock, and utf16 builds UTF-16 input with a byte order mark in either byte order. The
 * tests cover what the tree keeps, which encodings are read, where UTF-8 text ends, which inputs
 * are refused, and the maxXmlDepth and maxXmlItems limits.
 */
#include "engine/XmlReader.h"
#include "tests/support/XmlTexts.h"

#include <gtest/gtest.h>

using testsupport::nested;
using testsupport::repeated;
using testsupport::withAttributes;

namespace
{
// Passes the UTF-8 byte count, not the character count.
std::unique_ptr<juce::XmlElement> read (const juce::String& text)
{
    return readXmlDocument (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::unique_ptr<juce::XmlElement> read (const juce::MemoryBlock& bytes)
{
    return readXmlDocument (bytes.getData(), bytes.getSize());
}

// Writes the byte order mark and then each code point as one 16-bit unit, so é becomes 0x00E9;
// there are no surrogate pairs, so only characters below U+10000 come out right.
juce::MemoryBlock utf16 (const juce::String& text, bool bigEndian)
{
    juce::MemoryOutputStream out;
    const auto write = [&] (juce::uint16 unit)
    { bigEndian ? out.writeShortBigEndian ((short) unit) : out.writeShort ((short) unit); };

    write (0xfeff);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        write ((juce::uint16) p.getAndAdvance());

    return out.getMemoryBlock();
}
} // namespace

TEST (XmlReader, KeepsElementsAttributesAndTheirOrder)
{
    // Text, the comment, the processing instruction and the CDATA section produce no elements, so
    // Parameters keeps exactly three children in document order. The named entities and the
    // decimal and hex character references in Notes are decoded.
    const auto xml = read (R"(<?xml version="1.0" encoding="UTF-8"?> <Parameters v="1">)"
                           R"(<PARAM id="drive" value="60.0"/>text<!-- note --><?pi x?><![CDATA[<no>]]>)"
                           R"(<Notes a='&lt;&amp;&gt;&quot;&apos;' b="&#233;&#x1F3B8;"><Inner/></Notes><PARAM id="mix"/></Parameters>)");
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("v"), "1");
    ASSERT_EQ (xml->getNumChildElements(), 3);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), "drive");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("value"), "60.0");
    EXPECT_EQ (xml->getChildElement (2)->getStringAttribute ("id"), "mix");

    const auto* notes = xml->getChildElement (1);
    EXPECT_EQ (notes->getTagName(), "Notes");
    EXPECT_EQ (notes->getStringAttribute ("a"), "<&>\"'");
    // The hex reference lies above U+FFFF and must still decode to one character.
    EXPECT_EQ (notes->getStringAttribute ("b"), juce::String::fromUTF8 ("\xc3\xa9\xf0\x9f\x8e\xb8"));
    ASSERT_EQ (notes->getNumChildElements(), 1);
    EXPECT_EQ (notes->getChildElement (0)->getTagName(), "Inner");
}

TEST (XmlReader, ReadsUtf8AndUtf16WhateverTheDeclarationSays)
{
    // The declaration names ISO-8859-1, yet é is read from its UTF-8 or UTF-16 bytes, so the
    // encoding comes from the byte order mark or defaults to UTF-8.
    const juce::String text (R"(<?xml version="1.0" encoding="ISO-8859-1"?><p name=")" + juce::String::fromUTF8 ("\xc3\xa9") + R"("/>)");

    juce::MemoryBlock withByteOrderMark ("\xef\xbb\xbf", 3);
    withByteOrderMark.append (text.toRawUTF8(), text.getNumBytesAsUTF8());

    const juce::MemoryBlock inputs[] = {
        juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()),
        withByteOrderMark,
        utf16 (text.replace ("ISO-8859-1", "UTF-8"), false),
        utf16 (text, true),
    };

    for (const auto& input : inputs)
    {
        const auto xml = read (input);
        ASSERT_NE (xml, nullptr) << input.getSize() << " bytes";
        EXPECT_EQ (xml->getStringAttribute ("name"), juce::String::fromUTF8 ("\xc3\xa9"));
    }
}

TEST (XmlReader, EndsUtf8TextAtItsFirstZeroByte)
{
    // sizeof counts both zero bytes; the reader stops at the first one, so "<junk" is never
    // parsed.
    const char text[] = "<p drive=\"5\"/>\0<junk";
    const auto xml = readXmlDocument (text, sizeof (text));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("drive"), "5");
}

TEST (XmlReader, RefusesWhatIsNotWellFormedOrHasADtd)
{
    struct Case
    {
        const char* what;
        juce::String text;
    };

    // Any DOCTYPE is refused, even one that declares nothing.
    const Case cases[] = {
        { "empty", "" },
        { "only a declaration", R"(<?xml version="1.0"?>)" },
        { "unclosed", "<p>" },
        { "mismatched", "<p></q>" },
        { "text after the root", "<p/>junk" },
        { "a second root", "<p/><q/>" },
        { "repeated attribute", R"(<p a="1" a="2"/>)" },
        { "unquoted value", "<p a=1/>" },
        { "unknown entity", R"(<p a="&nbsp;"/>)" },
        { "ends inside a character reference", R"(<p a="&#x)" },
        { "character reference to zero", R"(<p a="&#0;"/>)" },
        { "a harmless DTD", "<!DOCTYPE p><p/>" },
        { "an internal entity", R"(<!DOCTYPE p [ <!ENTITY e "x"> ]><p a="&e;"/>)" },
        { "an external DTD", R"(<!DOCTYPE p SYSTEM "file:///etc/passwd"><p/>)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (read (c.text), nullptr) << c.what;

    // The size leaves out the terminator, so the invalid bytes end inside the attribute value.
    const char malformed[] = "<p a=\"\xff\xfe\xc3\"/>";
    EXPECT_EQ (readXmlDocument (malformed, sizeof (malformed) - 1), nullptr);
}

TEST (XmlReader, ReadsUpToItsLimitsAndNoFurther)
{
    // The root counts as one level and one item.
    EXPECT_NE (read (nested (maxXmlDepth)), nullptr);
    // Well beyond the limit, such as 30000 levels, is refused as well.
    EXPECT_EQ (read (nested (maxXmlDepth + 1)), nullptr);
    EXPECT_EQ (read (nested (30000)), nullptr);

    // With the root as one item, maxXmlItems - 1 attributes bring the count to maxXmlItems, which
    // is accepted; one more is refused.
    EXPECT_NE (read (withAttributes (maxXmlItems - 1)), nullptr);
    EXPECT_EQ (read (withAttributes (maxXmlItems)), nullptr);

    // Child elements count against the same item limit as attributes.
    const auto siblings = read ("<p>" + repeated ("<c/>", maxXmlItems - 1) + "</p>");
    ASSERT_NE (siblings, nullptr);
    EXPECT_EQ (siblings->getNumChildElements(), maxXmlItems - 1);
    EXPECT_EQ (read ("<p>" + repeated ("<c/>", maxXmlItems) + "</p>"), nullptr);
}
