/*
 * Builds and lays out the plug-in window: knobs, toggles and combo boxes bound to the processor's
 * parameter tree through attachments, a preset bar driven by PresetManager, two level meters fed
 * by a timer, and the about layer. Every position is given on a 1300 by 400 design grid and scaled
 * by the window's current size, in resized for child components and in paint for the faceplate and
 * its painted captions. The preset combo's item ids are the preset index plus one, and the arrow
 * buttons, saves and deletes call syncPresetCombo so that it follows PresetManager's currentIndex.
 * Save, delete and load run in windows the editor does not own, and those windows reach the editor
 * only through safe pointers.
 */
#include "editor/BrimwellAudioProcessorEditor.h"

#include "editor/Fonts.h"
#include "editor/PresetManager.h"
#include "engine/BrimwellAudioProcessor.h"

#include <iterator>

namespace
{
// This design size equals the first setSize in the constructor, and every coordinate in resized
// and paint is given in this space.
constexpr float designWidth = 1300.0f;
constexpr float designHeight = 400.0f;

// Used for the title and toggle texts; paint writes the same colour with added alpha as hex
// literals.
const juce::Colour cream { 0xfff5f3ec };

/** Maps a design rectangle to pixel bounds: each number is scaled and
    truncated on its own, and the size is held at one pixel or more.
*/
juce::Rectangle<int> scaledBounds (int x, int y, int w, int h, float sx, float sy)
{
    // Each value is truncated on its own. At 0.8 scale, x 486 becomes 388 (from 388.8) and width
    // 132 becomes 105 (from 105.6).
    return { (int) ((float) x * sx),
             (int) ((float) y * sy),
             juce::jmax (1, (int) ((float) w * sx)),
             juce::jmax (1, (int) ((float) h * sy)) };
}

/** A rotary knob with 270 degrees of travel from seven-thirty to
    four-thirty, dragged up or right to raise it, without a text box.
*/
void styleKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Angles are in radians, clockwise from twelve o'clock: 1.25π is 225° and 2.75π is 495°, so
    // the span is 270°. The true makes the knob stop at both ends instead of wrapping around.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

/** JUCE 7 on Linux matches family names exactly and does not consult the
    system's font substitutions, so a missing "Times New Roman" would come out
    glyph by glyph in the sans-serif fallback. The default serif face (a
    metric-compatible Times clone where one is installed) stands in for it.
*/
const juce::String& serifTypefaceName()
{
    // The static holds the name after the first lookup, so the font list is searched only once per
    // process.
    static const juce::String name = juce::Font::findAllTypefaceNames().contains ("Times New Roman")
                                         ? juce::String ("Times New Roman")
                                         : juce::Font::getDefaultSerifFontName();
    return name;
}

// The save dialog's title, and what the user reads when a save wrote nothing.
const juce::String saveDialogTitle { "Save Preset" };
const juce::String presetNotSavedText { "The preset was not saved." };
const juce::String nameHasNoLegalCharacterText { "The name has no character that a file name may hold." };
const juce::String folderNotWritableText { "The folder could not be written:" };
const juce::String fileNotWritableText { "The file could not be written:" };
const juce::String fileNotListedText { "The file written is not among the presets:" };

// Returns the lead line and the reason. Every outcome except an unusable name also adds the file's
// full path on a third line.
juce::String saveFailureMessage (const PresetManager::SaveResult& result)
{
    using Outcome = PresetManager::SaveResult::Outcome;

    if (result.outcome == Outcome::nameHasNoLegalCharacter)
        return presetNotSavedText + "\n" + nameHasNoLegalCharacterText;

    // Any outcome that is neither of the two unwritable cases falls through to the not-listed
    // reason.
    const auto& reason = result.outcome == Outcome::folderNotWritable ? folderNotWritableText
                         : result.outcome == Outcome::fileNotWritable ? fileNotWritableText
                                                                      : fileNotListedText;
    return presetNotSavedText + "\n" + reason + "\n" + result.file.getFullPathName();
}

/** A message with a single "OK" button. It has no callback and no associated
    component, so it holds nothing of the editor and may outlive it.
*/
void showNotice (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon)
{
    // The window is created with new and not kept; enterModalState's last argument tells the
    // framework to delete it when it is dismissed.
    auto* notice = new juce::AlertWindow (title, message, icon, nullptr);
    notice->addButton ("OK", 0);
    notice->enterModalState (true, nullptr, true);
}
} // namespace

BrimwellAudioProcessorEditor::BrimwellAudioProcessorEditor (BrimwellAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
    , aboutOverlay ("Caldrim", "Analog-style saturation with drive, bias, tone, stereo width and a 3-band EQ.", juce::Colour (0xffe9dfc9))
{
    auto& state = audioProcessor.parameters;

    // The editor's own look-and-feel member is set here; the destructor removes it again.
    setLookAndFeel (&lookAndFeel);
    // The preset manager must exist before fillComboBox uses it below.
    presetManager = std::make_unique<PresetManager> (state);

    // This first setSize already runs resized, which places every member component, including
    // those added to the editor later.
    setSize (1300, 400);
    setResizable (true, true);
    // The limits allow 0.8 to 1.4 times the design size on each axis: 1040/1300 and 320/400 are
    // 0.8, and 1820/1300 and 560/400 are 1.4.
    setResizeLimits (1040, 320, 1820, 560);

    titleLabel.setText ("Caldrim", juce::dontSendNotification);
    titleLabel.setFont (tolvaris::makeFont (serifTypefaceName(), 26.0f, juce::Font::italic));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setColour (juce::Label::textColourId, cream);
    addAndMakeVisible (titleLabel);

    prevPresetButton.setButtonText ("<");
    prevPresetButton.onClick = [this]
    { showPreviousPreset(); };
    addAndMakeVisible (prevPresetButton);

    presetManager->fillComboBox (presetCombo);
    // Item id 1 is the first preset. It is selected without notification, so opening the editor
    // does not load a preset over the current values.
    presetCombo.setSelectedId (1, juce::dontSendNotification);
    presetCombo.onChange = [this]
    { presetComboChanged(); };
    addAndMakeVisible (presetCombo);

    nextPresetButton.setButtonText (">");
    nextPresetButton.onClick = [this]
    { showNextPreset(); };
    addAndMakeVisible (nextPresetButton);

    bypassButton.setButtonText ("BYPASS");
    bypassButton.setClickingTogglesState (true);
    bypassButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff141416));
    bypassButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcf3b2e));
    addAndMakeVisible (bypassButton);
    // The attachment keeps the toggle and the bypass parameter in step in both directions.
    bypassAttachment = std::make_unique<ButtonAttachment> (state, "bypass", bypassButton);

    inputMeter.setName ("INPUT");
    outputMeter.setName ("OUTPUT");
    addAndMakeVisible (inputMeter);
    addAndMakeVisible (outputMeter);

    setupKnob (inputKnob, inputLabel, "Input", "inputGain", inputGainAttachment);
    setupKnob (filterKnob, filterLabel, "Filter", "sidechainFilter", sidechainFilterAttachment);
    setupKnob (driveKnob, driveLabel, "Drive", "drive", driveAttachment);
    setupKnob (biasKnob, biasLabel, "Bias", "bias", biasAttachment);
    setupKnob (outputKnob, outputLabel, "Output", "makeupGain", makeupGainAttachment);
    setupKnob (mixKnob, mixLabel, "Mix", "mix", mixAttachment);
    setupKnob (toneKnob, toneLabel, "Tone", "tone", toneAttachment);
    setupKnob (colorKnob, colorLabel, "Color", "color", colorAttachment);
    setupKnob (widthKnob, widthLabel, "Width", "stereoWidth", stereoWidthAttachment);
    setupKnob (eqLowKnob, eqLowLabel, "Low", "eqLow", eqLowAttachment);
    setupKnob (eqMidKnob, eqMidLabel, "Mid", "eqMid", eqMidAttachment);
    setupKnob (eqHighKnob, eqHighLabel, "High", "eqHigh", eqHighAttachment);

    presenceToggle.setButtonText ("PRESENCE");
    presenceToggle.setColour (juce::ToggleButton::textColourId, cream);
    addAndMakeVisible (presenceToggle);
    sidechainEnabledAttachment = std::make_unique<ButtonAttachment> (state, "sidechainEnabled", presenceToggle);

    overdriveToggle.setButtonText ("O/DRIVE");
    overdriveToggle.setColour (juce::ToggleButton::textColourId, cream);
    addAndMakeVisible (overdriveToggle);
    overdriveAttachment = std::make_unique<ButtonAttachment> (state, "overdrive", overdriveToggle);

    // A combo box attachment maps item position k to choice k, so the items
    // follow the parameter's choices exactly.
    modeLabel.setText ("Mode", juce::dontSendNotification);
    modeLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (modeLabel);
    modeCombo.addItemList ({ "T", "P1", "P2", "P3" }, 1);
    addAndMakeVisible (modeCombo);
    satTypeAttachment = std::make_unique<ComboBoxAttachment> (state, "satType", modeCombo);

    lpfLabel.setText ("LPF", juce::dontSendNotification);
    lpfLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (lpfLabel);
    lpfCombo.addItemList ({ "Off", "9 kHz", "6 kHz" }, 1);
    addAndMakeVisible (lpfCombo);
    lpfSelectorAttachment = std::make_unique<ComboBoxAttachment> (state, "lpfSelector", lpfCombo);

    scaleCombo.addItemList ({ "80%", "100%", "125%", "150%" }, 1);
    // The async notification runs scaleComboChanged after construction and applies the 100%
    // factor. The combo is not attached to the parameter state, so every new editor starts at
    // 100%.
    scaleCombo.setSelectedId (2, juce::sendNotificationAsync);
    scaleCombo.onChange = [this]
    { scaleComboChanged(); };
    addAndMakeVisible (scaleCombo);

    oversamplingCombo.addItemList ({ "Off", "2x", "4x", "8x" }, 1);
    addAndMakeVisible (oversamplingCombo);
    oversamplingAttachment = std::make_unique<ComboBoxAttachment> (state, "oversampling", oversamplingCombo);

    aboutButton.setButtonText ("?");
    addAndMakeVisible (aboutButton);
    aboutButton.onClick = [this]
    { aboutOverlay.show(); };

    // Added hidden; its always-on-top flag keeps it above the preset buttons that are added after
    // it.
    addChildComponent (aboutOverlay);
    // It covers the whole editor so that the backdrop dims everything; resized repeats this on
    // every size change.
    aboutOverlay.setBounds (0, 0, getWidth(), getHeight());

    // On the first editor for this product on this user account, the layer opens by itself.
    if (tolvaris::isFirstRun ("Caldrim"))
        aboutOverlay.show();

    saveButton.setButtonText ("SAVE");
    addAndMakeVisible (saveButton);
    saveButton.onClick = [this]
    { showSavePresetDialog(); };
    loadButton.setButtonText ("LOAD");
    addAndMakeVisible (loadButton);
    loadButton.onClick = [this]
    { showLoadPresetChooser(); };
    deleteButton.setButtonText ("DEL");
    addAndMakeVisible (deleteButton);
    deleteButton.onClick = [this]
    { showDeletePresetDialog(); };
    folderButton.setButtonText ("DIR");
    addAndMakeVisible (folderButton);
    folderButton.onClick = [this]
    { openPresetFolder(); };

    // Does what setupKnob does, without a label. These sliders share their parameters with the
    // left-hand knobs, so each pair moves together.
    const auto setupKnobNoLabel = [this] (juce::Slider& knob, const juce::String& parameterId, std::unique_ptr<SliderAttachment>& attachment)
    {
        styleKnob (knob);
        addAndMakeVisible (knob);
        attachment = std::make_unique<SliderAttachment> (audioProcessor.parameters, parameterId, knob);
    };

    setupKnobNoLabel (driveKnob2, "drive", driveAttachment2);
    setupKnobNoLabel (biasKnob2, "bias", biasAttachment2);
    setupKnobNoLabel (toneKnob2, "tone", toneAttachment2);

    presenceToggle2.setButtonText ("PRESENCE");
    presenceToggle2.setColour (juce::ToggleButton::textColourId, cream);
    addAndMakeVisible (presenceToggle2);
    sidechainEnabledAttachment2 = std::make_unique<ButtonAttachment> (state, "sidechainEnabled", presenceToggle2);

    overdriveToggle2.setButtonText ("O/DRIVE");
    overdriveToggle2.setColour (juce::ToggleButton::textColourId, cream);
    addAndMakeVisible (overdriveToggle2);
    overdriveAttachment2 = std::make_unique<ButtonAttachment> (state, "overdrive", overdriveToggle2);

    // The timer fires about every 33 ms, about thirty times a second, to poll the meter levels.
    startTimer (33);
}

BrimwellAudioProcessorEditor::~BrimwellAudioProcessorEditor()
{
    // The look-and-feel member is destroyed together with the editor, so it is detached before the
    // children go.
    setLookAndFeel (nullptr);
}

void BrimwellAudioProcessorEditor::setupKnob (juce::Slider& knob,
                                              juce::Label& label,
                                              const juce::String& caption,
                                              const juce::String& parameterId,
                                              std::unique_ptr<SliderAttachment>& attachment)
{
    styleKnob (knob);
    addAndMakeVisible (knob);

    label.setText (caption, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);

    // The attachment takes over the slider's range and value from the parameter, and it replaces
    // any attachment held before.
    attachment = std::make_unique<SliderAttachment> (audioProcessor.parameters, parameterId, knob);
}

void BrimwellAudioProcessorEditor::timerCallback()
{
    // Each meter shows the louder of its two channels; the levels are atomics read here and
    // written elsewhere.
    inputMeter.pushLevel (juce::jmax (audioProcessor.inputLevelL.load(), audioProcessor.inputLevelR.load()));
    outputMeter.pushLevel (juce::jmax (audioProcessor.outputLevelL.load(), audioProcessor.outputLevelR.load()));
}

void BrimwellAudioProcessorEditor::syncPresetCombo()
{
    // Item ids are the index plus one. No notification is sent, so presetComboChanged does not
    // load the preset a second time.
    presetCombo.setSelectedId (presetManager->currentIndex + 1, juce::dontSendNotification);
}

void BrimwellAudioProcessorEditor::loadPresetAt (int index)
{
    presetManager->loadPreset (index);
}

void BrimwellAudioProcessorEditor::setWindowScale (float factor)
{
    // The result is truncated: a factor of 0.8 gives 1040 by 320.
    setSize ((int) (designWidth * factor), (int) (designHeight * factor));
}

void BrimwellAudioProcessorEditor::showPreviousPreset()
{
    const auto size = presetManager->presets.size();
    // Adding size before subtracting keeps the value non-negative: from index 0 with 5 presets, (0
    // + 5 − 1) % 5 = 4 wraps to the last preset.
    loadPresetAt ((presetManager->currentIndex + size - 1) % size);
    syncPresetCombo();
}

void BrimwellAudioProcessorEditor::showNextPreset()
{
    const auto size = presetManager->presets.size();
    // From the last index, the modulo wraps round to 0.
    loadPresetAt ((presetManager->currentIndex + 1) % size);
    syncPresetCombo();
}

void BrimwellAudioProcessorEditor::presetComboChanged()
{
    // An empty selection has id 0 and arrives here as index -1.
    loadPresetAt (presetCombo.getSelectedId() - 1);
}

void BrimwellAudioProcessorEditor::scaleComboChanged()
{
    // The factors follow the order of the combo's items.
    static constexpr float factors[] = { 0.8f, 1.0f, 1.25f, 1.5f };
    const auto index = scaleCombo.getSelectedItemIndex();

    // Index -1, meaning nothing is selected, and any index out of range leave the size unchanged.
    if (index >= 0 && index < (int) std::size (factors))
        setWindowScale (factors[index]);
}

// The dialogs and the file chooser are not children of the editor and can
// outlive it when the host closes the window while one is open; their
// callbacks then find the editor gone and do nothing.

void BrimwellAudioProcessorEditor::showSavePresetDialog()
{
    // There is no associated component, so the window holds no reference to the editor.
    auto* window = new juce::AlertWindow (saveDialogTitle, "Enter a preset name:", juce::MessageBoxIconType::NoIcon, nullptr);
    window->addTextEditor ("name", "My Preset", {}, false);
    window->addButton ("Save", 1);
    window->addButton ("Cancel", 0);

    // The framework calls this before it deletes the window, so the window is still there.
    auto onResult = [editor = juce::Component::SafePointer<BrimwellAudioProcessorEditor> (this), window] (int result)
    {
        // Result 1 is the Save button; any other result leaves everything as it was.
        if (editor == nullptr || result != 1)
            return;

        // A name that is empty after trimming saves nothing and shows no message.
        const auto name = window->getTextEditorContents ("name").trim();

        if (name.isEmpty())
            return;

        const auto saved = editor->presetManager->savePreset (name);

        // Without a refill no change is posted, so no preset is applied over
        // the values the user could not save.
        if (! saved.wasSaved())
        {
            showNotice (saveDialogTitle, saveFailureMessage (saved), juce::MessageBoxIconType::WarningIcon);
            return;
        }

        // Clearing the combo posts one change, which then loads the entry selected here.
        editor->presetManager->fillComboBox (editor->presetCombo);
        editor->syncPresetCombo();
    };

    window->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
}

void BrimwellAudioProcessorEditor::showLoadPresetChooser()
{
    // The chooser opens in the user preset folder, shows only .xml files and uses the native
    // dialog.
    auto chooser = std::make_shared<juce::FileChooser> ("Load Preset", presetManager->userPresetDir, "*.xml", true, false, nullptr);
    const juce::Component::SafePointer<BrimwellAudioProcessorEditor> editor (this);

    // The callback owns the chooser, so it lives until the answer has been handled.
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [editor, chooser] (const juce::FileChooser& finished)
                          {
                              const auto file = finished.getResult();

                              // A cancelled chooser returns an empty file, which fails
                              // existsAsFile, so nothing is loaded.
                              if (editor != nullptr && file.existsAsFile())
                                  editor->presetManager->loadPresetFromFile (file);
                          });
}

void BrimwellAudioProcessorEditor::showDeletePresetDialog()
{
    // The index comes from the entry shown in the combo, not from currentIndex.
    const auto index = presetCombo.getSelectedId() - 1;

    // Any preset that is not a user preset is refused with a notice before a confirmation is asked
    // for.
    if (! presetManager->isUserPreset (index))
    {
        showNotice ("Delete Preset", "Only your own (User) presets can be deleted.", juce::MessageBoxIconType::InfoIcon);
        return;
    }

    const auto name = presetManager->presets[index].name;
    auto* window = new juce::AlertWindow ("Delete Preset", "Delete user preset \"" + name + "\"?", juce::MessageBoxIconType::WarningIcon, nullptr);
    window->addButton ("Delete", 1);
    window->addButton ("Cancel", 0);

    // Acts on the entry selected when the dialog opened, whatever is selected at the answer.
    auto onResult = [editor = juce::Component::SafePointer<BrimwellAudioProcessorEditor> (this), index] (int result)
    {
        if (editor == nullptr || result != 1)
            return;

        // After the deletion, the combo is refilled and its selection is set from currentIndex.
        editor->presetManager->deleteUserPreset (index);
        editor->presetManager->fillComboBox (editor->presetCombo);
        editor->syncPresetCombo();
    };

    window->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
}

void BrimwellAudioProcessorEditor::openPresetFolder()
{
    // The folder is created first, so it can also be opened before any preset has been saved;
    // startAsProcess hands the folder to the system's file browser.
    const auto folder = presetManager->userPresetDir;
    folder.createDirectory();
    folder.startAsProcess();
}

void BrimwellAudioProcessorEditor::resized()
{
    // Width and height scale separately, so a window with another aspect ratio stretches the
    // layout instead of adding margins.
    const auto sx = (float) getWidth() / designWidth;
    const auto sy = (float) getHeight() / designHeight;

    const auto place = [sx, sy] (juce::Component& c, int x, int y, int w, int h)
    { c.setBounds (scaledBounds (x, y, w, h, sx, sy)); };

    place (titleLabel, 44, 8, 240, 22);

    // The captions are painted on the faceplate; the labels only carry the texts.
    for (auto* label : { &inputLabel, &filterLabel, &driveLabel, &biasLabel, &outputLabel, &mixLabel, &toneLabel, &colorLabel, &widthLabel, &eqLowLabel, &eqMidLabel, &eqHighLabel, &modeLabel, &lpfLabel })
        label->setBounds (0, 0, 0, 0);

    place (inputMeter, 486, 50, 132, 86);
    place (outputMeter, 682, 50, 132, 86);
    place (outputKnob, 548, 160, 84, 82);
    place (mixKnob, 670, 160, 84, 82);
    place (bypassButton, 684, 372, 64, 20);

    // In the left section, drive, bias and tone run from left to right; the right section below
    // mirrors them as tone, bias and drive.
    place (driveKnob, 52, 54, 92, 100);
    place (biasKnob, 164, 54, 92, 100);
    place (toneKnob, 276, 54, 92, 100);
    place (inputKnob, 74, 176, 84, 92);
    place (filterKnob, 194, 176, 84, 92);
    place (presenceToggle, 56, 298, 120, 34);
    place (overdriveToggle, 200, 298, 120, 34);

    place (toneKnob2, 932, 54, 92, 100);
    place (biasKnob2, 1044, 54, 92, 100);
    place (driveKnob2, 1156, 54, 92, 100);
    place (widthKnob, 1022, 176, 84, 92);
    place (colorKnob, 1142, 176, 84, 92);
    place (presenceToggle2, 1130, 298, 120, 34);
    place (overdriveToggle2, 986, 298, 120, 34);

    place (eqLowKnob, 500, 294, 80, 70);
    place (eqMidKnob, 620, 294, 80, 70);
    place (eqHighKnob, 740, 294, 80, 70);

    place (prevPresetButton, 40, 372, 22, 20);
    place (presetCombo, 66, 372, 150, 20);
    place (nextPresetButton, 218, 372, 22, 20);
    place (aboutButton, 244, 372, 24, 20);
    // The overlay follows the editor's full size.
    aboutOverlay.setBounds (0, 0, getWidth(), getHeight());
    place (modeCombo, 300, 372, 60, 20);
    place (lpfCombo, 378, 372, 76, 20);
    place (oversamplingCombo, 840, 372, 110, 20);
    place (scaleCombo, 958, 372, 100, 20);
    place (saveButton, 474, 372, 54, 20);
    place (loadButton, 532, 372, 54, 20);
    place (deleteButton, 590, 372, 44, 20);
    place (folderButton, 638, 372, 40, 20);
}

void BrimwellAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto sx = width / designWidth;
    const auto sy = height / designHeight;

    // Shapes keep their fractional positions; text boxes snap to whole pixels.
    const auto shape = [sx, sy] (float x, float y, float w, float h)
    { return juce::Rectangle<float> (x * sx, y * sy, w * sx, h * sy); };

    const auto textBox = [sx, sy] (float x, float y, float w, float h)
    {
        // Each value is rounded on its own and converted back to float, so captions sit on whole
        // pixels.
        return juce::Rectangle<int> (juce::roundToInt (x * sx), juce::roundToInt (y * sy), juce::roundToInt (w * sx), juce::roundToInt (h * sy)).toFloat();
    };

    const auto reduced = [] (juce::Rectangle<float> r, float by)
    {
        // Width and height stop at zero when the inset is larger than the rectangle.
        return juce::Rectangle<float> (r.getX() + by, r.getY() + by, juce::jmax (0.0f, r.getWidth() - 2.0f * by), juce::jmax (0.0f, r.getHeight() - 2.0f * by));
    };

    g.fillAll (juce::Colour (0xff070708));

    // The faceplate is inset by 5 design units on each side and is never smaller than zero.
    const juce::Rectangle<float> face (5.0f * sx, 5.0f * sy, juce::jmax (0.0f, width - 10.0f * sx), juce::jmax (0.0f, height - 10.0f * sy));
    const auto centreX = face.getCentreX();

    g.setColour (juce::Colour (0xff141416));
    g.fillRoundedRectangle (face, 8.0f);

    // A light sheen fades out over the top 30% of the face; the next fill shades the bottom 28%.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x732c2c31), centreX, face.getY(), juce::Colour (0x00000000), centreX, face.getY() + 0.3f * face.getHeight(), false));
    g.fillRoundedRectangle (face, 8.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), centreX, face.getBottom() - 0.28f * face.getHeight(), juce::Colour (0x47000000), centreX, face.getBottom(), false));
    g.fillRoundedRectangle (face, 8.0f);

    g.setColour (juce::Colour (0x2e000000));
    g.drawRoundedRectangle (reduced (face, 2.0f), 8.0f, 3.0f);
    g.setColour (juce::Colour (0x14ffffff));
    g.drawRoundedRectangle (reduced (face, 1.0f), 8.0f, 1.2f);
    g.setColour (juce::Colour (0x99000000));
    g.drawRoundedRectangle (face, 8.0f, 1.4f);

    // Two recessed wells, one behind the meters and level knobs and one behind the EQ. Dark top
    // and left edges and light bottom and right edges make them look sunk into the face.
    for (const auto panel : { shape (470.0f, 34.0f, 360.0f, 226.0f), shape (470.0f, 262.0f, 360.0f, 108.0f) })
    {
        g.setColour (juce::Colour (0x80000000));
        g.fillRoundedRectangle (panel, 8.0f);

        g.setColour (juce::Colour (0xd9000000));
        g.drawLine (panel.getX(), panel.getY(), panel.getRight(), panel.getY(), 1.8f);
        g.drawLine (panel.getX(), panel.getY(), panel.getX(), panel.getBottom(), 1.8f);

        g.setColour (juce::Colour (0x0fffffff));
        g.drawLine (panel.getRight(), panel.getY(), panel.getRight(), panel.getBottom(), 1.2f);
        g.drawLine (panel.getX(), panel.getBottom(), panel.getRight(), panel.getBottom(), 1.2f);
    }

    g.setColour (juce::Colour (0x59f5f3ec));
    g.fillRect (shape (34.0f, 34.0f, 260.0f, 1.5f));

    g.setColour (juce::Colour (0xd9f5f3ec));
    g.setFont (tolvaris::makeFont (serifTypefaceName(), 15.0f, juce::Font::italic));
    g.drawText ("Tolvaris", textBox (972.0f, 10.0f, 250.0f, 22.0f), juce::Justification::centredRight, false);

    const auto drawSectionCaption = [&g, &textBox] (const juce::String& text, float x, float y, float w, float fontHeight)
    {
        g.setFont (tolvaris::makeFont (fontHeight, juce::Font::bold));
        const auto box = textBox (x, y, w, 12.0f);

        g.setColour (juce::Colours::black);
        // A black copy 1 px lower gives each caption a drop shadow.
        g.drawText (text, box.translated (0.0f, 1.0f), juce::Justification::centred, false);

        g.setColour (juce::Colour (0xe6f5f3ec));
        g.drawText (text, box, juce::Justification::centred, false);
    };

    // The caption boxes are centred over the knobs placed in resized: DRIVE spans 56 + 84/2 = 98,
    // the same centre as the knob at 52 + 92/2.
    drawSectionCaption ("DRIVE", 56.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("BIAS", 168.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("TONE", 280.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("INPUT", 80.0f, 162.0f, 72.0f, 12.0f);
    drawSectionCaption ("FILTER", 200.0f, 162.0f, 72.0f, 12.0f);
    drawSectionCaption ("TONE", 936.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("BIAS", 1048.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("DRIVE", 1160.0f, 40.0f, 84.0f, 13.0f);
    drawSectionCaption ("WIDTH", 1028.0f, 162.0f, 72.0f, 12.0f);
    drawSectionCaption ("COLOR", 1148.0f, 162.0f, 72.0f, 12.0f);
    drawSectionCaption ("LEVEL", 548.0f, 148.0f, 84.0f, 12.0f);
    drawSectionCaption ("MIX", 670.0f, 148.0f, 84.0f, 12.0f);
    drawSectionCaption ("POST-SATURATION EQ", 510.0f, 266.0f, 300.0f, 11.0f);
    drawSectionCaption ("LOW", 500.0f, 282.0f, 80.0f, 12.0f);
    drawSectionCaption ("MID", 620.0f, 282.0f, 80.0f, 12.0f);
    drawSectionCaption ("HIGH", 740.0f, 282.0f, 80.0f, 12.0f);
    drawSectionCaption ("FUNCTION", 294.0f, 356.0f, 72.0f, 12.0f);
    drawSectionCaption ("LPF", 378.0f, 356.0f, 76.0f, 12.0f);
    drawSectionCaption ("OVERSAMPLING", 840.0f, 356.0f, 110.0f, 11.0f);

    // The lamp is always lit: the faceplate does not follow the bypass state.
    const juce::Colour lampGreen (0xff3fd15a);
    const auto lamp = shape (642.0f, 79.0f, 15.0f, 15.0f);

    g.setColour (juce::Colour (0x593fd15a));
    // The glow reaches 5 px beyond the lamp on each side in pixels, so it does not scale with the
    // window.
    g.fillEllipse (lamp.getX() - 5.0f, lamp.getY() - 5.0f, juce::jmax (0.0f, lamp.getWidth() + 10.0f), juce::jmax (0.0f, lamp.getHeight() + 10.0f));

    juce::ColourGradient lens (juce::Colours::white, lamp.getCentreX(), lamp.getY(), lampGreen.darker (0.4f), lamp.getCentreX(), lamp.getBottom(), false);
    lens.addColour (0.4, lampGreen);
    g.setGradientFill (lens);
    g.fillEllipse (lamp);

    g.setColour (juce::Colour (0x80000000));
    g.drawEllipse (lamp, 1.0f);

    g.setColour (juce::Colour (0xccf5f3ec));
    g.setFont (tolvaris::makeFont (8.0f, juce::Font::bold));
    g.drawText ("POWER", textBox (620.0f, 96.0f, 60.0f, 11.0f), juce::Justification::centred, false);

    g.setColour (juce::Colour (0x4c000000));
    // Each divider is a dark line with a faint light line one unit to its right.
    g.fillRect (shape (464.0f, 28.0f, 1.0f, 252.0f));
    g.fillRect (shape (836.0f, 28.0f, 1.0f, 252.0f));
    g.setColour (juce::Colour (0x0dffffff));
    g.fillRect (shape (465.0f, 28.0f, 1.0f, 252.0f));
    g.fillRect (shape (837.0f, 28.0f, 1.0f, 252.0f));

    const auto drawScrew = [&g, sx, sy] (float x, float y)
    {
        // The screw is 14 design units in each direction, and its shadow is offset by fixed
        // pixels.
        const auto sxPos = x * sx;
        const auto syPos = y * sy;
        const auto w = 14.0f * sx;
        const auto h = 14.0f * sy;

        g.setColour (juce::Colour (0x8c000000));
        g.fillEllipse (sxPos - 2.0f, syPos - 1.0f, juce::jmax (0.0f, w + 4.0f), juce::jmax (0.0f, h + 4.0f));

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0e0e6), sxPos + w / 2.0f, syPos, juce::Colour (0xff7a7a82), sxPos + w / 2.0f, syPos + h, false));
        g.fillEllipse (sxPos, syPos, w, h);

        g.setColour (juce::Colour (0xff44444a));
        g.drawEllipse (sxPos, syPos, w, h, 1.0f);

        g.setColour (juce::Colour (0x99000000));
        g.drawLine (sxPos + 3.0f, syPos + h / 2.0f, sxPos + w - 3.0f, syPos + h / 2.0f, 1.6f);
    };

    // One screw in each corner of the faceplate.
    drawScrew (18.0f, 16.0f);
    drawScrew (1268.0f, 16.0f);
    drawScrew (18.0f, 376.0f);
    drawScrew (1268.0f, 376.0f);
}
