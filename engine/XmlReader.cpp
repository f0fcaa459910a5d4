/*
 * Parses untrusted XML with expat into a juce::XmlElement tree without recursion. readXmlDocument
 * first picks the encoding from a UTF-16 byte-order mark, cuts UTF-8 input at its first zero byte
 * and rejects empty or over-long input. It then makes a parser and hands it to a TreeBuilder,
 * which registers expat callbacks that build elements on an explicit stack. TreeBuilder stops the
 * parser through refuse() on a DOCTYPE or when the depth or item limits are passed. A refusal or a
 * parse error both end in nullptr.
 */
#include "engine/XmlReader.h"

#include <expat.h>

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace
{
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)>;

// The mark checks read two bytes, so one-byte input is never taken for UTF-16 and goes down the
// UTF-8 path.
bool startsWithUtf16ByteOrderMark (const void* data, size_t numBytes)
{
    return numBytes >= 2
           && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
               || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data));
}

/** Builds the tree from expat's callbacks. An element's children are attached
    when it closes, in reverse through prependChildElement, because appending
    walks the whole sibling list.
*/
class TreeBuilder
{
public:
    // The callbacks are static and find the builder through expat's user data, so the builder must
    // stay at this address and outlive every XML_Parse call on this parser.
    explicit TreeBuilder (XML_Parser p)
        : parser (p)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
    }

    std::unique_ptr<juce::XmlElement> takeDocument()
    {
        return refused ? nullptr : std::move (document);
    }

private:
    // An element still open: its children wait here in document order and are attached only when
    // it closes.
    struct OpenElement
    {
        juce::XmlElement* element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    // A stop with XML_FALSE cannot be resumed, so the running XML_Parse returns an error and
    // readXmlDocument gives nullptr; the flag also mutes callbacks that expat still delivers.
    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    static void startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = *static_cast<TreeBuilder*> (userData);

        if (builder.refused)
            return;

        int numAttributes = 0;
        while (attributes[2 * numAttributes] != nullptr)
            ++numAttributes;

        // Each element counts once and each attribute once: an element with three attributes adds
        // 4, and the item that brings the total to 10001 is refused.
        builder.items += 1 + numAttributes;

        // open.size() is the number of ancestors still open, so with 256 of them open the new
        // element would sit at depth 257 and is refused.
        if ((int) builder.open.size() >= maxXmlDepth || builder.items > maxXmlItems)
        {
            builder.refuse();
            return;
        }

        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

        for (int i = 0; i < numAttributes; ++i)
            element->setAttribute (juce::String::fromUTF8 (attributes[2 * i]), juce::String::fromUTF8 (attributes[2 * i + 1]));

        auto* raw = element.get();

        // Only the document element starts with nothing open; expat itself rejects a second
        // top-level element.
        if (builder.open.empty())
            builder.document = std::move (element);
        else
            builder.open.back().children.push_back (std::move (element));

        // raw stays valid after the move, because moving a unique_ptr, or the vector that holds
        // it, does not move the element it points to.
        builder.open.push_back ({ raw, {} });
    }

    static void endElement (void* userData, const XML_Char*)
    {
        auto& builder = *static_cast<TreeBuilder*> (userData);

        // Expat may still report the end of an element after being stopped.
        if (builder.refused)
            return;

        auto& closing = builder.open.back();

        // Prepending in reverse keeps document order: for children A, B, C, C is prepended first,
        // then B, then A. release() hands each child over to its parent.
        for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
            closing.element->prependChildElement (child->release());

        builder.open.pop_back();
    }

    static void startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<TreeBuilder*> (userData)->refuse();
    }

    XML_Parser parser;
    std::unique_ptr<juce::XmlElement> document;
    std::vector<OpenElement> open;
    int items = 0;
    bool refused = false;
};
} // namespace

std::unique_ptr<juce::XmlElement> readXmlDocument (const void* data, size_t numBytes)
{
    const bool utf16 = startsWithUtf16ByteOrderMark (data, numBytes);

    // UTF-16 text contains zero bytes, so only UTF-8 input is cut, at its first zero byte.
    if (! utf16 && numBytes > 0)
        numBytes = ::strnlen (static_cast<const char*> (data), numBytes);

    // XML_Parse takes an int length, so input longer than INT_MAX is refused instead of being
    // truncated by the cast below.
    if (numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return nullptr;

    // Naming the encoding makes expat ignore the declaration's, as the
    // framework always did.
    const Parser parser (XML_ParserCreate (utf16 ? "UTF-16" : "UTF-8"), XML_ParserFree);

    if (parser == nullptr)
        return nullptr;

    // The builder is declared after the parser, so it is destroyed first and never holds a freed
    // parser.
    TreeBuilder builder (parser.get());

    // The whole buffer goes in one call with isFinal set, so an unclosed element is reported as an
    // error here.
    if (XML_Parse (parser.get(), static_cast<const char*> (data), (int) numBytes, XML_TRUE) != XML_STATUS_OK)
        return nullptr;

    return builder.takeDocument();
}
