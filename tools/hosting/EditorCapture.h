#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace hosting
{
/** Opens the plug-in's editor in a real window at the top left of the
    screen, lets the plug-in paint it and returns what the window shows, read
    back from the window system: a hosted editor paints into a window of its
    own that the host's JUCE cannot render. Needs a display (Xvfb will do).
*/
juce::Result captureEditor (juce::AudioPluginInstance& plugin, juce::Image& shot);
} // namespace hosting
