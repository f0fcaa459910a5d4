#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvaris
{
/** A layer over the whole plug-in window that darkens it and shows a centred
    panel about the maker and the plug-in, with links to the web site, a bug
    report mail and the licence. It starts hidden; "Close" or a click outside
    the panel hides it again.
*/
class AboutOverlay : public juce::Component
{
public:
    AboutOverlay (juce::String pluginTitle, juce::String pluginDescription, juce::Colour accent);
    ~AboutOverlay() override;

    /** Makes the overlay visible in front of its siblings with keyboard focus. */
    void show();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called after the overlay has hidden itself; empty unless the owner sets it. */
    std::function<void()> onClose;

    juce::String title;
    juce::String description;
    juce::Colour accentColour;
    juce::Rectangle<float> panelBounds;
    int buttonRowY = 0;

    juce::TextButton websiteButton;
    juce::TextButton reportBugButton;
    juce::TextButton licenseButton;
    juce::TextButton closeButton;

    juce::String aboutText;

private:
    void styleOverlayButton (juce::TextButton& button, const juce::String& text);
    void close();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};

/** True on the first call for a product on this user account: records the
    visit as an empty marker file in the maker's application-data folder.
    A folder standing at the marker's path counts as no marker.
*/
bool isFirstRun (const juce::String& productName);
} // namespace tolvaris
