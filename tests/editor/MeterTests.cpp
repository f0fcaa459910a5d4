/*
 * Checks MeterComponent's needle and peak ballistics, driven through pushLevel and direct
 * timerCallback calls, by reading its level, peak, peakHold and caption members. It then checks
 * the painting by sampling rendered pixels at points computed on the dial. A reading maps to a
 * dial value from 0 to 1 spanning -40 to +3 dB, and onDial turns that value and a radius into a
 * point about the pivot. pushLevel moves the needle and can raise the peak and restart its hold.
 * The timer only counts down the hold and lets the peak fall.
 */
#include "editor/MeterComponent.h"
#include "tests/support/Images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// 0 dBFS lies 40 dB above the -40 dB floor of a 43 dB span, which is about 0.930.
constexpr float zeroDbfsValue = 40.0f / 43.0f;

// A 132 by 86 meter with a caption has its pivot at (66, 68.12) and a
// dial of radius 55.06 sweeping 48 degrees either side of straight up.
const juce::Point<float> pivot { 66.0f, 68.12f };
constexpr float dialRadius = 55.06f;

// Value 0 gives -48 degrees, 0.5 points straight up and 1 gives +48 degrees. x uses sin and y uses
// -cos because the angle is measured clockwise from up, with screen y growing downwards. Value 1
// at full radius gives x = 66 + 55.06 * sin 48 degrees, about 106.9.
juce::Point<float> onDial (float value, float radius)
{
    const auto angle = juce::degreesToRadians (96.0f * value - 48.0f);
    return { pivot.x + radius * std::sin (angle), pivot.y - radius * std::cos (angle) };
}

juce::Image render (MeterComponent& meter, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB,
                       juce::roundToInt ((float) meter.getWidth() * scale),
                       juce::roundToInt ((float) meter.getHeight() * scale),
                       true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    meter.paintEntireComponent (g, false);
    return image;
}

/** The pixel under a point given in component coordinates. */
juce::Colour pixelAt (const juce::Image& image, juce::Point<float> point, float scale)
{
    // Truncates rather than rounds: 12.7 units at scale 4 is pixel 50.
    return image.getPixelAt ((int) (point.x * scale), (int) (point.y * scale));
}

bool isRed (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90; }
bool isDark (juce::Colour c) { return c.getBrightness() < 0.3f; }
bool isCream (juce::Colour c) { return c.getAlpha() > 100 && c.getRed() > 225 && c.getGreen() > 220 && c.getBlue() > 210; }

struct CaptionedMeter
{
    // The test below expects the meter to take this name as its caption and leave its name empty.
    CaptionedMeter()
    {
        meter.setName ("INPUT");
        meter.setBounds (0, 0, 132, 86);
    }

    MeterComponent meter;
};

// Calls the timer callback directly, so hold and fall advance by exact counts without a running
// timer.
void tick (MeterComponent& meter, int times)
{
    for (int i = 0; i < times; ++i)
        meter.timerCallback();
}

void writeRendering (const juce::Image& image, const juce::String& name)
{
    testsupport::writeReviewPng (image, "renderings", name + ".png");
}
} // namespace

TEST (MeterBallistics, ReadsMinusFortyToPlusThreeDecibelsAcrossTheDial)
{
    struct Case
    {
        float reading;
        float dialValue;
    };

    // Zero, negative, NaN and readings at or below 0.01 (-40 dB) all give 0. 0.0316228 is -30 dB,
    // which is 10/43. Readings at or above 1.4125375 (+3 dB) give 1.
    const Case cases[] = {
        { 0.0f, 0.0f },
        { -0.5f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { 0.0001f, 0.0f },
        { 0.01f, 0.0f },
        { 0.0316228f, 10.0f / 43.0f },
        { 1.0f, zeroDbfsValue },
        { 1.4125375f, 1.0f },
        { 1.5f, 1.0f },
    };

    for (const auto& c : cases)
    {
        MeterComponent meter;
        meter.pushLevel (c.reading);

        // From rest the peak marker jumps to the reading and the needle moves a third of the way.
        EXPECT_NEAR (meter.peak, c.dialValue, 1.0e-5f) << "reading " << c.reading;
        // The attack factor is 0.35. At 0 dBFS that gives 0.35 * 0.9302, about 0.3256, the value
        // the next test starts from.
        EXPECT_NEAR (meter.level, 0.35f * c.dialValue, 1.0e-5f) << "reading " << c.reading;
        // A hold starts only when the dial value is above zero.
        EXPECT_EQ (meter.peakHold, c.dialValue > 1.0e-5f ? 45 : 0) << "reading " << c.reading;
    }
}

TEST (MeterBallistics, AttacksFastAndReleasesSlowly)
{
    MeterComponent meter;

    meter.pushLevel (1.0f);
    EXPECT_NEAR (meter.level, 0.3256f, 1.0e-4f);

    auto expected = meter.level;

    for (int i = 0; i < 5; ++i)
    {
        meter.pushLevel (0.0f);
        // Without signal, each reading multiplies the needle by 0.9.
        expected *= 0.9f;
        EXPECT_NEAR (meter.level, expected, 1.0e-6f) << "release " << i;
    }

    meter.pushLevel (1.0f);
    // An attack moves 35% of the way: the new level is 0.35 of the target plus 0.65 of the old
    // level.
    EXPECT_NEAR (meter.level, 0.35f * zeroDbfsValue + 0.65f * expected, 1.0e-6f);

    // The remaining gap shrinks by 0.65 with each reading, so after 60 readings it is below the
    // tolerance.
    for (int i = 0; i < 60; ++i)
        meter.pushLevel (1.0f);

    EXPECT_NEAR (meter.level, zeroDbfsValue, 1.0e-5f);

    // The timer moves only the peak marker, never the needle.
    const auto settled = meter.level;
    tick (meter, 100);
    EXPECT_EQ (meter.level, settled);
}

TEST (MeterBallistics, PeakHoldsFortyFiveTicksThenFalls)
{
    MeterComponent meter;
    meter.pushLevel (1.0f);

    // 45 ticks only count down the hold, and the 46th tick drops the peak by 0.03.
    tick (meter, 45);
    EXPECT_FLOAT_EQ (meter.peak, zeroDbfsValue);

    tick (meter, 1);
    EXPECT_NEAR (meter.peak, zeroDbfsValue - 0.03f, 1.0e-6f);

    // That makes 31 falls in all: 0.9302 - 0.93 leaves about 0.0002. The next fall is clamped at
    // zero.
    tick (meter, 30);
    EXPECT_GT (meter.peak, 0.0f);
    EXPECT_LT (meter.peak, 0.03f);

    // The last fall stops at zero instead of going below it.
    tick (meter, 1);
    EXPECT_EQ (meter.peak, 0.0f);
    tick (meter, 5);
    EXPECT_EQ (meter.peak, 0.0f);
}

TEST (MeterBallistics, OnlyAHigherReadingRestartsTheHold)
{
    MeterComponent meter;
    meter.pushLevel (1.0f);
    tick (meter, 10);

    // An equal reading leaves the hold at 45 - 10 rather than restarting it.
    meter.pushLevel (1.0f);
    EXPECT_EQ (meter.peakHold, 35);

    meter.pushLevel (0.5f);
    EXPECT_EQ (meter.peakHold, 35);
    EXPECT_FLOAT_EQ (meter.peak, zeroDbfsValue);

    // Already falling: a higher reading holds again from the top.
    tick (meter, 40);
    ASSERT_LT (meter.peak, zeroDbfsValue);
    // 1.5 is above +3 dB, so the peak clamps to 1 and a full hold starts.
    meter.pushLevel (1.5f);
    EXPECT_EQ (meter.peak, 1.0f);
    EXPECT_EQ (meter.peakHold, 45);

    tick (meter, 45);
    EXPECT_EQ (meter.peak, 1.0f);
}

TEST (MeterPainting, NeedlePointsAtItsLevelOnTheDial)
{
    constexpr float scale = 4.0f;

    struct Case
    {
        float reading;
        int readings;
    };

    const Case cases[] = { { 0.0f, 0 }, { 1.0f, 1 }, { 1.0f, 60 }, { 1.5f, 80 }, { 0.05f, 30 } };

    for (const auto& c : cases)
    {
        CaptionedMeter fixture;

        for (int i = 0; i < c.readings; ++i)
            fixture.meter.pushLevel (c.reading);

        const auto level = fixture.meter.level;
        // The level must be more than 0.1 away from 0.5, so the mirrored point 1 - level lies on
        // the other side of the dial. One reading of 1.0 gives 0.3256, mirrored to 0.6744.
        ASSERT_GT (std::abs (level - 0.5f), 0.1f);

        const auto image = render (fixture.meter, scale);
        const auto where = "level " + juce::String (level);

        for (const auto radius : { 0.3f * dialRadius, 0.55f * dialRadius })
        {
            EXPECT_TRUE (isDark (pixelAt (image, onDial (level, radius), scale))) << where;
            // The mirrored point must not be dark, so a needle at the wrong angle, or a dark dial
            // face, fails.
            EXPECT_FALSE (isDark (pixelAt (image, onDial (1.0f - level, radius), scale))) << where;
        }
    }
}

TEST (MeterPainting, PeakMarkerShowsOnlyAboveTwoPercent)
{
    constexpr float scale = 4.0f;
    CaptionedMeter fixture;
    auto& meter = fixture.meter;

    meter.pushLevel (1.0f);

    // Held for 45 ticks, then 30 falls of 0.03 leave it just above 0.03; one more takes it under 0.02.
    tick (meter, 75);
    ASSERT_GT (meter.peak, 0.02f);
    // The same point is sampled again after the next tick, so only the marker's visibility changes
    // between the checks.
    const auto markerAt = onDial (meter.peak, dialRadius - 3.0f);
    EXPECT_TRUE (isRed (pixelAt (render (meter, scale), markerAt, scale)));

    tick (meter, 1);
    ASSERT_LE (meter.peak, 0.02f);
    EXPECT_FALSE (isRed (pixelAt (render (meter, scale), markerAt, scale)));
}

TEST (MeterPainting, TicksFromPointEightUpAreRed)
{
    constexpr float scale = 4.0f;
    CaptionedMeter fixture;
    const auto image = render (fixture.meter, scale);

    for (int i = 0; i <= 10; ++i)
    {
        // Ticks are sampled at steps of 0.1, 3.5 inside the dial radius. Ticks 8 to 10 must be red
        // and the rest dark.
        const auto pixel = pixelAt (image, onDial ((float) i / 10.0f, dialRadius - 3.5f), scale);

        if (i >= 8)
            EXPECT_TRUE (isRed (pixel)) << "tick " << i;
        else
            EXPECT_TRUE (isDark (pixel) && ! isRed (pixel)) << "tick " << i;
    }
}

TEST (MeterPainting, CaptionStripOnlyWithACaption)
{
    CaptionedMeter captioned;
    EXPECT_EQ (captioned.meter.caption, "INPUT");
    EXPECT_TRUE (captioned.meter.getName().isEmpty());

    MeterComponent bare;
    bare.setBounds (0, 0, 132, 86);

    const auto withCaption = render (captioned.meter);
    const auto withoutCaption = render (bare);

    const auto creamPixelsInRows = [] (const juce::Image& image, int top, int bottom)
    {
        int count = 0;

        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += isCream (image.getPixelAt (x, y)) ? 1 : 0;

        return count;
    };

    // With a caption the bezel ends at 69 and the caption fills the bottom 15.
    EXPECT_EQ (withCaption.getPixelAt (66, 68).getAlpha(), 255);

    // Only the pivot cap, 14 wide about x = 66, hangs below the bezel; the
    // bezel's outer line just grazes row 69.
    for (int x = 0; x < 132; ++x)
    {
        // Skips columns 58 to 74, the pivot cap of 66 plus or minus 7 with one pixel of margin on
        // each side.
        if (x >= 58 && x <= 74)
            continue;

        // An alpha below 40 allows for the antialiased edge of the bezel's outer line on row 69.
        // Row 70 must be fully transparent.
        ASSERT_LT (withCaption.getPixelAt (x, 69).getAlpha(), 40) << x;
        ASSERT_EQ (withCaption.getPixelAt (x, 70).getAlpha(), 0) << x;
    }

    // The caption text must leave more than 10 cream pixels in rows 71 to 85.
    EXPECT_GT (creamPixelsInRows (withCaption, 71, 86), 10);

    // Without one the bezel takes the whole height.
    for (const auto y : { 69, 75, 84 })
        EXPECT_EQ (withoutCaption.getPixelAt (66, y).getAlpha(), 255) << y;

    EXPECT_EQ (creamPixelsInRows (withoutCaption, 69, 86), 0);
}

TEST (MeterRenderings, WritesPngsForReview)
{
    constexpr float scale = 2.0f;
    CaptionedMeter atRest;
    writeRendering (render (atRest.meter, scale), "meter-at-rest");

    CaptionedMeter atZeroDbfs;

    // After 40 readings of 1.0 the needle sits within 0.65 to the 40th power of the 0 dBFS gap, so
    // it rests at 0 dBFS.
    for (int i = 0; i < 40; ++i)
        atZeroDbfs.meter.pushLevel (1.0f);

    writeRendering (render (atZeroDbfs.meter, scale), "meter-at-0dbfs");

    // The needle drops back while the marker holds the last peak.
    for (int i = 0; i < 12; ++i)
        atZeroDbfs.meter.pushLevel (0.1f);

    writeRendering (render (atZeroDbfs.meter, scale), "meter-after-peak");
}
