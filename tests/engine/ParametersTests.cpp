/*
 * Checks the text formatters against fixed strings. Decibels and percent show one decimal and a
 * unit, milliamps show the value divided by 100 with two decimals, and frequencies show whole
 * hertz below 1000 and kilohertz with two decimals from 1000 up.
 */
#include "engine/Parameters.h"

#include <gtest/gtest.h>

TEST (ValueTexts, MatchTheUnitsAndDecimals)
{
    struct Case
    {
        juce::String (*text) (float, int);
        float value;
        const char* expected;
    };

    const Case cases[] = {
        { decibelsText, -0.04f, "-0.0 dB" },
        { decibelsText, 0.0f, "0.0 dB" },
        { decibelsText, -3.5f, "-3.5 dB" },
        { decibelsText, 12.0f, "12.0 dB" },
        { percentText, 50.0f, "50.0 %" },
        { percentText, 200.0f, "200.0 %" },
        { percentText, 0.0f, "0.0 %" },
        { milliampText, 28.0f, "0.28 mA" },
        { milliampText, 0.0f, "0.00 mA" },
        { milliampText, 100.0f, "1.00 mA" },
        { frequencyText, 20.0f, "20 Hz" },
        { frequencyText, 999.0f, "999 Hz" },
        { frequencyText, 1000.0f, "1.00 kHz" },
        { frequencyText, 1500.0f, "1.50 kHz" },
        { frequencyText, 20000.0f, "20.00 kHz" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value, 100), juce::String (c.expected)) << "value " << c.value;
}
