#include "editor/Fonts.h"

namespace tolvaris
{
juce::Font makeFont (const juce::String& typefaceName, float height, int styleFlags)
{
    // JUCE 7 keeps an empty name as it is instead of reading it as the
    // default sans-serif, so the placeholder name is filled in here.
    const auto name = typefaceName.isEmpty() ? juce::Font::getDefaultSansSerifFontName() : typefaceName;
    return juce::Font (name, height, styleFlags);
}

juce::Font makeFont (float height, int styleFlags)
{
    return makeFont (juce::String(), height, styleFlags);
}
} // namespace tolvaris
