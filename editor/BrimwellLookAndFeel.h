#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's hardware look: procedural knobs with a printed 0 to 10 scale,
    bat-handle toggle switches, raised buttons that glow red when on and dark
    combo boxes. The drawing uses fixed colours; the colour table set in the
    constructor only reaches what the framework draws itself (label and combo
    box text, pop-up lists, button text).
*/
class BrimwellLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BrimwellLookAndFeel();
    ~BrimwellLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

    void drawToggleButton (juce::Graphics& g,
                           juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox& box) override;

    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    juce::Font getLabelFont (juce::Label& label) override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrimwellLookAndFeel)
};
