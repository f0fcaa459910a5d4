/*
 * Tests the custom look-and-feel by rendering components into images and checking single pixels,
 * the columns that differ between renders, and whole-image equality. The local render function
 * paints a component into an ARGB software image, optionally scaled and filled with a background
 * first. Knob and Switch set up a slider and a toggle button the way the tests need, and detach
 * the look-and-feel in their destructors. Most checks compare sampled colours within a tolerance,
 * or compare renders of one control in two states. The last test writes panels of controls as PNG
 * files for inspection.
 */
#include "editor/BrimwellLookAndFeel.h"
#include "editor/Fonts.h"
#include "tests/support/Images.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Serves as the render background and, in the caption test, as the exact colour of untouched
// pixels.
const juce::Colour faceplate { 0xFF1E1E22 };

/** Paints a component and its children the way its window would, scaled
    up so that thin strokes cover whole pixels where they are sampled.
*/
juce::Image render (juce::Component& component, float scale = 1.0f, juce::Colour background = juce::Colours::transparentBlack)
{
    // The image is the component's size times scale, rounded: a 92 by 100 knob at scale 8 gives
    // 736 by 800. The true argument clears it to transparent before the background is filled.
    juce::Image image (juce::Image::ARGB,
                       juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale),
                       true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    // The transform is added after fillAll, so the background covers the whole image while the
    // component paints in its own coordinates, scaled up.
    g.addTransform (juce::AffineTransform::scale (scale));
    // With false, the component's alpha level stays applied.
    component.paintEntireComponent (g, false);
    return image;
}

/** The columns in which two images differ, as [first, last], or {-1, -1}. */
juce::Range<int> differingColumns (const juce::Image& a, const juce::Image& b)
{
    // Iterates over a's size, so b must be at least as large as a. When no pixel differs, both
    // values stay -1.
    int first = -1, last = -1;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                // The first < 0 test is needed because the starting -1 would otherwise always win
                // jmin.
                first = first < 0 ? x : juce::jmin (first, x);
                last = juce::jmax (last, x);
            }

    return { first, last };
}

void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance, const juce::String& where)
{
    // All four channels, alpha included, must be within tolerance. A difference of exactly
    // tolerance passes.
    const auto near = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };
    EXPECT_TRUE (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
                 && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        << where << ": got " << actual.toDisplayString (true) << ", expected " << expected.toDisplayString (true);
}

void writeRendering (const juce::Image& image, const juce::String& name)
{
    testsupport::writeReviewPng (image, "renderings", name + ".png");
}

/** A knob as the editor makes it: rotary from lower left to lower right. */
struct Knob
{
    explicit Knob (juce::LookAndFeel& lookAndFeel)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // A 1.5 pi sweep, which is 270 degrees, from 1.25 pi to 2.75 pi. The KnobScale tick angles
        // assume exactly these bounds.
        slider.setRotaryParameters (1.25f * pi, 2.75f * pi, true);
        slider.setRange (0.0, 1.0);
        slider.setLookAndFeel (&lookAndFeel);
        // The same 92 by 100 box that the tick geometry in LightsEveryTickUpToThePosition assumes.
        slider.setBounds (0, 0, 92, 100);
    }

    // Detaches before the look-and-feel, which each test declares first, is destroyed.
    ~Knob() { slider.setLookAndFeel (nullptr); }

    juce::Slider slider;
};
} // namespace

TEST (KnobScale, LightsEveryTickUpToThePosition)
{
    BrimwellLookAndFeel lookAndFeel;
    Knob knob (lookAndFeel);

    struct Case
    {
        double position;
        int litTicks;
    };

    // 0.4985 stops just short of the tolerance below the middle tick; 0.4995 is within it.
    const Case cases[] = { { 0.0, 1 }, { 0.25, 3 }, { 0.4985, 5 }, { 0.4995, 6 }, { 0.7, 8 }, { 1.0, 11 } };

    // In a 92 by 100 box the ticks run from radius 42 to 45 about (46, 50).
    constexpr float scale = 8.0f;

    for (const auto& c : cases)
    {
        knob.slider.setValue (c.position, juce::dontSendNotification);
        const auto image = render (knob.slider, scale);

        // Eleven ticks, 0.15 pi apart, so tick 10 lands at 1.25 pi plus 1.5 pi, the end of the
        // rotary range.
        for (int i = 0; i <= 10; ++i)
        {
            // Subtracting 0.5 pi turns the slider angle, measured clockwise from straight up, into
            // a cos/sin angle with y pointing down. Tick 0 gives 0.75 pi, so x = 46 - 30.8 = 15.2
            // and y = 50 + 30.8 = 80.8, at the lower left. At scale 8 that is pixel (121, 646).
            const auto angle = 1.25f * pi + 0.15f * pi * (float) i - 0.5f * pi;
            // 43.5 is the middle of the 42 to 45 tick band.
            const auto x = (46.0f + 43.5f * std::cos (angle)) * scale;
            const auto y = (50.0f + 43.5f * std::sin (angle)) * scale;
            const auto pixel = image.getPixelAt ((int) x, (int) y);
            const auto where = "position " + juce::String (c.position) + ", tick " + juce::String (i);

            // Counting starts at tick 0, so position 0 lights one tick. A tick exactly at the
            // position is lit: 0.7 maps 1.05 pi into the sweep, which is tick 7, so eight ticks
            // are lit. Likewise 0.25 maps to 0.375 pi and lights ticks 0 to 2.
            if (i < c.litTicks)
                expectColourNear (pixel, juce::Colour (0xFFFEF7E6), 2, where);
            else
                expectColourNear (pixel, juce::Colour (0x80F5F3EC), 3, where);
        }
    }
}

// Each knob sits at proportion 0.5 of its range: 0 in -12 to 12, 1000 with a skew midpoint of
// 1000, and 50 in 0 to 100. So the drawing must depend on the proportion alone and match the plain
// knob pixel for pixel.
TEST (KnobScale, IsTheSameForEveryRange)
{
    BrimwellLookAndFeel lookAndFeel;

    Knob plain (lookAndFeel), decibels (lookAndFeel), hertz (lookAndFeel), percent (lookAndFeel);
    plain.slider.setValue (0.5);
    decibels.slider.setRange (-12.0, 12.0);
    decibels.slider.setValue (0.0);
    hertz.slider.setRange (20.0, 20000.0);
    hertz.slider.setSkewFactorFromMidPoint (1000.0);
    hertz.slider.setValue (1000.0);
    percent.slider.setRange (0.0, 100.0);
    percent.slider.setValue (50.0);

    const auto reference = render (plain.slider);

    EXPECT_TRUE (testsupport::sameImages (render (decibels.slider), reference));
    EXPECT_TRUE (testsupport::sameImages (render (hertz.slider), reference));
    EXPECT_TRUE (testsupport::sameImages (render (percent.slider), reference));

    // Moving to proportion 0.51 must change the render, which shows the equalities above are not a
    // render that ignores the value.
    percent.slider.setValue (51.0);
    EXPECT_FALSE (testsupport::sameImages (render (percent.slider), reference));
}

namespace
{
struct Switch
{
    Switch (juce::LookAndFeel& lookAndFeel, const juce::String& text)
        : button (text)
    {
        button.setLookAndFeel (&lookAndFeel);
        button.setBounds (0, 0, 120, 60);
    }

    ~Switch() { button.setLookAndFeel (nullptr); }

    // Sets the toggle state without notification and forces the button state, then renders at
    // scale 1 over the faceplate.
    juce::Image renderWith (bool on, juce::Button::ButtonState state = juce::Button::buttonNormal)
    {
        button.setToggleState (on, juce::dontSendNotification);
        button.setState (state);
        return render (button, 1.0f, faceplate);
    }

    juce::ToggleButton button;
};

// Returns the pixel's HSB brightness, from 0 to 1.
float brightness (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getBrightness();
}
} // namespace

TEST (ToggleSwitch, LeverPointsUpWhenOnAndDownWhenOff)
{
    BrimwellLookAndFeel lookAndFeel;
    Switch toggle (lookAndFeel, "SIDECHAIN");

    // A 60 high switch has its nut at (14.2, 30) and the lever tip 20.8 above or below it.
    const auto on = toggle.renderWith (true);
    const auto off = toggle.renderWith (false);

    // Each state must be bright at one end of the lever's reach and dark at the other, so a lever
    // drawn the same way for on and off fails.
    EXPECT_GT (brightness (on, 14, 9), 0.5f);
    EXPECT_LT (brightness (on, 14, 51), 0.2f);
    EXPECT_GT (brightness (off, 14, 51), 0.5f);
    EXPECT_LT (brightness (off, 14, 9), 0.2f);
}

TEST (ToggleSwitch, HoverChangesOnlyTheCaptionAndPressingNothingMore)
{
    BrimwellLookAndFeel lookAndFeel;
    Switch toggle (lookAndFeel, "SIDECHAIN");

    // Both toggle states are checked, because hover must leave the switch graphic unchanged
    // whether it is on or off.
    for (const auto on : { false, true })
    {
        const auto atRest = toggle.renderWith (on);
        const auto hovered = toggle.renderWith (on, juce::Button::buttonOver);

        // The caption starts at the switch width 26.4 plus 9, rounded.
        const auto changed = differingColumns (hovered, atRest);
        // 26.4 + 9 = 35.4 rounds to 35, so every changed column must lie in the caption and none
        // in the switch. The next check also fails when nothing changed, since -1 is not greater
        // than -1.
        EXPECT_GE (changed.getStart(), 35);
        EXPECT_GT (changed.getEnd(), changed.getStart());

        // A pressed button is under the mouse too: it looks hovered, nothing more.
        EXPECT_TRUE (testsupport::sameImages (toggle.renderWith (on, juce::Button::buttonDown), hovered));
    }
}

TEST (ToggleSwitch, EmptyTextDrawsNoCaption)
{
    BrimwellLookAndFeel lookAndFeel;
    Switch captioned (lookAndFeel, "SIDECHAIN");
    // An empty caption text.
    Switch bare (lookAndFeel, {});

    const auto withCaption = captioned.renderWith (true);
    const auto withoutCaption = bare.renderWith (true);

    // Left of the caption area both draw the same switch; right of it only
    // the captioned one draws anything.
    const auto caption = differingColumns (withCaption, withoutCaption);
    EXPECT_GE (caption.getStart(), 35);
    EXPECT_GT (caption.getEnd(), caption.getStart());

    // Every pixel from column 35 rightwards in the bare render must equal the background exactly.
    // ASSERT_EQ ends the test at the first mismatch, so a failure reports one pixel.
    for (int y = 0; y < 60; ++y)
        for (int x = 35; x < 120; ++x)
            ASSERT_EQ (withoutCaption.getPixelAt (x, y), faceplate) << x << ", " << y;
}

TEST (ButtonBackground, ShadesFromItsToggleStateAlone)
{
    BrimwellLookAndFeel lookAndFeel;

    struct Case
    {
        bool on;
        juce::Button::ButtonState state;
        juce::uint32 top, bottom;
    };

    // Only the normal and down states appear. The same expected colours hold in both passes of the
    // loop below.
    const Case cases[] = {
        { false, juce::Button::buttonNormal, 0xFF87878C, 0xFF525257 },
        { false, juce::Button::buttonDown, 0xFF79797D, 0xFF444448 },
        { true, juce::Button::buttonNormal, 0xFFD86257, 0xFFA12E23 },
        { true, juce::Button::buttonDown, 0xFFBC5A51, 0xFF86261D },
    };

    // In the second pass the button sets its own colours. Because the expected colours stay the
    // same, the test requires the look-and-feel to ignore them.
    for (const auto ownColours : { false, true })
    {
        juce::TextButton button;
        button.setLookAndFeel (&lookAndFeel);
        button.setBounds (0, 0, 100, 200);

        if (ownColours)
        {
            button.setColour (juce::TextButton::buttonColourId, juce::Colours::green);
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::blue);
        }

        for (const auto& c : cases)
        {
            button.setToggleState (c.on, juce::dontSendNotification);
            button.setState (c.state);
            const auto image = render (button);

            // The body spans y = 1 to 199; its top 40% lies under the gloss.
            for (const auto y : { 100, 150, 190 })
            {
                // The body gradient runs over 198 rows from y = 1. Sampling at the pixel centre
                // gives the proportion (y + 0.5 - 1) / 198: row 100 gives 99.5 / 198, about 0.503.
                // All three rows lie below the gloss, which ends at 1 + 0.4 * 198 = 80.2.
                const auto expected = juce::Colour (c.top).interpolatedWith (juce::Colour (c.bottom), ((float) y + 0.5f - 1.0f) / 198.0f);
                expectColourNear (image.getPixelAt (50, y),
                                  expected,
                                  2,
                                  juce::String (c.on ? "on" : "off") + " state " + juce::String ((int) c.state) + (ownColours ? " own colours" : "") + " row " + juce::String (y));
            }
        }

        // Detached before the look-and-feel, declared earlier, is destroyed.
        button.setLookAndFeel (nullptr);
    }
}

TEST (ComboBoxLook, DrawsACreamArrowWhetherPressedOrNot)
{
    BrimwellLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.setBounds (0, 0, 140, 24);

    const auto image = render (box, 1.0f, faceplate);

    // The arrow spans y = 10.08 to 14.88 with its tip 11 from the right edge.
    expectColourNear (image.getPixelAt (129, 11), juce::Colour (0xFFE9DFC9), 1, "arrow");
    // Row 12 of 24 is halfway down the box, so the expected body colour is the 50% blend of its
    // two colours.
    expectColourNear (image.getPixelAt (60, 12), juce::Colour (0xFF1C1C20).interpolatedWith (juce::Colour (0xFF060607), 0.5f), 2, "body");

    const auto drawn = [&] (bool pressed)
    {
        juce::Image result (juce::Image::ARGB, 140, 24, true, juce::SoftwareImageType());
        juce::Graphics g (result);
        // Calls drawComboBox directly, with the arrow area as the rightmost 20 pixels. The pressed
        // and unpressed images must match.
        lookAndFeel.drawComboBox (g, 140, 24, pressed, 120, 0, 20, 24, box);
        return result;
    };

    EXPECT_TRUE (testsupport::sameImages (drawn (true), drawn (false)));
    box.setLookAndFeel (nullptr);
}

TEST (LabelFont, EveryLabelIsDrawnBoldAtTwelveAndAHalfInCream)
{
    BrimwellLookAndFeel lookAndFeel;
    juce::LookAndFeel_V4 plainLookAndFeel;

    juce::Label ownFont ("title", "Brimwell Hg");
    // The label asks for a 40-point italic serif font. To match the reference, the custom
    // look-and-feel must override it.
    ownFont.setFont (juce::Font (juce::Font::getDefaultSerifFontName(), 40.0f, juce::Font::italic));
    ownFont.setLookAndFeel (&lookAndFeel);
    ownFont.setBounds (0, 0, 160, 50);

    juce::Label reference ("reference", "Brimwell Hg");
    reference.setFont (tolvaris::makeFont (12.5f, juce::Font::bold));
    reference.setColour (juce::Label::textColourId, juce::Colour (0xFFF5F3EC));
    reference.setLookAndFeel (&plainLookAndFeel);
    reference.setBounds (0, 0, 160, 50);

    const auto drawn = render (ownFont, 1.0f, faceplate);
    EXPECT_TRUE (testsupport::sameImages (drawn, render (reference, 1.0f, faceplate)));

    // The same label under the plain look-and-feel must render differently. This shows that only
    // the custom look-and-feel overrides the label's own font.
    ownFont.setLookAndFeel (&plainLookAndFeel);
    EXPECT_FALSE (testsupport::sameImages (drawn, render (ownFont, 1.0f, faceplate)));

    // The sentinels lie outside the 0 to 49 row range, so the first non-background pixel sets
    // both.
    int inkTop = 50, inkBottom = -1;
    bool creamInk = false;

    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 160; ++x)
            if (drawn.getPixelAt (x, y) != faceplate)
            {
                inkTop = juce::jmin (inkTop, y);
                inkBottom = juce::jmax (inkBottom, y);
                // Needs at least one pixel exactly in the cream colour, not just antialiased
                // edges.
                creamInk = creamInk || drawn.getPixelAt (x, y) == juce::Colour (0xFFF5F3EC);
            }

    // An ink height of 14 rows at most excludes the 40-point font. With no ink at all this would
    // give -50 and pass, so creamInk is checked as well.
    EXPECT_LE (inkBottom - inkTop + 1, 14);
    EXPECT_TRUE (creamInk);

    ownFont.setLookAndFeel (nullptr);
    reference.setLookAndFeel (nullptr);
}

TEST (LookAndFeelRenderings, WritesPngsForReview)
{
    BrimwellLookAndFeel lookAndFeel;
    constexpr float scale = 2.0f;

    juce::Component panel;
    panel.setLookAndFeel (&lookAndFeel);

    // The children set no look-and-feel of their own, so they draw with the panel's.
    const auto renderPanel = [&] (const juce::String& name)
    { writeRendering (render (panel, scale, faceplate), name); };

    {
        juce::OwnedArray<juce::Slider> knobs;
        // Five knobs side by side, at values 0, 0.25, 0.5, 0.75 and 1.
        panel.setSize (5 * 92, 100);

        for (int i = 0; i < 5; ++i)
        {
            auto* knob = knobs.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox));
            knob->setRotaryParameters (1.25f * pi, 2.75f * pi, true);
            knob->setRange (0.0, 1.0);
            knob->setValue (0.25 * i);
            knob->setBounds (92 * i, 0, 92, 100);
            panel.addAndMakeVisible (knob);
        }

        renderPanel ("knobs");
        // The children are destroyed when the block ends, so they are removed from the panel
        // first.
        panel.removeAllChildren();
    }

    {
        juce::ToggleButton on ("ON"), off ("OFF");
        on.setToggleState (true, juce::dontSendNotification);
        panel.setSize (240, 60);
        on.setBounds (0, 0, 120, 60);
        off.setBounds (120, 0, 120, 60);
        panel.addAndMakeVisible (on);
        panel.addAndMakeVisible (off);
        renderPanel ("switches");
        panel.removeAllChildren();
    }

    {
        juce::TextButton off ("OFF"), on ("ON"), pressed ("PRESSED");
        on.setToggleState (true, juce::dontSendNotification);
        pressed.setToggleState (true, juce::dontSendNotification);
        // The pressed button is forced into buttonDown while toggled on.
        pressed.setState (juce::Button::buttonDown);
        panel.setSize (300, 40);
        off.setBounds (5, 5, 90, 30);
        on.setBounds (105, 5, 90, 30);
        pressed.setBounds (205, 5, 90, 30);
        panel.addAndMakeVisible (off);
        panel.addAndMakeVisible (on);
        panel.addAndMakeVisible (pressed);
        renderPanel ("buttons");
        panel.removeAllChildren();
    }

    {
        juce::ComboBox box;
        // Item IDs start at 1, so ID 2 selects "P1".
        box.addItemList ({ "T", "P1", "P2", "P3" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);
        panel.setSize (150, 34);
        box.setBounds (5, 5, 140, 24);
        panel.addAndMakeVisible (box);
        renderPanel ("combo-box");
        panel.removeAllChildren();
    }

    panel.setLookAndFeel (nullptr);
}
