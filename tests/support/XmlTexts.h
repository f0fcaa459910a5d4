#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
inline juce::String repeated (const juce::String& text, int times)
{
    return juce::String::repeatedString (text, times);
}

/** A document whose root holds a chain of elements, depth levels in all. */
inline juce::String nested (int depth)
{
    return repeated ("<a>", depth) + repeated ("</a>", depth);
}

/** A root with the given number of attributes, each named apart. */
inline juce::String withAttributes (int count)
{
    juce::String text ("<Parameters");

    for (int i = 0; i < count; ++i)
        text << " a" << i << "=\"1\"";

    return text + "/>";
}
} // namespace testsupport
