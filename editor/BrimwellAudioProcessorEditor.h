#pragma once

#include "editor/AboutOverlay.h"
#include "editor/BrimwellLookAndFeel.h"
#include "editor/MeterComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class BrimwellAudioProcessor;
class PresetManager;

/** The plug-in window: a faceplate designed on a 1300 by 400 canvas and
    scaled to any window size, with every knob, switch and combo box bound to
    its parameter, two needle meters fed from the processor's levels, the
    preset browser and the about overlay.

    The members are declared in the order that makes destruction safe: each
    attachment after the control it binds, every control after the preset
    manager that its handler uses, and the look-and-feel before every child.
    They are public so that tests can drive the controls as a user would.
*/
class BrimwellAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    explicit BrimwellAudioProcessorEditor (BrimwellAudioProcessor& processor);
    ~BrimwellAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Pushes the larger level of each channel pair to its meter. */
    void timerCallback() override;

    /** Selects the preset manager's current entry in the combo without loading it. */
    void syncPresetCombo();
    void loadPresetAt (int index);
    /** Sets the window to the design size times the factor, truncated. */
    void setWindowScale (float factor);

    BrimwellAudioProcessor& audioProcessor;
    BrimwellLookAndFeel lookAndFeel;
    std::unique_ptr<PresetManager> presetManager;

    juce::Label titleLabel;
    juce::TextButton prevPresetButton;
    juce::ComboBox presetCombo;
    juce::TextButton nextPresetButton;
    juce::TextButton bypassButton;

    juce::Slider inputKnob;
    juce::Label inputLabel;
    juce::ToggleButton presenceToggle;
    juce::Slider filterKnob;
    juce::Label filterLabel;
    juce::Slider driveKnob;
    juce::Label driveLabel;
    juce::ToggleButton overdriveToggle;
    juce::ComboBox modeCombo;
    juce::Label modeLabel;
    juce::Slider biasKnob;
    juce::Label biasLabel;
    juce::ComboBox lpfCombo;
    juce::Label lpfLabel;
    juce::Slider outputKnob;
    juce::Label outputLabel;
    juce::Slider mixKnob;
    juce::Label mixLabel;
    juce::Slider toneKnob;
    juce::Label toneLabel;
    juce::Slider colorKnob;
    juce::Label colorLabel;
    juce::Slider widthKnob;
    juce::Label widthLabel;
    juce::Slider eqLowKnob;
    juce::Slider eqMidKnob;
    juce::Slider eqHighKnob;
    juce::Label eqLowLabel;
    juce::Label eqMidLabel;
    juce::Label eqHighLabel;

    juce::ComboBox scaleCombo;
    juce::ComboBox oversamplingCombo;
    juce::TextButton aboutButton;
    juce::TextButton saveButton;
    juce::TextButton loadButton;
    juce::TextButton deleteButton;
    juce::TextButton folderButton;

    tolvaris::AboutOverlay aboutOverlay;

    std::unique_ptr<SliderAttachment> inputGainAttachment;
    std::unique_ptr<ButtonAttachment> sidechainEnabledAttachment;
    std::unique_ptr<SliderAttachment> sidechainFilterAttachment;
    std::unique_ptr<SliderAttachment> driveAttachment;
    std::unique_ptr<ButtonAttachment> overdriveAttachment;
    std::unique_ptr<ComboBoxAttachment> satTypeAttachment;
    std::unique_ptr<SliderAttachment> biasAttachment;
    std::unique_ptr<ComboBoxAttachment> lpfSelectorAttachment;
    std::unique_ptr<SliderAttachment> makeupGainAttachment;
    std::unique_ptr<SliderAttachment> mixAttachment;
    std::unique_ptr<SliderAttachment> toneAttachment;
    std::unique_ptr<SliderAttachment> colorAttachment;
    std::unique_ptr<SliderAttachment> stereoWidthAttachment;
    std::unique_ptr<SliderAttachment> eqLowAttachment;
    std::unique_ptr<SliderAttachment> eqMidAttachment;
    std::unique_ptr<SliderAttachment> eqHighAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<ComboBoxAttachment> oversamplingAttachment;

    juce::Slider driveKnob2;
    juce::Slider biasKnob2;
    juce::Slider toneKnob2;
    juce::ToggleButton presenceToggle2;
    juce::ToggleButton overdriveToggle2;

    std::unique_ptr<SliderAttachment> driveAttachment2;
    std::unique_ptr<SliderAttachment> biasAttachment2;
    std::unique_ptr<SliderAttachment> toneAttachment2;
    std::unique_ptr<ButtonAttachment> sidechainEnabledAttachment2;
    std::unique_ptr<ButtonAttachment> overdriveAttachment2;

    MeterComponent inputMeter;
    MeterComponent outputMeter;

private:
    void setupKnob (juce::Slider& knob,
                    juce::Label& label,
                    const juce::String& caption,
                    const juce::String& parameterId,
                    std::unique_ptr<SliderAttachment>& attachment);

    void showPreviousPreset();
    void showNextPreset();
    void presetComboChanged();
    void scaleComboChanged();
    void showSavePresetDialog();
    void showLoadPresetChooser();
    void showDeletePresetDialog();
    void openPresetFolder();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrimwellAudioProcessorEditor)
};
