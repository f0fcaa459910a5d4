#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An analogue moving-needle meter drawn like a milliampere panel meter. It
    maps -40 to +3 dBFS onto its dial, moves the needle with separate attack
    and release smoothing and keeps a peak marker that holds, then falls.
    A passive display: it is fed through pushLevel and repaints on its own
    33 ms timer.
*/
class MeterComponent : public juce::Component, private juce::Timer
{
public:
    MeterComponent();
    ~MeterComponent() override;

    /** Stores the text of the caption strip; the component's own name stays
        empty and the next timer tick repaints.
    */
    void setName (const juce::String& newName) override;

    /** Feeds one linear peak magnitude; moves the needle and the peak marker
        without repainting.
    */
    void pushLevel (float linearMagnitude);

    /** One 33 ms tick: counts down the peak hold or lowers the peak marker,
        then repaints.
    */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

    juce::String caption;
    float level = 0.0f;
    float peak = 0.0f;
    int peakHold = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
