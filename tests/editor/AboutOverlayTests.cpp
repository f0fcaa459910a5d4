/*
 * Tests the editor's about overlay. It opens on its own when no marker file exists and writes an
 * empty one, so later editors open without it. When shown, it must be the topmost child and cover
 * every control, and its panel and buttons must be laid out from the window scale. Clicks inside
 * the panel keep it open, while clicks outside it or on the close button hide it, and the
 * question-mark button brings it back. Its link buttons pass their addresses to the shell, which
 * StandInOpener records in place of a real program.
 */
#include "EditorTestSupport.h"

#include "editor/AboutSettings.h"

using editortest::clickAt;
using editortest::clickOn;

namespace
{
/** True when the overlay is painted last and a click at the centre of every
    control of the editor lands on the overlay or one of its buttons.
*/
bool overlayCoversEveryControl (BrimwellAudioProcessorEditor& e)
{
    // getComponentAt searches children from the last one, so the overlay has to be the last child
    // to be the one that receives clicks.
    if (e.getChildren().getLast() != &e.aboutOverlay)
        return false;

    for (auto* child : e.getChildren())
    {
        // Hidden or zero-sized children have no centre a user could click, so they are skipped.
        if (child == &e.aboutOverlay || ! child->isVisible() || child->getBounds().isEmpty())
            continue;

        auto* hit = e.getComponentAt (child->getBounds().getCentre());

        // A hit on one of the overlay's own buttons counts as covered.
        if (hit != &e.aboutOverlay && ! e.aboutOverlay.isParentOf (hit))
            return false;
    }

    return true;
}
} // namespace

using AboutOverlayTest = EditorFixture;

TEST_F (AboutOverlayTest, FirstOpeningShowsItOverEveryControlAndLeavesAnEmptyMarker)
{
    ASSERT_FALSE (markerFile().exists());

    // The first editor finds no marker, shows the overlay and leaves a zero-byte marker behind.
    auto& first = openEditor();
    EXPECT_TRUE (first.aboutOverlay.isVisible());
    EXPECT_TRUE (overlayCoversEveryControl (first));
    EXPECT_TRUE (markerFile().existsAsFile());
    EXPECT_EQ (markerFile().getSize(), 0);

    // The marker written by the first opening suppresses the overlay here; deleting it makes the
    // third opening show it again.
    auto& second = openEditor();
    EXPECT_FALSE (second.aboutOverlay.isVisible());

    ASSERT_TRUE (markerFile().deleteFile());
    auto& third = openEditor();
    EXPECT_TRUE (third.aboutOverlay.isVisible());
}

TEST_F (AboutOverlayTest, AFolderAtTheMarkerPathCountsAsNoMarker)
{
    // A folder at the marker path is never treated as the marker, and the opening does not replace
    // it with a file, so both openings show the overlay.
    ASSERT_TRUE (markerFile().createDirectory().wasOk());

    for (int opening = 0; opening < 2; ++opening)
    {
        auto& e = openEditor();
        EXPECT_TRUE (e.aboutOverlay.isVisible());
        EXPECT_TRUE (markerFile().isDirectory());
    }
}

TEST_F (AboutOverlayTest, PanelAndButtonRowFollowTheWindowSize)
{
    auto& e = openEditor();
    auto& overlay = e.aboutOverlay;

    // The expected numbers fit a 1300 by 400 window: (1300 - 540) / 2 = 380, and 400 - 2 * 12 =
    // 376. The button row sits at 12 + 376 - 60 = 328.
    EXPECT_EQ (overlay.panelBounds, juce::Rectangle<float> (380.0f, 12.0f, 540.0f, 376.0f));
    EXPECT_EQ (overlay.buttonRowY, 328);

    // The buttons are 115 wide and start 123 apart, leaving an 8-pixel gap. The first begins 28 in
    // from the panel's left edge at 380.
    const std::pair<juce::TextButton*, int> row[] = { { &overlay.websiteButton, 408 }, { &overlay.reportBugButton, 531 }, { &overlay.licenseButton, 654 }, { &overlay.closeButton, 777 } };

    for (const auto& [button, x] : row)
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 328, 115, 30)) << button->getButtonText();

    e.setWindowScale (0.8f);
    // At scale 0.8 the window is 1040 by 320, so x = (1040 - 540) / 2 = 250, the height is 320 -
    // 24 = 296 and the row is at 12 + 296 - 60 = 248.
    EXPECT_EQ (overlay.panelBounds, juce::Rectangle<float> (250.0f, 12.0f, 540.0f, 296.0f));
    EXPECT_EQ (overlay.buttonRowY, 248);
    EXPECT_EQ (overlay.closeButton.getY(), 248);
}

TEST_F (AboutOverlayTest, ClicksInsideThePanelKeepItAndOutsideCloseIt)
{
    auto& e = openEditor();
    auto& overlay = e.aboutOverlay;
    ASSERT_TRUE (overlay.isVisible());

    // (380, 12, 540, 376): the right edge is x 920, the bottom edge y 388.
    const std::pair<juce::Point<int>, bool> clicks[] = {
        { { 600, 100 }, true },
        { { 380, 12 }, true },
        { { 919, 387 }, true },
        { { 100, 200 }, false },
        { { 920, 200 }, false },
        { { 600, 388 }, false },
    };

    // The panel's right and bottom edges are exclusive, so (919, 387) falls inside while x 920 and
    // y 388 fall outside.
    for (const auto& [where, staysOpen] : clicks)
    {
        // Each click may have closed the overlay, so it is shown again before every click.
        overlay.show();
        clickAt (e, where);
        EXPECT_EQ (overlay.isVisible(), staysOpen) << where.toString();
    }
}

TEST_F (AboutOverlayTest, CloseHidesItAndTheQuestionMarkBringsItBack)
{
    auto& e = openEditor();
    auto& overlay = e.aboutOverlay;
    int closes = 0;
    // Counts how many times onClose fires, so the test can check that one click on close gives
    // exactly one call.
    overlay.onClose = [&closes]
    { ++closes; };

    clickOn (e, overlay.closeButton);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (closes, 1);

    clickOn (e, e.aboutButton);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (overlayCoversEveryControl (e));
}

TEST_F (AboutOverlayTest, LinkButtonsHandTheirAddressesToTheShell)
{
    // StandInOpener takes the place of the shell and records what it is asked to open, so no
    // browser or mail program starts.
    StandInOpener opener (home->folder);
    auto& e = openEditor();
    auto& overlay = e.aboutOverlay;

    const std::pair<juce::TextButton*, juce::String> links[] = { { &overlay.websiteButton, tolvaris::about::websiteUrl }, { &overlay.reportBugButton, tolvaris::about::reportBugUrl }, { &overlay.licenseButton, tolvaris::about::licenseUrl } };

    for (const auto& [button, address] : links)
    {
        clickOn (e, *button);
        // A link click passes its address on and leaves the overlay open.
        EXPECT_EQ (opener.waitForOpened(), address) << button->getButtonText();
        EXPECT_TRUE (overlay.isVisible());
    }

    // The bug address has to be a mailto link whose subject is already percent-encoded.
    EXPECT_TRUE (juce::String (tolvaris::about::reportBugUrl).startsWith ("mailto:"));
    EXPECT_TRUE (juce::String (tolvaris::about::reportBugUrl).contains ("subject=Bug%20report"));
}

TEST_F (AboutOverlayTest, ScreenshotWithTheOverlayShown)
{
    auto& e = openEditor();
    ASSERT_TRUE (e.aboutOverlay.isVisible());
    // runFor comes before the snapshot, so the saved image shows the overlay after the editor has
    // run for a while.
    editortest::runFor (100);
    editortest::writePng (e.createComponentSnapshot (e.getLocalBounds()), "editor-100-about.png");
}
