#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The 18 parameter IDs, in layout order. They also name the values in the
    state blob and in preset files.
*/
namespace ParamIds
{
inline const juce::ParameterID inputGain { "inputGain", 1 };
inline const juce::ParameterID sidechainEnabled { "sidechainEnabled", 1 };
inline const juce::ParameterID sidechainFilter { "sidechainFilter", 1 };
inline const juce::ParameterID drive { "drive", 1 };
inline const juce::ParameterID overdrive { "overdrive", 1 };
inline const juce::ParameterID satType { "satType", 1 };
inline const juce::ParameterID bias { "bias", 1 };
inline const juce::ParameterID lpfSelector { "lpfSelector", 1 };
inline const juce::ParameterID makeupGain { "makeupGain", 1 };
inline const juce::ParameterID mix { "mix", 1 };
inline const juce::ParameterID tone { "tone", 1 };
inline const juce::ParameterID color { "color", 1 };
inline const juce::ParameterID stereoWidth { "stereoWidth", 1 };
inline const juce::ParameterID eqLow { "eqLow", 1 };
inline const juce::ParameterID eqMid { "eqMid", 1 };
inline const juce::ParameterID eqHigh { "eqHigh", 1 };
inline const juce::ParameterID bypass { "bypass", 1 };
inline const juce::ParameterID oversampling { "oversampling", 1 };
} // namespace ParamIds

namespace ParamRanges
{
inline const juce::NormalisableRange<float> gain { -12.0f, 12.0f, 0.01f, 1.0f };
inline const juce::NormalisableRange<float> frequency { 20.0f, 20000.0f, 1.0f, 0.3f };
inline const juce::NormalisableRange<float> percent { 0.0f, 100.0f, 0.01f, 1.0f };
inline const juce::NormalisableRange<float> width { 0.0f, 200.0f, 0.01f, 1.0f };
inline const juce::NormalisableRange<float> eq { -15.0f, 15.0f, 0.1f, 1.0f };
} // namespace ParamRanges

juce::String decibelsText (float value, int maximumLength);
juce::String percentText (float value, int maximumLength);
juce::String milliampText (float value, int maximumLength);
juce::String frequencyText (float value, int maximumLength);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** A plain value as stored in a state or a preset file. Text that is not a
    number, "nan" included, reads as 0.
*/
double readPlainValue (const juce::var& value);
