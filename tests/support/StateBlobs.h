#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
/** The framework's binary envelope around some text, with the length field as given. */
inline juce::MemoryBlock envelope (const juce::MemoryBlock& text, juce::int32 announcedLength)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (announcedLength);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock envelope (const juce::String& text, juce::int32 announcedLength)
{
    return envelope (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), announcedLength);
}

inline juce::MemoryBlock envelope (const juce::MemoryBlock& text)
{
    return envelope (text, (juce::int32) text.getSize());
}

inline juce::MemoryBlock envelope (const juce::String& text)
{
    return envelope (text, (juce::int32) text.getNumBytesAsUTF8());
}

/** The XML text inside a blob that the processor wrote. */
inline juce::String xmlOf (const juce::MemoryBlock& blob)
{
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}
} // namespace testsupport
