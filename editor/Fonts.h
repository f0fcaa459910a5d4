#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvaris
{
/** Makes a font from a typeface name, a height and style flags; an empty
    name gives the default sans-serif typeface. Every font of the editor is
    made here, so the whole window changes typeface handling in one place.
*/
juce::Font makeFont (const juce::String& typefaceName, float height, int styleFlags = juce::Font::plain);

/** The default sans-serif typeface at the given height and style. */
juce::Font makeFont (float height, int styleFlags = juce::Font::plain);
} // namespace tolvaris
