/*
 * Provides the about layer, which dims the whole window and draws a centred rounded panel with a
 * heading, the plug-in title and description, a text block, a footer and a row of four buttons.
 * The constructor styles the buttons, binds three of them to open fixed addresses in the default
 * browser and binds the fourth to close. resized computes panelBounds and buttonRowY, and both
 * paint and mouseDown read them, so the drawing and the click test always agree with the last
 * layout. Hiding always goes through close, which then notifies the owner through onClose.
 * isFirstRun keeps a marker file for each product so that a caller can show the layer once.
 */
#include "editor/AboutOverlay.h"

#include "editor/AboutSettings.h"
#include "editor/Fonts.h"

namespace tolvaris
{
namespace
{
    // The address is handed to the system's default browser; nothing is returned or checked.
    void openLink (const char* address)
    {
        juce::URL (address).launchInDefaultBrowser();
    }
} // namespace

AboutOverlay::AboutOverlay (juce::String pluginTitle, juce::String pluginDescription, juce::Colour accent)
    : title (std::move (pluginTitle))
    , description (std::move (pluginDescription))
    , accentColour (accent)
    , aboutText (about::aboutText)
{
    // Stays in front of every sibling, also of those the owner adds later.
    setAlwaysOnTop (true);
    // The layer takes clicks on itself as well as on its children, so a click on the darkened
    // backdrop reaches mouseDown instead of the controls underneath.
    setInterceptsMouseClicks (true, true);
    setVisible (false);

    styleOverlayButton (websiteButton, "Website");
    // These lambdas capture nothing, because the addresses are constants.
    websiteButton.onClick = []
    { openLink (about::websiteUrl); };

    styleOverlayButton (reportBugButton, "Report a Bug");
    reportBugButton.onClick = []
    { openLink (about::reportBugUrl); };

    styleOverlayButton (licenseButton, "License");
    licenseButton.onClick = []
    { openLink (about::licenseUrl); };

    styleOverlayButton (closeButton, "Close");
    // The close button takes the accent colour that paint also uses for the panel outline, with
    // dark text, and these settings override the shared style applied just above.
    closeButton.setColour (juce::TextButton::buttonColourId, accentColour.withAlpha ((juce::uint8) 0xd9));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff10131a));
    // The button is a member, so it cannot outlive the overlay that this lambda captures.
    closeButton.onClick = [this]
    { close(); };
}

AboutOverlay::~AboutOverlay() = default;

// Every button gets the same dark face and light text and is added as a visible child.
void AboutOverlay::styleOverlayButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff23262f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xebffffff));
    addAndMakeVisible (button);
}

void AboutOverlay::show()
{
    setVisible (true);
    // toFront(true) raises the layer above its siblings and asks for keyboard focus.
    toFront (true);
    repaint();
}

void AboutOverlay::close()
{
    // The layer is hidden first, so onClose already sees it hidden.
    setVisible (false);

    if (onClose)
        onClose();
}

void AboutOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Both rectangles are in this component's coordinates. A click on the backdrop closes the
    // layer, a click on the panel away from the buttons does nothing, and clicks on the buttons go
    // to the buttons.
    if (! panelBounds.contains (e.position))
        close();
}

void AboutOverlay::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The panel is at most 540 by 500 and otherwise keeps 15 px on each side and 12 px above and
    // below. A 1300 by 400 window gives a 540 by 376 panel at (380, 12).
    const auto panelWidth = juce::jmin (w - 30.0f, 540.0f);
    const auto panelHeight = juce::jmin (h - 24.0f, 500.0f);
    panelBounds = { (w - panelWidth) / 2.0f, (h - panelHeight) / 2.0f, panelWidth, panelHeight };

    const auto ix = juce::roundToInt (panelBounds.getX());
    const auto iy = juce::roundToInt (panelBounds.getY());
    const auto iw = juce::roundToInt (panelBounds.getWidth());
    const auto ih = juce::roundToInt (panelBounds.getHeight());

    // The button row sits 60 px above the panel's bottom edge: in the example, 12 + (376 − 56) − 4
    // = 328. jmax keeps the row from rising above the panel on very short panels.
    buttonRowY = iy + juce::jmax (ih - 56, 0) - 4;
    // The inner width, with a 28 px margin on each side, is shared by four buttons after three 8
    // px gaps: (540 − 56 − 24) / 4 = 115.
    const auto buttonWidth = (juce::jmax (iw - 56, 0) - 24) / 4;

    juce::TextButton* const row[] = { &websiteButton, &reportBugButton, &licenseButton, &closeButton };

    // In the example, the buttons start at x 408, 531, 654 and 777, each 30 px tall.
    for (int i = 0; i < 4; ++i)
        row[i]->setBounds (ix + 28 + i * (buttonWidth + 8), buttonRowY, buttonWidth, 30);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    // A translucent black fill over the whole layer darkens the editor behind it.
    g.fillAll (juce::Colour (0xbd000000));

    g.setColour (juce::Colour (0xff15171e));
    g.fillRoundedRectangle (panelBounds, 16.0f);
    g.setColour (accentColour.withAlpha ((juce::uint8) 0xd9));
    g.drawRoundedRectangle (panelBounds, 16.0f, 1.6f);

    // The text column uses the same 28 px inset as the button row in resized.
    const auto x = panelBounds.getX() + 28.0f;
    const auto w = juce::jmax (panelBounds.getWidth() - 56.0f, 0.0f);
    auto y = panelBounds.getY() + 30.0f;

    g.setColour (accentColour);
    g.setFont (makeFont (28.0f, juce::Font::bold));
    // With the final true, drawText ends text that does not fit with an ellipsis.
    g.drawText ("TOLVARIS", juce::Rectangle<float> (x, y, w, 34.0f), juce::Justification::centred, true);

    y += 38.0f;
    g.setColour (juce::Colours::white);
    g.setFont (makeFont (17.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<float> (x, y, w, 22.0f), juce::Justification::centred, true);

    y += 26.0f;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x9e));
    g.setFont (makeFont (12.5f));
    // The description gets a 40 px box and at most two lines.
    g.drawFittedText (description, juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), 40, juce::Justification::centredTop, 2, 0.0f);

    // Each step down is the height of the previous line plus a small gap.
    y += 46.0f;
    g.setColour (accentColour.withAlpha ((juce::uint8) 0x4c));
    // The separator line is 30 px shorter than the text column at each end.
    g.fillRect (juce::Rectangle<float> (x + 30.0f, y, w - 60.0f, 1.0f));

    y += 10.0f;
    g.setColour (accentColour);
    g.setFont (makeFont (14.0f, juce::Font::bold));
    g.drawText ("About Tolvaris", juce::Rectangle<float> (x, y, w, 20.0f), juce::Justification::centred, true);

    y += 24.0f;
    const auto yi = (int) y;
    const auto xi = (int) x;
    const auto wi = (int) w;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xc7));
    g.setFont (makeFont (12.5f));
    // The text block runs from here down to 30 px above the button row, at least 24 px even on a
    // short panel, with up to 10 lines. A minimum horizontal scale of 1.0 means the text is never
    // squeezed sideways to fit.
    g.drawFittedText (aboutText, xi, yi, wi, juce::jmax (buttonRowY - 30 - yi, 24), juce::Justification::centredTop, 10, 1.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x6b));
    g.setFont (makeFont (11.0f));
    // The footer fills the 16 px strip that starts 26 px above the button row, just below the area
    // given to the text block.
    g.drawText (about::footerText, xi, buttonRowY - 26, wi, 16, juce::Justification::centred, true);
}

bool isFirstRun (const juce::String& productName)
{
    // The folder is created before the marker inside it is looked up or written.
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tolvaris Studio");
    folder.createDirectory();

    const auto marker = folder.getChildFile (productName + ".seen");

    // Once the marker exists, every later call returns false. If create does not succeed, the next
    // call finds no file and returns true again.
    if (marker.existsAsFile())
        return false;

    marker.create();
    return true;
}
} // namespace tolvaris
