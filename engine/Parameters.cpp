/*
 * Builds the plug-in's parameter layout and its display text, and reads stored plain values back
 * as numbers. createParameterLayout pairs each ID from ParamIds with a range from ParamRanges, a
 * default and one of the four text functions, through small factories that fill in the framework's
 * attribute objects. readPlainValue is the reader for values from a state or a preset file: it
 * screens the exponent of numeric text with readNumberText before the framework parses it, and
 * turns NaN into 0.
 */
#include "engine/Parameters.h"

#include <cmath>

juce::String decibelsText (float value, int)
{
    // One decimal place, so -3.456 shows as "-3.5 dB".
    return juce::String ((double) value, 1) + " dB";
}

juce::String percentText (float value, int)
{
    return juce::String ((double) value, 1) + " %";
}

juce::String milliampText (float value, int)
{
    // Bias is stored as a percent and shown as a hundredth of it in milliamps: the default 28
    // shows as "0.28 mA", and 100 as "1.00 mA".
    return juce::String ((double) (value / 100.0f), 2) + " mA";
}

juce::String frequencyText (float value, int)
{
    // From 1000 up the value is shown in kHz with two decimals, so 12500 reads "12.50 kHz"; below
    // that it is printed in Hz.
    if (value >= 1000.0f)
        return juce::String ((double) (value / 1000.0f), 2) + " kHz";

    return juce::String ((double) value, 0) + " Hz";
}

namespace
{
using TextFunction = std::function<juce::String (float, int)>;

// Every float parameter gets its text function and a category here; the category is
// genericParameter unless the caller names another.
std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::ParameterID& id,
                                                      const juce::String& name,
                                                      const juce::NormalisableRange<float>& range,
                                                      float defaultValue,
                                                      TextFunction text,
                                                      juce::AudioProcessorParameter::Category category = juce::AudioProcessorParameter::genericParameter)
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction (std::move (text))
                          .withCategory (category);

    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue, attributes);
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const juce::ParameterID& id, const juce::String& name)
{
    // Every switch starts off (false).
    return std::make_unique<juce::AudioParameterBool> (id, name, false, juce::AudioParameterBoolAttributes());
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::ParameterID& id,
                                                        const juce::String& name,
                                                        const juce::StringArray& items)
{
    // The default is index 0, the first item, so "T", "Off" and "Off" for the three choices below.
    return std::make_unique<juce::AudioParameterChoice> (id, name, items, 0, juce::AudioParameterChoiceAttributes());
}
} // namespace

// The order of the adds is the order in which the parameters are registered, and the order
// ParamIds lists them in.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Category = juce::AudioProcessorParameter::Category;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (makeFloat (ParamIds::inputGain, "Input Gain", ParamRanges::gain, 0.0f, decibelsText, Category::inputGain));
    layout.add (makeBool (ParamIds::sidechainEnabled, "Sidechain"));
    layout.add (makeFloat (ParamIds::sidechainFilter, "SC Filter Freq", ParamRanges::frequency, 20.0f, frequencyText));
    layout.add (makeFloat (ParamIds::drive, "Drive", ParamRanges::percent, 0.0f, percentText));
    layout.add (makeBool (ParamIds::overdrive, "Overdrive"));
    layout.add (makeChoice (ParamIds::satType, "Function", { "T", "P1", "P2", "P3" }));
    // The default of 28 on the 0 to 100 range displays as 0.28 mA.
    layout.add (makeFloat (ParamIds::bias, "Bias", ParamRanges::percent, 28.0f, milliampText));
    layout.add (makeChoice (ParamIds::lpfSelector, "LPF", { "Off", "9 kHz", "6 kHz" }));
    layout.add (makeFloat (ParamIds::makeupGain, "Output Level", ParamRanges::gain, 0.0f, decibelsText, Category::outputGain));
    layout.add (makeFloat (ParamIds::mix, "Dry/Wet Mix", ParamRanges::percent, 100.0f, percentText));
    layout.add (makeFloat (ParamIds::tone, "Tone", ParamRanges::percent, 50.0f, percentText));
    layout.add (makeFloat (ParamIds::color, "Color", ParamRanges::percent, 50.0f, percentText));
    // Width runs to 200 percent; the default 100 sits in the middle.
    layout.add (makeFloat (ParamIds::stereoWidth, "Stereo Width", ParamRanges::width, 100.0f, percentText));
    layout.add (makeFloat (ParamIds::eqLow, "EQ Low", ParamRanges::eq, 0.0f, decibelsText));
    layout.add (makeFloat (ParamIds::eqMid, "EQ Mid", ParamRanges::eq, 0.0f, decibelsText));
    layout.add (makeFloat (ParamIds::eqHigh, "EQ High", ParamRanges::eq, 0.0f, decibelsText));
    layout.add (makeBool (ParamIds::bypass, "Bypass"));
    layout.add (makeChoice (ParamIds::oversampling, "Oversampling", { "Off", "2x", "4x", "8x" }));

    return layout;
}

namespace
{
/** The framework's number reader keeps a decimal exponent in an int and
    overflows on one of ten digits or more; since any exponent beyond four
    digits already means infinity or zero, a longer one is cut to 9999 first.
*/
double readNumberText (const juce::String& text)
{
    // Steps over leading whitespace and an optional sign to reach the mantissa.
    auto p = text.getCharPointer().findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        ++p;

    // Takes digits and at most one point, so the scan stops at the 'e' of "1.5e12345" or at a
    // second point.
    for (bool pointFound = false; p.isDigit() || (*p == '.' && ! pointFound); ++p)
        pointFound = pointFound || *p == '.';

    // Without an exponent marker the text goes straight to the framework's reader.
    if (*p != 'e' && *p != 'E')
        return text.getDoubleValue();

    auto digits = p + 1;

    if (*digits == '-' || *digits == '+')
        ++digits;

    // Leading zeros are skipped so that they do not count as digits: "1e-00005" has one exponent
    // digit.
    while (*digits == '0')
        ++digits;

    auto end = digits;
    int numDigits = 0;

    for (; end.isDigit(); ++end)
        ++numDigits;

    // Up to four significant digits, the exponent is short enough to read as it stands.
    if (numDigits <= 4)
        return text.getDoubleValue();

    // Keeps the text up to the first significant exponent digit, puts 9999 in place of the digits
    // and appends whatever followed them: "2e-0123456789x" becomes "2e-09999x".
    return (juce::String (text.getCharPointer(), digits) + "9999" + juce::String (end)).getDoubleValue();
}
} // namespace

double readPlainValue (const juce::var& value)
{
    // Only text goes through the exponent check; any other var is converted directly.
    const auto number = value.isString() ? readNumberText (value.toString()) : (double) value;
    // Only NaN is replaced; an infinite result is returned as it is.
    return std::isnan (number) ? 0.0 : number;
}
