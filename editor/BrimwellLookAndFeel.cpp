/*
 * Draws every editor control procedurally through a LookAndFeel_V4 subclass: the constructor fills
 * the colour table that the framework uses for its own text and pop-ups, and each override paints
 * one kind of control from its bounds and state. drawRotarySlider builds a knob by calling
 * anonymous helpers in a fixed order (scale ring, body, cap, pointer), so each later layer paints
 * over the earlier ones. The helpers share the file-scope cream colours and turn framework angles
 * into cos/sin angles by subtracting quarterTurn before calling polar. Nothing is cached between
 * calls, so every repaint rebuilds each shape from the current size and value.
 */
#include "editor/BrimwellLookAndFeel.h"

#include "editor/Fonts.h"

namespace
{
const juce::Colour cream { 0xFFF5F3EC };
const juce::Colour brightCream { 0xFFFEF7E6 };
// Same colour as cream at lower opacity; the scale uses it for ticks beyond the knob's position.
const juce::Colour dimCream { 0x80F5F3EC };

// The framework measures rotary angles clockwise from 12 o'clock; cos and
// sin measure from 3 o'clock, a quarter turn earlier.
constexpr float quarterTurn = 1.5707964f;

// Returns the point at the given radius and angle around (cx, cy); screen y grows downward, so a
// growing angle turns clockwise on screen.
juce::Point<float> polar (float cx, float cy, float radius, float angle)
{
    return { cx + radius * std::cos (angle), cy + radius * std::sin (angle) };
}

juce::String scaleNumber (float value)
{
    if (value == std::floor (value))
        return juce::String ((int) value);

    return juce::String (value, 1);
}

// Draws eleven ticks spread evenly over the sweep, each running from r - 3 out to r, with ticks 0,
// 5 and 10 twice as thick, then five numbers on a circle at 0.82 r. Ticks at or below the knob's
// position are bright and the rest dim, so the lit arc grows with the value.
void drawKnobScale (juce::Graphics& g, float cx, float cy, float r, float position, float startAngle, float endAngle)
{
    for (int i = 0; i <= 10; ++i)
    {
        const auto t = (float) i / 10.0f;
        // Tick i sits at fraction t of the sweep; for example i = 5 gives t = 0.5, the middle of
        // the sweep, and subtracting the quarter turn puts that angle into cos/sin terms.
        const auto angle = startAngle + t * (endAngle - startAngle) - quarterTurn;
        const auto isMajor = i == 0 || i == 5 || i == 10;

        // Lit from just below the tick, so a knob set exactly to a step
        // lights it despite the rounding of its proportion.
        g.setColour (position + 0.001f >= t ? brightCream : dimCream);
        g.drawLine (juce::Line<float> (polar (cx, cy, r - 3.0f, angle), polar (cx, cy, r, angle)),
                    isMajor ? 2.0f : 1.0f);
    }

    g.setColour (cream);
    // The number size follows the radius but never drops below 9: r = 30 gives 7.5, raised to 9,
    // while r = 60 gives 15.
    g.setFont (tolvaris::makeFont (juce::jmax (9.0f, 0.25f * r), juce::Font::bold));

    for (int i = 0; i <= 4; ++i)
    {
        const auto t = (float) i * 0.25f;
        const auto angle = startAngle + t * (endAngle - startAngle) - quarterTurn;
        const auto centre = polar (cx, cy, 0.82f * r, angle);
        // Each number is centred in a 32 by 18 box around its point, and clipping is off, so long
        // labels may spill past the box rather than be cut.
        g.drawText (scaleNumber (10.0f * t),
                    juce::Rectangle<float> (centre.x - 16.0f, centre.y - 9.0f, 32.0f, 18.0f),
                    juce::Justification::centred,
                    false);
    }
}

// Paints the dark body: a translucent shadow 4 pixels lower, a vertical gradient face with an
// extra stop at 0.55, a black outline, and a thin lighter ring set 2 pixels in at the sides and 1
// from the top.
void drawKnobBody (juce::Graphics& g, float cx, float cy, float radius)
{
    const auto face = juce::Rectangle<float> (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);

    g.setColour (juce::Colour (0x8C000000));
    g.fillEllipse (face.translated (0.0f, 4.0f));

    juce::ColourGradient faceGradient (juce::Colour (0xFF2E2E33), cx, cy - radius, juce::Colour (0xFF060607), cx, cy + radius, false);
    faceGradient.addColour (0.55, juce::Colour (0xFF141417));
    g.setGradientFill (faceGradient);
    g.fillEllipse (face);

    g.setColour (juce::Colours::black);
    g.drawEllipse (face, 1.4f);

    g.setColour (juce::Colour (0xB245454C));
    g.drawEllipse (cx - radius + 2.0f, cy - radius + 1.0f, 2.0f * radius - 4.0f, 2.0f * radius - 4.0f, 1.1f);
}

// Paints the metal cap around (cx, cc) rather than the body's centre: a shadow 2 pixels lower, a
// light-to-dark vertical gradient, a pale ellipse over its upper part and two outlines, the inner
// one 1.4 pixels in.
void drawKnobCap (juce::Graphics& g, float cx, float cc, float radius)
{
    const auto cap = juce::Rectangle<float> (cx - radius, cc - radius, 2.0f * radius, 2.0f * radius);

    g.setColour (juce::Colour (0x66000000));
    g.fillEllipse (cap.translated (0.0f, 2.0f));

    juce::ColourGradient metal (juce::Colour (0xFFDCDCD6), cx, cc - radius, juce::Colour (0xFF7E7E78), cx, cc + radius, false);
    metal.addColour (0.5, juce::Colour (0xFFB4B4AC));
    g.setGradientFill (metal);
    g.fillEllipse (cap);

    g.setColour (juce::Colour (0x59FFFFFF));
    g.fillEllipse (cx - 0.55f * radius, cc - 0.72f * radius, 0.8f * radius, 0.38f * radius);

    g.setColour (juce::Colour (0xFF56564E));
    g.drawEllipse (cap, 1.2f);

    g.setColour (juce::Colour (0xFF33332E));
    g.drawEllipse (cap.reduced (1.4f), 0.8f);
}

// Expects an angle already in cos/sin terms. Builds a teardrop whose tip lies at 1.04 capRadius
// along the angle and whose sides lie 0.44 capRadius to either side of the centre, closed by a
// curve bent towards a point 0.55 capRadius behind. It then draws an offset shadow, a dark fill, a
// thin outline and a light line from near the centre to 3 pixels short of the tip.
void drawKnobPointer (juce::Graphics& g, float cx, float cc, float capRadius, float angle)
{
    const auto c = std::cos (angle);
    const auto s = std::sin (angle);
    const auto tip = 1.04f * capRadius;
    const auto halfWidth = 0.44f * capRadius;
    const auto back = 0.55f * capRadius;

    juce::Path pointer;
    pointer.startNewSubPath (cx + tip * c, cc + tip * s);
    // (-s, c) is perpendicular to the pointing direction (c, s), so this point and the curve's end
    // point lie on opposite sides of the centre.
    pointer.lineTo (cx - halfWidth * s, cc + halfWidth * c);
    pointer.quadraticTo (cx - back * c, cc - back * s, cx + halfWidth * s, cc - halfWidth * c);
    pointer.closeSubPath();

    g.setColour (juce::Colour (0x4C000000));
    g.fillPath (pointer, juce::AffineTransform::translation (0.6f, 1.2f));

    g.setColour (juce::Colour (0xFF0D0D0F));
    g.fillPath (pointer);

    g.setColour (juce::Colour (0x993C3C42));
    g.strokePath (pointer, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (juce::Colour (0xD9FFFFFF));
    g.drawLine (cx + 0.1f * capRadius * c, cc + 0.1f * capRadius * s, cx + (tip - 3.0f) * c, cc + (tip - 3.0f) * s, 1.6f);
}
} // namespace

BrimwellLookAndFeel::BrimwellLookAndFeel()
{
    // Outlines and backgrounds of slider text boxes and labels are fully transparent, so only
    // their cream text shows over the faceplate.
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::Slider::textBoxTextColourId, cream);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFF040405));
    setColour (juce::ComboBox::textColourId, cream);
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF060607));
    setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::Label::textColourId, cream);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF060607));
    setColour (juce::PopupMenu::textColourId, cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF2C2C31));
    setColour (juce::TextButton::textColourOnId, cream);
    setColour (juce::TextButton::textColourOffId, cream);
    setColour (juce::ToggleButton::textColourId, cream);
}

BrimwellLookAndFeel::~BrimwellLookAndFeel() = default;

void BrimwellLookAndFeel::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool shouldDrawButtonAsDown)
{
    // Every button of the editor is grey when off and red when on, whatever
    // colour the button itself was given.
    auto base = juce::Colour (button.getToggleState() ? 0xFFCF3B2E : 0xFF6A6A70);

    // Pressed takes precedence over hover: a held button darkens by 0.2 even while the pointer is
    // over it.
    if (shouldDrawButtonAsDown)
        base = base.darker (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.brighter (0.12f);

    // The face is inset 1 pixel on each side and clamped at zero, so a button under 2 pixels wide
    // or high gets an empty face instead of a negative size.
    const auto area = juce::Rectangle<float> (1.0f,
                                              1.0f,
                                              juce::jmax (0.0f, (float) button.getWidth() - 2.0f),
                                              juce::jmax (0.0f, (float) button.getHeight() - 2.0f));
    constexpr float corner = 3.0f;

    g.setColour (juce::Colour (0x8C000000));
    // The shadow has the face's size but sits at (1, 2), one pixel lower than the face.
    g.fillRoundedRectangle (area.withPosition (1.0f, 2.0f), corner);

    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.25f), base.darker (0.28f), area));
    g.fillRoundedRectangle (area, corner);

    g.setColour (juce::Colour (0x1FFFFFFF));
    // A faint sheen band covers the top 40 percent of the face.
    g.fillRoundedRectangle (3.0f, 2.5f, area.getWidth() - 4.0f, 0.4f * area.getHeight(), 2.0f);

    g.setColour (juce::Colour (0x8C000000));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

// All sizes scale with s, the button height capped at 40: sw is the switch width, cx its centre
// and n the nut radius. For h = 30 this gives s = 30, sw = 19.8, cx = 10.9 and n about 9.1. Layers
// go slot, nut shadow, nut, hole, lever, tip, then the optional text.
void BrimwellLookAndFeel::drawToggleButton (juce::Graphics& g,
                                            juce::ToggleButton& button,
                                            bool shouldDrawButtonAsHighlighted,
                                            bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    const auto s = juce::jmin (40.0f, h);
    const auto sw = 0.66f * s;
    const auto cx = 1.0f + sw / 2.0f;
    const auto cy = h / 2.0f;
    const auto n = 0.46f * sw;

    g.setColour (juce::Colour (0x59000000));
    // The slot behind the nut runs the full height s and is 1.4 n wide.
    g.fillRoundedRectangle (cx - 0.7f * n, cy - s / 2.0f, 1.4f * n, s, 0.6f * n);

    const auto nut = juce::Rectangle<float> (cx - n, cy - n, 2.0f * n, 2.0f * n);

    g.setColour (juce::Colour (0x8C000000));
    g.fillEllipse (nut.translated (0.0f, 1.5f));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFCECEC8), cx, cy - n, juce::Colour (0xFF64645D), cx, cy + n, false));
    g.fillEllipse (nut);
    g.setColour (juce::Colour (0xFF2A2A30));
    g.drawEllipse (nut, 1.2f);

    g.setColour (juce::Colour (0xFF17171A));
    g.fillEllipse (cx - n / 2.0f, cy - n / 2.0f, n, n);

    // The bat handle points up while the switch is on, as on the hardware.
    const auto length = 0.52f * s;
    const auto ty = button.getToggleState() ? cy - length : cy + length;
    const auto lw = 0.34f * sw;
    // The lever spans from the centre to the tip, whichever is higher, padded by 0.3 lw at each
    // end, so one rectangle covers both the up and the down state.
    const auto lever = juce::Rectangle<float> (cx - lw / 2.0f, juce::jmin (cy, ty) - 0.3f * lw, lw, length + 0.6f * lw);

    g.setColour (juce::Colour (0x66000000));
    g.fillRoundedRectangle (lever.translated (1.0f, 0.0f), lw / 2.0f);

    auto shaft = juce::ColourGradient::horizontal (juce::Colour (0xFFE6E6DF), juce::Colour (0xFF78786F), lever);
    shaft.addColour (0.4, juce::Colour (0xFFF2F2EC));
    g.setGradientFill (shaft);
    g.fillRoundedRectangle (lever, lw / 2.0f);

    const auto tr = 0.72f * lw;
    const auto tip = juce::Rectangle<float> (cx - tr, ty - tr, 2.0f * tr, 2.0f * tr);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFF0F0EA), cx - tr, ty - tr, juce::Colour (0xFF86867D), cx + tr, ty + tr, false));
    g.fillEllipse (tip);
    g.setColour (juce::Colour (0xFF44444A));
    g.drawEllipse (tip, 0.8f);

    // A switch with no text stops after the lever.
    if (button.getButtonText().isEmpty())
        return;

    g.setColour (shouldDrawButtonAsHighlighted ? brightCream : cream);
    g.setFont (tolvaris::makeFont (11.5f, juce::Font::bold));
    // The text starts 9 pixels past the switch width and takes the rest of the width, clamped at
    // zero for narrow buttons.
    g.drawText (button.getButtonText(),
                juce::Rectangle<int> (juce::roundToInt (sw + 9.0f),
                                      0,
                                      juce::roundToInt (juce::jmax (0.0f, w - sw - 9.0f)),
                                      juce::roundToInt (h)),
                juce::Justification::centredLeft,
                false);
}

// Ignores the pressed state and the button area: every box gets the same dark rounded body, inset
// half a pixel, and a fixed arrow, so pressing the box changes nothing drawn here.
void BrimwellLookAndFeel::drawComboBox (juce::Graphics& g,
                                        int width,
                                        int height,
                                        bool,
                                        int,
                                        int,
                                        int,
                                        int,
                                        juce::ComboBox&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto area = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    constexpr float corner = 3.0f;

    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF1C1C20), juce::Colour (0xFF060607), area));
    g.fillRoundedRectangle (area, corner);

    g.setColour (juce::Colour (0xFF040405));
    g.drawRoundedRectangle (area, corner, 1.0f);

    juce::Path arrow;
    // The arrow is a downward triangle 10 pixels wide whose right corner is 6 pixels from the
    // right edge, spanning 42 to 62 percent of the height.
    arrow.addTriangle (w - 16.0f, 0.42f * h, w - 6.0f, 0.42f * h, w - 11.0f, 0.62f * h);
    g.setColour (juce::Colour (0xFFE9DFC9));
    g.fillPath (arrow);
}

juce::Font BrimwellLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return tolvaris::makeFont (13.0f, juce::Font::bold);
}

juce::Font BrimwellLookAndFeel::getLabelFont (juce::Label&)
{
    // Every label of the faceplate uses one font, whatever the label was given.
    return tolvaris::makeFont (12.5f, juce::Font::bold);
}

void BrimwellLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                            int x,
                                            int y,
                                            int width,
                                            int height,
                                            float sliderPosProportional,
                                            float rotaryStartAngle,
                                            float rotaryEndAngle,
                                            juce::Slider&)
{
    // The scale is printed 0 to 10 for every parameter: only the position
    // along the range and the rotary angles decide the picture.
    const auto r = (float) juce::jmin (width, height) / 2.0f - 1.0f;
    // r, set just above, is half the smaller side less 1 pixel, so a 100 by 80 area gives r = 39
    // and the knob stays round and inside its bounds; the centre is the middle of the area.
    const auto cx = (float) x + (float) width / 2.0f;
    const auto cy = (float) y + (float) height / 2.0f;

    drawKnobScale (g, cx, cy, r, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    // The body takes 0.6 r, leaving the outer ring for ticks and numbers; with r = 39 the body
    // radius is 23.4 and the cap radius about 17.8.
    const auto bodyRadius = 0.6f * r;
    drawKnobBody (g, cx, cy, bodyRadius);

    // The cap sits above the body's centre, so the knob reads as lit from above.
    const auto capRadius = 0.76f * bodyRadius;
    const auto cc = cy - 0.12f * r;
    drawKnobCap (g, cx, cc, capRadius);

    // Uses the same mapping as the ticks, so the pointer lines up with the edge of the lit arc;
    // position 0.5 points at the middle tick.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle) - quarterTurn;
    drawKnobPointer (g, cx, cc, capRadius, angle);
}
