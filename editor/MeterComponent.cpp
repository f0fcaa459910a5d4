/*
 * Draws an analogue needle meter, fed by levels pushed in from outside and driven by a 33 ms
 * timer. pushLevel turns each linear magnitude into a dial position from 0 to 1, smooths the level
 * and raises the peak. The timer lowers the peak after a hold and then repaints. paint reads the
 * caption, level and peak and draws the body, face, scale, needle, peak marker, pivot cap and
 * caption strip, in that order. level, peak and peakHold are the only state these calls share.
 */
#include "editor/MeterComponent.h"

#include "editor/Fonts.h"

namespace
{
// Half the dial's sweep in radians. The scale, the red zone and the needle all stay within plus or
// minus this angle.
constexpr float halfSweep = 0.8377581f;

// Dial value 0 to 1 as an angle from 48 degrees left of straight up to
// 48 degrees right of it.
float dialAngle (float value)
{
    // The slope is twice halfSweep, so 0 gives -halfSweep, 0.5 gives straight up and 1 gives
    // +halfSweep.
    return 1.6755161f * value - halfSweep;
}

juce::Point<float> onDial (juce::Point<float> pivot, float radius, float angle)
{
    // Angles run clockwise from straight up, the same convention addCentredArc uses in strokeArc,
    // so ticks and arcs line up. y is subtracted because screen y grows downwards.
    return { pivot.x + radius * std::sin (angle), pivot.y - radius * std::cos (angle) };
}

void strokeArc (juce::Graphics& g, juce::Point<float> pivot, float radius, float fromAngle, float toAngle, float width)
{
    juce::Path arc;
    arc.addCentredArc (pivot.x, pivot.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    g.strokePath (arc, juce::PathStrokeType (width));
}
} // namespace

MeterComponent::MeterComponent()
{
    // About 30 ticks a second, so the 45-tick peak hold lasts about 1.5 s.
    startTimer (33);
}

MeterComponent::~MeterComponent()
{
    stopTimer();
}

void MeterComponent::setName (const juce::String& newName)
{
    // The caption is painted, not announced: the next tick repaints anyway.
    caption = newName;
}

void MeterComponent::pushLevel (float linearMagnitude)
{
    // Silence, negative readings and NaN all sit at the bottom of the dial.
    const auto decibels = linearMagnitude > 0.0001f ? 20.0f * std::log10 (linearMagnitude) : -40.0f;
    // -40 dB maps to 0 and +3 dB to 1. So 0 dBFS (magnitude 1) sits at 40/43, about 0.93, and the
    // red zone from 0.78 starts near -6.5 dB.
    const auto value = juce::jlimit (0.0f, 1.0f, (decibels + 40.0f) / 43.0f);

    // A rising reading moves the needle 35% of the way per push and a falling one 10%, so it
    // climbs faster than it falls. For example, pushing full scale repeatedly from 0 gives 0.35,
    // then 0.58.
    if (value > level)
        level = 0.35f * value + 0.65f * level;
    else
        level = 0.1f * value + 0.9f * level;

    // A new maximum restarts the hold; lower readings leave the marker to the timer.
    if (value > peak)
    {
        peak = value;
        peakHold = 45;
    }
}

void MeterComponent::timerCallback()
{
    // After the hold the marker falls 0.03 per tick, so from 1 it reaches 0 in about 34 ticks,
    // roughly 1.1 s.
    if (peakHold > 0)
        --peakHold;
    else
        peak = juce::jmax (0.0f, peak - 0.03f);

    repaint();
}

void MeterComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto hasCaption = caption.isNotEmpty();
    // A caption takes a 17 px strip at the bottom, where the caption text is drawn last.
    const auto bh = juce::jmax (0.0f, hasCaption ? h - 17.0f : h);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFFE2E2E8), 0.0f, juce::Colour (0xFF5C5C62), bh));
    g.fillRoundedRectangle (0.0f, 0.0f, w, bh, 6.0f);
    g.setColour (juce::Colour (0x80FFFFFF));
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, bh - 2.0f), 6.0f, 1.0f);
    g.setColour (juce::Colour (0x99000000));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, bh - 1.0f), 6.0f, 1.2f);

    // The face is inset 5% from each side and 8% from the top of the body.
    const auto face = juce::Rectangle<float> (0.05f * w, 0.08f * bh, juce::jmax (0.0f, 0.9f * w), juce::jmax (0.0f, 0.84f * bh));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFFF6EEDE), juce::Colour (0xFFE0D3AC), face));
    g.fillRoundedRectangle (face, 3.0f);
    g.setColour (juce::Colour (0xFF3A3020));
    g.drawRoundedRectangle (face, 3.0f, 1.0f);

    // The pivot sits just below the face, so only the upper part of the
    // needle's sweep shows, as on a panel meter.
    const auto pivot = juce::Point<float> (face.getCentreX(), face.getBottom() + 0.08f * face.getHeight());
    // With the pivot 0.08 face heights below the face and this radius, the top of the scale arc
    // lies 0.13 face heights below the face's top edge.
    const auto radius = 0.95f * face.getHeight();

    const juce::Colour ink (0xFF2A2418);
    const juce::Colour red (0xFFB42A1E);

    g.setColour (ink);
    strokeArc (g, pivot, radius, -halfSweep, halfSweep, 1.4f);
    g.setColour (red);
    // The red zone runs from dial value 0.78 to full scale.
    strokeArc (g, pivot, radius, dialAngle (0.78f), halfSweep, 2.4f);

    static const char* const numbers[] = { "0", ".2", ".4", ".6", ".8", "1.0" };
    g.setFont (tolvaris::makeFont (7.0f, juce::Font::bold));

    // Eleven ticks at steps of 0.1. The even ones are major: longer, and labelled with numbers[i /
    // 2], which indexes entries 0 to 5.
    for (int i = 0; i <= 10; ++i)
    {
        const auto value = (float) i / 10.0f;
        const auto angle = dialAngle (value);
        const auto isMajor = i % 2 == 0;

        // Ticks 0.8, 0.9 and 1.0 fall in the red zone and take its colour.
        g.setColour (value >= 0.78f ? red : ink);
        g.drawLine (juce::Line<float> (onDial (pivot, radius - (isMajor ? 8.0f : 5.0f), angle), onDial (pivot, radius, angle)),
                    isMajor ? 1.5f : 0.8f);

        if (isMajor)
        {
            const auto centre = onDial (pivot, radius - 15.0f, angle);
            g.drawText (numbers[i / 2], juce::Rectangle<float> (centre.x - 9.0f, centre.y - 5.0f, 18.0f, 10.0f), juce::Justification::centred);
        }
    }

    g.setColour (juce::Colour (0xFF5A4D33));
    g.setFont (tolvaris::makeFont (8.5f, juce::Font::bold));
    g.drawText ("mA",
                juce::Rectangle<float> (face.getX() + 8.0f, face.getY() + 6.0f, juce::jmax (0.0f, face.getWidth() - 16.0f), juce::jmax (0.0f, face.getHeight() - 12.0f)),
                juce::Justification::topRight);

    // level is clamped again so the needle never leaves the scale.
    const auto needleAngle = dialAngle (juce::jlimit (0.0f, 1.0f, level));
    const auto needle = juce::Line<float> (pivot, onDial (pivot, radius - 2.0f, needleAngle));
    g.setColour (juce::Colour (0x38000000));
    // The shadow is drawn first, one pixel down and right, so the needle covers it.
    g.drawLine (juce::Line<float> (needle.getStart().translated (1.0f, 1.0f), needle.getEnd().translated (1.0f, 1.0f)), 2.2f);
    g.setColour (juce::Colour (0xFF141414));
    g.drawLine (needle, 1.7f);

    // A marker at or very near the bottom of the dial is not drawn.
    if (peak > 0.02f)
    {
        const auto angle = dialAngle (peak);
        g.setColour (juce::Colour (0xFFC0302A));
        g.drawLine (juce::Line<float> (onDial (pivot, radius - 6.0f, angle), onDial (pivot, radius, angle)), 1.6f);
    }

    // The cap is drawn after the needle so it hides the needle's pivot end.
    const auto cap = juce::Rectangle<float> (pivot.x - 7.0f, pivot.y - 7.0f, 14.0f, 14.0f);
    g.setColour (juce::Colour (0x66000000));
    g.fillEllipse (cap.translated (0.0f, 1.0f));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFFDEDEE4), juce::Colour (0xFF77777E), cap));
    g.fillEllipse (cap);
    g.setColour (juce::Colour (0xFF44444A));
    g.drawEllipse (cap, 1.0f);

    // The glass sheen lies over the needle and the cap.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x33FFFFFF), face.getY(), juce::Colour (0x00FFFFFF), face.getY() + 0.5f * face.getHeight()));
    // The sheen covers the upper 42% of the face and has faded out by the face's middle.
    g.fillRoundedRectangle (face.withHeight (juce::jmax (0.0f, 0.42f * face.getHeight())), 3.0f);

    if (hasCaption)
    {
        g.setColour (juce::Colour (0xFFF5F3EC));
        g.setFont (tolvaris::makeFont (10.0f, juce::Font::bold));
        g.drawText (caption, juce::Rectangle<float> (0.0f, h - 15.0f, w, 15.0f), juce::Justification::centred);
    }
}
