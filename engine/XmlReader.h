#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The deepest nesting and the most elements and attributes, together, that
    a document may hold. The framework walks trees recursively and interns
    every name, so both stay far above anything this program writes and far
    below what would make restoring slow or the stack deep.
*/
constexpr int maxXmlDepth = 256;
constexpr int maxXmlItems = 10000;

/** Reads a document that comes from outside (a state blob's text, a preset
    file) into the framework's element tree, with expat: time linear in the
    input, no recursion, nothing read outside the buffer.

    The text is UTF-16 when it starts with a UTF-16 byte-order mark and UTF-8
    otherwise, whatever its declaration says; UTF-8 text ends at its first zero
    byte. A document with a DTD, or nested or sized beyond the limits above, is
    refused like one that is not well-formed. Only elements and attributes are
    kept: nothing reads text, comments or processing instructions.

    Returns the document element, or nullptr when the input is refused.
*/
std::unique_ptr<juce::XmlElement> readXmlDocument (const void* data, size_t numBytes);
