#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The four static waveshaping curves. Each takes the boosted input f, the
    drive (0 to 100) and the bias b (0 to 1) and returns a value in [-1, 1].
*/
float saturateT (float f, float drive, float b);
float saturateP1 (float f, float drive, float b);
float saturateP2 (float f, float drive, float b);
float saturateP3 (float f, float drive, float b);

/** Shapes every sample of the buffer in place with curve 0 ("T") to 3 ("P3"),
    after the overdrive boost of +12 dB. Any other type leaves the boosted
    input unshaped.
*/
void applySaturation (juce::AudioBuffer<float>& buffer, int type, float drive, float b, bool overdrive);
