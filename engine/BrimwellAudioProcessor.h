#pragma once

#include "engine/Parameters.h"
#include "engine/Stages.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <vector>

class BrimwellAudioProcessor : public juce::AudioProcessor
{
public:
    BrimwellAudioProcessor();
    ~BrimwellAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** A child of a restored state that carries a parameter's ID without being
        a "PARAM" entry, and where it stood. It is kept out of the parameter
        tree, where the framework would bind the parameter to it, and written
        back into every saved state.
    */
    struct SetAsideChild
    {
        int index;
        juce::ValueTree child;
    };

    /** The type of the parameter tree, and the root of a state blob. */
    static constexpr const char* stateType = "Parameters";

    /** The stereo width step: does nothing unless the buffer has exactly two channels. */
    void applyStereoWidth (juce::AudioBuffer<float>& buffer, float widthPercent);

    juce::AudioProcessorValueTreeState parameters;

    juce::dsp::Gain<float> inputGainStage;
    juce::dsp::Gain<float> outputGainStage;
    juce::dsp::DryWetMixer<float> dryWetMixer;
    ToneStage toneStage;
    float widthAmount = 1.0f;
    HighPassStage highPassStage;
    LowPassBiquad lowPassBiquad;
    DcBlocker dcBlocker;
    ThreeBandEq threeBandEq;
    PresenceShelf presenceShelf;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler2x;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler4x;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler8x;
    std::atomic<float> inputLevelL { 0.0f };
    std::atomic<float> inputLevelR { 0.0f };
    std::atomic<float> outputLevelL { 0.0f };
    std::atomic<float> outputLevelR { 0.0f };
    double currentSampleRate = 44100.0;

private:
    /** The parameters' atomic plain values, looked up once so that the audio
        thread never searches by ID.
    */
    struct RawValues
    {
        explicit RawValues (juce::AudioProcessorValueTreeState& state);

        std::atomic<float>& inputGain;
        std::atomic<float>& sidechainEnabled;
        std::atomic<float>& sidechainFilter;
        std::atomic<float>& drive;
        std::atomic<float>& overdrive;
        std::atomic<float>& satType;
        std::atomic<float>& bias;
        std::atomic<float>& lpfSelector;
        std::atomic<float>& makeupGain;
        std::atomic<float>& mix;
        std::atomic<float>& tone;
        std::atomic<float>& color;
        std::atomic<float>& stereoWidth;
        std::atomic<float>& eqLow;
        std::atomic<float>& eqMid;
        std::atomic<float>& eqHigh;
        std::atomic<float>& bypass;
        std::atomic<float>& oversampling;
    };

    void saturate (juce::AudioBuffer<float>& buffer, int oversamplingChoice, int type, float drive, float b, bool overdrive);
    void storeLevels (const juce::AudioBuffer<float>& buffer, std::atomic<float>& left, std::atomic<float>& right);

    RawValues raw { parameters };

    // A host may save and restore the state on different threads.
    juce::CriticalSection setAsideLock;
    std::vector<SetAsideChild> setAsideChildren;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrimwellAudioProcessor)
};
