/*
 * Exercises the plugin editor as a host would open it, with the about overlay already marked as
 * seen. The tests check that opening writes no parameter and that each control shows and writes
 * its parameter. They also check that the layout scales the 1300 by 400 design canvas and that the
 * faceplate paints fixed colours. Changes that reach controls through the message loop are awaited
 * with runUntil. The meter and faceplate tests call timerCallback and paint directly, so that no
 * running timer or child component gets into their results.
 */
#include "EditorTestSupport.h"

#include "editor/PresetManager.h"

#include <thread>

using editortest::runUntil;

namespace
{
/** A non-default value for every parameter, each on its range's grid. */
const std::map<juce::String, float> projectValues {
    { "inputGain", 3.5f }, { "sidechainEnabled", 1.0f }, { "sidechainFilter", 250.0f }, { "drive", 37.0f }, { "overdrive", 1.0f }, { "satType", 3.0f }, { "bias", 61.0f }, { "lpfSelector", 2.0f }, { "makeupGain", -4.0f }, { "mix", 80.0f }, { "tone", 22.0f }, { "color", 71.0f }, { "stereoWidth", 150.0f }, { "eqLow", 3.0f }, { "eqMid", -2.0f }, { "eqHigh", 5.0f }, { "bypass", 1.0f }, { "oversampling", 2.0f }
};

// Compares only red, green and blue, each within the tolerance, so a difference in alpha passes;
// the trailing text names the pixel when a channel misses.
void expectColourNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << "at " << x << ", " << y;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << "at " << x << ", " << y;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << "at " << x << ", " << y;
}

/** The brightest pixel in an area, by its red channel. */
juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // Starts as a default colour, whose red is 0, so an area with no red at all returns that
    // default; only a strictly larger red replaces the best, so ties keep the first pixel in row
    // order.
    juce::Colour best;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getRed() > best.getRed())
                best = image.getPixelAt (x, y);

    return best;
}

juce::Image paintFaceplate (BrimwellAudioProcessorEditor& editor)
{
    // The image is cleared to transparent and sized to the editor, and only the editor's own paint
    // runs, so child controls such as knobs and combos never appear in it; later tests rely on
    // this to compare faceplates while control values change.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

} // namespace

using EditorTest = SeenEditorFixture;

TEST_F (EditorTest, OpeningChangesNoParameterAndShowsEveryValue)
{
    // Every parameter is set before the editor exists, so the editor must pick the values up as it
    // opens rather than from later notifications.
    for (const auto& [id, value] : projectValues)
        setValue (id, value);

    const auto before = allValues();
    // Attached before opening so that any parameter write or gesture caused by building the
    // editor, or by its first 100 ms of message handling, is counted.
    editortest::HostListener host;
    processor.addListener (&host);

    auto& e = openEditor();
    editortest::runFor (100);
    processor.removeListener (&host);

    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (host.changes, 0);
    EXPECT_EQ (host.gestures, 0);
    // Selected id 1 is the first combo item, matching preset index 0.
    EXPECT_EQ (e.presetCombo.getSelectedId(), 1);
    EXPECT_EQ (e.presetManager->currentIndex, 0);

    // drive, bias and tone each appear twice, once per mirrored knob, and both copies must show
    // the project value.
    const std::pair<juce::Slider*, const char*> knobs[] = {
        { &e.inputKnob, "inputGain" },
        { &e.filterKnob, "sidechainFilter" },
        { &e.driveKnob, "drive" },
        { &e.biasKnob, "bias" },
        { &e.outputKnob, "makeupGain" },
        { &e.mixKnob, "mix" },
        { &e.toneKnob, "tone" },
        { &e.colorKnob, "color" },
        { &e.widthKnob, "stereoWidth" },
        { &e.eqLowKnob, "eqLow" },
        { &e.eqMidKnob, "eqMid" },
        { &e.eqHighKnob, "eqHigh" },
        { &e.driveKnob2, "drive" },
        { &e.biasKnob2, "bias" },
        { &e.toneKnob2, "tone" }
    };

    for (const auto& [knob, id] : knobs)
        EXPECT_NEAR (knob->getValue(), projectValues.at (id), 1.0e-3) << id;

    // All four read true because sidechainEnabled and overdrive are both 1 in projectValues.
    for (auto* toggle : { &e.presenceToggle, &e.presenceToggle2, &e.overdriveToggle, &e.overdriveToggle2 })
        EXPECT_TRUE (toggle->getToggleState()) << toggle->getButtonText();

    EXPECT_TRUE (e.bypassButton.getToggleState());
    // These texts are how satType 3, lpfSelector 2 and oversampling 2 appear in their combos; the
    // scale stays at 100% because nothing chose another, which also gives the 1300 by 400 size.
    EXPECT_EQ (e.modeCombo.getText(), "P3");
    EXPECT_EQ (e.lpfCombo.getText(), "6 kHz");
    EXPECT_EQ (e.oversamplingCombo.getText(), "4x");
    EXPECT_EQ (e.scaleCombo.getText(), "100%");
    EXPECT_EQ (e.getWidth(), 1300);
    EXPECT_EQ (e.getHeight(), 400);
}

TEST_F (EditorTest, MirroredControlsMoveTogetherThroughTheParameter)
{
    auto& e = openEditor();

    // sendNotificationSync makes the slider's listeners run at once, so the parameter and the
    // other drive knob are already updated when checked, with no pumping of the message loop.
    e.driveKnob.setValue (42.0, juce::sendNotificationSync);
    EXPECT_NEAR (valueOf ("drive"), 42.0f, 1.0e-3f);
    EXPECT_NEAR (e.driveKnob2.getValue(), 42.0, 1.0e-3);

    e.driveKnob2.setValue (13.0, juce::sendNotificationSync);
    EXPECT_NEAR (e.driveKnob.getValue(), 13.0, 1.0e-3);

    // The mirrored button takes the new state only once messages are dispatched, so the test waits
    // on the other button rather than checking straight away.
    e.presenceToggle2.triggerClick();
    ASSERT_TRUE (runUntil ([&]
                           { return e.presenceToggle.getToggleState(); }));
    EXPECT_EQ (valueOf ("sidechainEnabled"), 1.0f);

    e.overdriveToggle.triggerClick();
    ASSERT_TRUE (runUntil ([&]
                           { return e.overdriveToggle2.getToggleState(); }));
    EXPECT_EQ (valueOf ("overdrive"), 1.0f);
}

TEST_F (EditorTest, HostAutomationMovesBothToneKnobs)
{
    auto& e = openEditor();
    auto* tone = processor.parameters.getParameter ("tone");

    // Automation arrives from the host's own thread.
    std::thread automation ([tone]
                            { tone->setValueNotifyingHost (tone->convertTo0to1 (80.0f)); });
    // Joined before waiting, so the parameter already holds 80 and only the update of the two
    // knobs on the message thread is still to arrive; convertTo0to1 turns plain 80 into the
    // normalised value that setValueNotifyingHost takes.
    automation.join();

    ASSERT_TRUE (runUntil ([&]
                           { return std::abs (e.toneKnob.getValue() - 80.0) < 1.0e-3 && std::abs (e.toneKnob2.getValue() - 80.0) < 1.0e-3; }));
}

TEST_F (EditorTest, BypassButtonTogglesBypass)
{
    auto& e = openEditor();

    // The click goes through the window's peer like a real mouse press, so the button's own hit
    // testing and click handling are exercised rather than triggerClick.
    editortest::clickOn (e, e.bypassButton);
    ASSERT_TRUE (runUntil ([&]
                           { return valueOf ("bypass") > 0.5f; }));
    EXPECT_TRUE (e.bypassButton.getToggleState());

    // A second click must turn bypass off again, showing that the button flips the parameter
    // rather than only setting it.
    editortest::clickOn (e, e.bypassButton);
    ASSERT_TRUE (runUntil ([&]
                           { return valueOf ("bypass") < 0.5f; }));
    EXPECT_FALSE (e.bypassButton.getToggleState());
}

TEST_F (EditorTest, MeterFeedPushesTheLargerLevelOfEachPair)
{
    // Not put on the desktop, and with the timer stopped, so the only meter updates are the two
    // timerCallback calls below.
    auto& e = openEditor (false);
    e.stopTimer();

    // Two fresh meters receive the same pushes as a reference, so the test needs no knowledge of
    // the meter's smoothing or peak hold, only that the editor pushes the same level.
    MeterComponent expectedInput, expectedOutput;

    processor.inputLevelL = 0.5f;
    processor.inputLevelR = 0.25f;
    processor.outputLevelL = 0.1f;
    processor.outputLevelR = 0.3f;
    // timerCallback must push the larger of each left and right pair: 0.5 out of 0.5 and 0.25 for
    // input, 0.3 out of 0.1 and 0.3 for output.
    e.timerCallback();
    expectedInput.pushLevel (0.5f);
    expectedOutput.pushLevel (0.3f);

    EXPECT_FLOAT_EQ (e.inputMeter.level, expectedInput.level);
    EXPECT_FLOAT_EQ (e.inputMeter.peak, expectedInput.peak);
    EXPECT_FLOAT_EQ (e.outputMeter.level, expectedOutput.level);
    EXPECT_FLOAT_EQ (e.outputMeter.peak, expectedOutput.peak);

    processor.inputLevelL = 0.0f;
    processor.inputLevelR = 0.0f;
    processor.outputLevelL = 0.0f;
    processor.outputLevelR = 0.0f;
    // A second push, of zero, checks that the meter's state after an earlier level still matches
    // the reference meter's.
    e.timerCallback();
    expectedInput.pushLevel (0.0f);
    expectedOutput.pushLevel (0.0f);

    EXPECT_FLOAT_EQ (e.inputMeter.level, expectedInput.level);
    EXPECT_FLOAT_EQ (e.outputMeter.level, expectedOutput.level);
}

TEST_F (EditorTest, LayoutMapsTheDesignCanvasAtEverySize)
{
    auto& e = openEditor (false);

    const std::map<juce::String, juce::Component*> controls {
        { "titleLabel", &e.titleLabel },
        { "inputMeter", &e.inputMeter },
        { "outputMeter", &e.outputMeter },
        { "outputKnob", &e.outputKnob },
        { "mixKnob", &e.mixKnob },
        { "bypassButton", &e.bypassButton },
        { "driveKnob", &e.driveKnob },
        { "biasKnob", &e.biasKnob },
        { "toneKnob", &e.toneKnob },
        { "inputKnob", &e.inputKnob },
        { "filterKnob", &e.filterKnob },
        { "presenceToggle", &e.presenceToggle },
        { "overdriveToggle", &e.overdriveToggle },
        { "toneKnob2", &e.toneKnob2 },
        { "biasKnob2", &e.biasKnob2 },
        { "driveKnob2", &e.driveKnob2 },
        { "widthKnob", &e.widthKnob },
        { "colorKnob", &e.colorKnob },
        { "presenceToggle2", &e.presenceToggle2 },
        { "overdriveToggle2", &e.overdriveToggle2 },
        { "eqLowKnob", &e.eqLowKnob },
        { "eqMidKnob", &e.eqMidKnob },
        { "eqHighKnob", &e.eqHighKnob },
        { "prevPresetButton", &e.prevPresetButton },
        { "presetCombo", &e.presetCombo },
        { "nextPresetButton", &e.nextPresetButton },
        { "aboutButton", &e.aboutButton },
        { "modeCombo", &e.modeCombo },
        { "lpfCombo", &e.lpfCombo },
        { "oversamplingCombo", &e.oversamplingCombo },
        { "scaleCombo", &e.scaleCombo },
        { "saveButton", &e.saveButton },
        { "loadButton", &e.loadButton },
        { "deleteButton", &e.deleteButton },
        { "folderButton", &e.folderButton }
    };

    // Caption labels must end with empty bounds at the origin at every size; the drive caption is
    // instead found in the painted faceplate by the colour test.
    const juce::Label* captionLabels[] = { &e.inputLabel, &e.filterLabel, &e.driveLabel, &e.biasLabel, &e.outputLabel, &e.mixLabel, &e.toneLabel, &e.colorLabel, &e.widthLabel, &e.eqLowLabel, &e.eqMidLabel, &e.eqHighLabel, &e.modeLabel, &e.lpfLabel };

    // Bounds at the 1300 by 400 design size; the other cases list only a few controls, scaled from
    // these.
    const std::map<juce::String, juce::Rectangle<int>> design {
        { "titleLabel", { 44, 8, 240, 22 } },
        { "inputMeter", { 486, 50, 132, 86 } },
        { "outputMeter", { 682, 50, 132, 86 } },
        { "outputKnob", { 548, 160, 84, 82 } },
        { "mixKnob", { 670, 160, 84, 82 } },
        { "bypassButton", { 684, 372, 64, 20 } },
        { "driveKnob", { 52, 54, 92, 100 } },
        { "biasKnob", { 164, 54, 92, 100 } },
        { "toneKnob", { 276, 54, 92, 100 } },
        { "inputKnob", { 74, 176, 84, 92 } },
        { "filterKnob", { 194, 176, 84, 92 } },
        { "presenceToggle", { 56, 298, 120, 34 } },
        { "overdriveToggle", { 200, 298, 120, 34 } },
        { "toneKnob2", { 932, 54, 92, 100 } },
        { "biasKnob2", { 1044, 54, 92, 100 } },
        { "driveKnob2", { 1156, 54, 92, 100 } },
        { "widthKnob", { 1022, 176, 84, 92 } },
        { "colorKnob", { 1142, 176, 84, 92 } },
        { "presenceToggle2", { 1130, 298, 120, 34 } },
        { "overdriveToggle2", { 986, 298, 120, 34 } },
        { "eqLowKnob", { 500, 294, 80, 70 } },
        { "eqMidKnob", { 620, 294, 80, 70 } },
        { "eqHighKnob", { 740, 294, 80, 70 } },
        { "prevPresetButton", { 40, 372, 22, 20 } },
        { "presetCombo", { 66, 372, 150, 20 } },
        { "nextPresetButton", { 218, 372, 22, 20 } },
        { "aboutButton", { 244, 372, 24, 20 } },
        { "modeCombo", { 300, 372, 60, 20 } },
        { "lpfCombo", { 378, 372, 76, 20 } },
        { "oversamplingCombo", { 840, 372, 110, 20 } },
        { "scaleCombo", { 958, 372, 100, 20 } },
        { "saveButton", { 474, 372, 54, 20 } },
        { "loadButton", { 532, 372, 54, 20 } },
        { "deleteButton", { 590, 372, 44, 20 } },
        { "folderButton", { 638, 372, 40, 20 } }
    };

    // Stops a control from being added to one map and not the other.
    ASSERT_EQ (controls.size(), design.size());

    struct Case
    {
        int width, height;
        std::map<juce::String, juce::Rectangle<int>> expected;
    };

    // The expected numbers match scaling x and width by width/1300, and y and height by
    // height/400, then dropping the fraction. At 1040 by 320 the title's 44, 8, 240, 22 becomes
    // 35.2, 6.4, 192, 17.6, kept as 35, 6, 192, 17. At 1111 by 333 the factors differ, about 0.855
    // and 0.8325, so driveKnob's 52, 54, 92, 100 becomes 44, 44, 78, 83.
    const Case cases[] = {
        { 1300, 400, design },
        { 1040, 320, { { "titleLabel", { 35, 6, 192, 17 } }, { "inputMeter", { 388, 40, 105, 68 } }, { "presetCombo", { 52, 297, 120, 16 } }, { "prevPresetButton", { 32, 297, 17, 16 } }, { "scaleCombo", { 766, 297, 80, 16 } } } },
        { 1625, 500, { { "titleLabel", { 55, 10, 300, 27 } }, { "inputMeter", { 607, 62, 165, 107 } }, { "driveKnob", { 65, 67, 115, 125 } } } },
        { 1950, 600, { { "titleLabel", { 66, 12, 360, 33 } }, { "inputMeter", { 729, 75, 198, 129 } }, { "driveKnob2", { 1734, 81, 138, 150 } } } },
        { 1111, 333, { { "titleLabel", { 37, 6, 205, 18 } }, { "driveKnob", { 44, 44, 78, 83 } } } },
    };

    for (const auto& c : cases)
    {
        e.setSize (c.width, c.height);

        for (const auto& [name, bounds] : c.expected)
            EXPECT_EQ (controls.at (name)->getBounds(), bounds) << name << " at " << c.width << " x " << c.height;

        // The about overlay is laid out to the full editor at every size.
        EXPECT_EQ (e.aboutOverlay.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));

        for (auto* label : captionLabels)
            EXPECT_TRUE (label->getBounds().isEmpty() && label->getPosition().isOrigin()) << label->getText();
    }

    // A zero size is the degenerate case: every mapped control keeps a one by one rectangle at the
    // origin, while the labels and the overlay end empty.
    e.setSize (0, 0);

    for (const auto& [name, control] : controls)
        EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (0, 0, 1, 1)) << name;

    for (auto* label : captionLabels)
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int>()) << label->getText();

    EXPECT_EQ (e.aboutOverlay.getBounds(), juce::Rectangle<int>());
}

TEST_F (EditorTest, ResizeLimitsRunFromEightyToOneHundredFortyPercent)
{
    auto& e = openEditor();

    // Each request is paired with the size expected after constraining: 80% of 1300 by 400 is 1040
    // by 320 and 140% is 1820 by 560. Width and height are clamped separately, since 1800 by 330
    // and 1050 by 550 pass unchanged although neither keeps the 13 to 4 shape.
    const std::pair<juce::Rectangle<int>, juce::Point<int>> requests[] = {
        { { 0, 0, 500, 100 }, { 1040, 320 } },
        { { 0, 0, 3000, 900 }, { 1820, 560 } },
        { { 0, 0, 1800, 330 }, { 1800, 330 } },
        { { 0, 0, 1050, 550 }, { 1050, 550 } },
    };

    for (const auto& [request, size] : requests)
    {
        e.setBoundsConstrained (request);
        EXPECT_EQ (e.getWidth(), size.x);
        EXPECT_EQ (e.getHeight(), size.y);
    }

    EXPECT_TRUE (e.isResizable());
}

TEST_F (EditorTest, FaceplateColoursAtOneHundredAndOneHundredFiftyPercent)
{
    auto& e = openEditor();
    // Set before the snapshots, so the probed colours must hold with bypass engaged.
    setValue ("bypass", 1.0f);

    struct Probe
    {
        int x, y;
        juce::Colour colour;
        int tolerance;
    };

    struct Case
    {
        float factor;
        std::vector<Probe> probes;
        juce::Rectangle<int> driveCaption;
    };

    const juce::Colour background (0xff070708), lens (60, 200, 86), screwHead (198, 198, 204), panel (10, 10, 11);

    // The 1.5 probes sit at roughly 1.5 times the 1.0 points: the lens at 649, 86 moves to 974,
    // 129, and the drive caption box 56, 40, 84, 12 becomes 84, 60, 126, 18.
    const Case cases[] = {
        { 1.0f, { { 0, 0, background, 0 }, { 1299, 0, background, 0 }, { 649, 86, lens, 4 }, { 25, 19, screwHead, 3 }, { 475, 200, panel, 1 }, { 400, 200, juce::Colour (0xff141416), 0 } }, { 56, 40, 84, 12 } },
        { 1.5f, { { 0, 0, background, 0 }, { 974, 129, lens, 4 }, { 37, 29, screwHead, 3 }, { 712, 300, panel, 1 } }, { 84, 60, 126, 18 } },
    };

    for (const auto& c : cases)
    {
        e.setWindowScale (c.factor);
        // Unlike paintFaceplate, a snapshot includes the child components, so these probes see the
        // editor as it appears on screen.
        const auto image = e.createComponentSnapshot (e.getLocalBounds());

        for (const auto& probe : c.probes)
            expectColourNear (image, probe.x, probe.y, probe.colour, probe.tolerance);

        // The caption face is cream at 0.9 over the dark plate, its shadow black.
        const auto face = brightestIn (image, c.driveCaption);
        // The brightest red in the caption box stands for the text face, so anti-aliased edges and
        // the black shadow do not sway the check.
        EXPECT_NEAR (face.getRed(), 222, 3);
        EXPECT_NEAR (face.getGreen(), 221, 3);
        EXPECT_NEAR (face.getBlue(), 215, 3);
    }
}

TEST_F (EditorTest, FaceplateIgnoresBypassAndPresets)
{
    auto& e = openEditor();
    // paint is called directly, so only the faceplate is compared; knobs moved by presets or by
    // setValue are children and stay out of the image.
    const auto before = paintFaceplate (e);

    setValue ("bypass", 1.0f);
    EXPECT_TRUE (testsupport::sameImages (before, paintFaceplate (e)));

    // Loading preset 10 and then moving a knob change parameters both ways a user would; the drive
    // check confirms that the move took effect before the images are compared.
    e.loadPresetAt (10);
    e.driveKnob.setValue (90.0, juce::sendNotificationSync);
    EXPECT_NE (valueOf ("drive"), 0.0f);
    EXPECT_TRUE (testsupport::sameImages (before, paintFaceplate (e)));
}

TEST_F (EditorTest, LogoEndsAtTheRightOfItsBox)
{
    auto& e = openEditor();
    const auto image = paintFaceplate (e);
    // The box's right edge is x 1222; scanning from 900 to 1263, wider than the box, means lit
    // pixels beyond it are counted and would push rightmost past 1222.
    const juce::Rectangle<int> logoBox (972, 10, 250, 22);

    int lit = 0, rightmost = 0;

    for (int y = logoBox.getY(); y < logoBox.getBottom(); ++y)
        for (int x = 900; x < 1264; ++x)
            if (image.getPixelAt (x, y).getRed() > 100)
            {
                ++lit;
                rightmost = juce::jmax (rightmost, x);
            }

    // More than 20 pixels with red above 100 show that something was drawn; a rightmost between
    // 1212 and 1222 needs the logo to end within about ten pixels of the box's right edge without
    // crossing it.
    EXPECT_GT (lit, 20);
    EXPECT_LE (rightmost, 1222);
    EXPECT_GE (rightmost, 1212);
}

TEST_F (EditorTest, ScreenshotsAtThreeScales)
{
    auto& e = openEditor();
    setValue ("drive", 35.0f);
    setValue ("mix", 70.0f);
    // Nonzero levels give the meters something to show in the screenshots.
    processor.inputLevelL = 0.5f;
    processor.outputLevelL = 0.7f;

    struct Shot
    {
        int scaleItem, width;
        const char* name;
    };

    // Item indices 0, 1 and 3 give widths 1040, 1300 and 1950, that is 80%, 100% and 150% of the
    // 1300 wide canvas.
    const Shot shots[] = { { 0, 1040, "editor-80.png" }, { 1, 1300, "editor-100.png" }, { 3, 1950, "editor-150.png" } };

    for (const auto& [scaleItem, width, name] : shots)
    {
        // Chosen in the scale combo, as a user would, so that it shows the scale too.
        e.scaleCombo.setSelectedItemIndex (scaleItem);
        // The combo's choice resizes the editor by way of the message loop, so the loop runs until
        // the width matches; width is copied into w because a structured binding cannot be
        // captured directly in older C++.
        ASSERT_TRUE (editortest::runUntil ([&, w = width]
                                           { return e.getWidth() == w; }));
        // The extra 200 ms lets meter updates and repaints settle before the snapshot is taken.
        editortest::runFor (200);
        const auto image = e.createComponentSnapshot (e.getLocalBounds());
        editortest::writePng (image, name);
    }
}
