/*
 * Runs a mono or stereo saturation effect whose settings come from atomics in the parameter tree.
 * RawValues binds each parameter's atomic once, and processBlock loads them all at the top of each
 * block. The chain runs in a fixed order: input gain, input levels, optional high-pass, dry copy,
 * saturation (optionally oversampled), DC blocker, low-pass, tone, three-band EQ, optional
 * presence shelf, stereo width, output gain, dry/wet mix, output levels. prepareToPlay must run
 * first: it gives every stage the sample rate and sizes the oversamplers for the host's block
 * size.
 */
#include "engine/BrimwellAudioProcessor.h"

#include "editor/BrimwellAudioProcessorEditor.h"

#include "engine/Saturation.h"

namespace
{
// Two channels; factorExponent 1, 2 and 3 give 2x, 4x and 8x. The last two arguments ask for the
// maximum-quality filters and no rounding of the latency to whole samples.
std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (size_t factorExponent)
{
    return std::make_unique<juce::dsp::Oversampling<float>> (2,
                                                             factorExponent,
                                                             juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                             true,
                                                             false);
}

// The reference is taken once, at construction, so processBlock reads each value with a single
// atomic load and no lookup by ID.
std::atomic<float>& rawValue (juce::AudioProcessorValueTreeState& state, const juce::ParameterID& id)
{
    return *state.getRawParameterValue (id.getParamID());
}

// Low-pass cut-off by choice: off, 9 kHz, 6 kHz.
float lowPassCutoff (int choice)
{
    switch (choice)
    {
        case 1:
            return 9000.0f;
        case 2:
            return 6000.0f;
        default:
            return 0.0f;
    }
}
} // namespace

BrimwellAudioProcessor::RawValues::RawValues (juce::AudioProcessorValueTreeState& state)
    : inputGain (rawValue (state, ParamIds::inputGain))
    , sidechainEnabled (rawValue (state, ParamIds::sidechainEnabled))
    , sidechainFilter (rawValue (state, ParamIds::sidechainFilter))
    , drive (rawValue (state, ParamIds::drive))
    , overdrive (rawValue (state, ParamIds::overdrive))
    , satType (rawValue (state, ParamIds::satType))
    , bias (rawValue (state, ParamIds::bias))
    , lpfSelector (rawValue (state, ParamIds::lpfSelector))
    , makeupGain (rawValue (state, ParamIds::makeupGain))
    , mix (rawValue (state, ParamIds::mix))
    , tone (rawValue (state, ParamIds::tone))
    , color (rawValue (state, ParamIds::color))
    , stereoWidth (rawValue (state, ParamIds::stereoWidth))
    , eqLow (rawValue (state, ParamIds::eqLow))
    , eqMid (rawValue (state, ParamIds::eqMid))
    , eqHigh (rawValue (state, ParamIds::eqHigh))
    , bypass (rawValue (state, ParamIds::bypass))
    , oversampling (rawValue (state, ParamIds::oversampling))
{
}

// All three oversamplers are built up front so that processBlock can switch between them per
// block.
BrimwellAudioProcessor::BrimwellAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, stateType, createParameterLayout())
    , oversampler2x (makeOversampler (1))
    , oversampler4x (makeOversampler (2))
    , oversampler8x (makeOversampler (3))
{
}

BrimwellAudioProcessor::~BrimwellAudioProcessor() = default;

const juce::String BrimwellAudioProcessor::getName() const
{
    return "Caldrim";
}

void BrimwellAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = sampleRate;

    // The gain stages and the mixer use the host's own channel count and block size.
    const juce::dsp::ProcessSpec hostSpec { sampleRate, (juce::uint32) samplesPerBlock, (juce::uint32) getTotalNumOutputChannels() };
    inputGainStage.prepare (hostSpec);
    outputGainStage.prepare (hostSpec);
    dryWetMixer.prepare (hostSpec);

    // The filters are always prepared for two channels and 512 samples; they
    // keep no per-block storage, so the host's block size does not matter.
    const juce::dsp::ProcessSpec filterSpec { sampleRate, 512, 2 };

    toneStage.sampleRate = sampleRate;
    toneStage.lowShelf.prepare (filterSpec);
    toneStage.highShelf.prepare (filterSpec);
    toneStage.setShelves (1.0f, 1.0f);

    // Placeholder coefficients: the block chain installs its own before the high-pass ever runs.
    highPassStage.filter.prepare (filterSpec);
    highPassStage.update (sampleRate, 1000.0f);

    lowPassBiquad.sampleRate = sampleRate;
    // History is cleared so that a restart does not carry over samples from the last run.
    lowPassBiquad.clearHistory();

    dcBlocker.prepare (sampleRate);

    threeBandEq.sampleRate = sampleRate;
    threeBandEq.lowShelf.prepare (filterSpec);
    threeBandEq.midPeak.prepare (filterSpec);
    threeBandEq.highShelf.prepare (filterSpec);
    // Flat EQ at 0 dB until processBlock sets its gains.
    threeBandEq.update (0.0f, 0.0f, 0.0f);

    presenceShelf.sampleRate = sampleRate;
    presenceShelf.filter.prepare (filterSpec);
    presenceShelf.update (0.0f);

    // initProcessing sizes each oversampler's internal buffers for the largest block the host
    // announced.
    for (auto* oversampler : { oversampler2x.get(), oversampler4x.get(), oversampler8x.get() })
        oversampler->initProcessing ((size_t) samplesPerBlock);

    // Clears filter state so that a new run starts from silence.
    for (auto* oversampler : { oversampler2x.get(), oversampler4x.get(), oversampler8x.get() })
        oversampler->reset();
}

void BrimwellAudioProcessor::releaseResources() {}

void BrimwellAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Output channels with no matching input are cleared so they carry no stale data.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // Bypass returns before any stage runs, so the input stays in place as the output and no stage
    // advances its state.
    if (raw.bypass.load() > 0.5f)
        return;

    // Every parameter is read once here, so each block is processed with one consistent set of
    // values.
    const float inputDb = raw.inputGain.load();
    const float outputDb = raw.makeupGain.load();
    // Percentage parameters are divided by 100; for example, a mix of 75 gives a wet proportion of
    // 0.75.
    const float mixProportion = raw.mix.load() / 100.0f;
    const float drive = raw.drive.load();
    const bool overdrive = raw.overdrive.load() > 0.5f;
    // Choice parameters are stored as floats and truncated to their index.
    const int curve = (int) raw.satType.load();
    const float bias = raw.bias.load();
    const int lowPassChoice = (int) raw.lpfSelector.load();
    const float tone = raw.tone.load() / 100.0f;
    const float colour = raw.color.load() / 100.0f;
    const float widthPercent = raw.stereoWidth.load();
    const float eqLowDb = raw.eqLow.load();
    const float eqMidDb = raw.eqMid.load();
    const float eqHighDb = raw.eqHigh.load();
    const int oversamplingChoice = (int) raw.oversampling.load();
    // The switch named sidechainEnabled turns the presence shelf on, and the value named
    // sidechainFilter sets the high-pass frequency.
    const bool presenceOn = raw.sidechainEnabled.load() > 0.5f;
    const float highPassHz = raw.sidechainFilter.load();

    // lowPassCutoff gives 0 for choice 0 and for any unmapped choice.
    lowPassBiquad.setCutoff (lowPassCutoff (lowPassChoice));

    juce::dsp::AudioBlock<float> block (buffer);
    const juce::dsp::ProcessContextReplacing<float> context (block);

    inputGainStage.setGainLinear (juce::Decibels::decibelsToGain (inputDb));
    inputGainStage.process (context);
    // The input levels are taken after the input gain and before any shaping.
    storeLevels (buffer, inputLevelL, inputLevelR);

    // At 30 Hz and below the high-pass is skipped altogether, and its coefficients are left as
    // they were.
    if (highPassHz > 30.0f)
    {
        highPassStage.update (currentSampleRate, highPassHz);
        highPassStage.filter.process (context);
    }

    // The dry copy is taken after the input gain and the high-pass, so the mix blends against that
    // signal, and the makeup gain later acts on the wet path only.
    dryWetMixer.pushDrySamples (block);

    // Bias is passed as a fraction: 25 becomes 0.25.
    saturate (buffer, oversamplingChoice, curve, drive, bias / 100.0f, overdrive);

    dcBlocker.process (buffer);
    lowPassBiquad.process (buffer);
    toneStage.process (buffer, tone, colour);

    // The EQ coefficients are recomputed every block from the current gains.
    threeBandEq.update (eqLowDb, eqMidDb, eqHighDb);
    threeBandEq.lowShelf.process (context);
    threeBandEq.midPeak.process (context);
    threeBandEq.highShelf.process (context);

    if (presenceOn)
    {
        // The shelf's gain is fixed at 4.5; a parameter only switches it on or off.
        presenceShelf.update (4.5f);
        presenceShelf.filter.process (context);
    }

    // Width is applied to the wet path only, so the dry part of the mix keeps its original width.
    applyStereoWidth (buffer, widthPercent);

    outputGainStage.setGainLinear (juce::Decibels::decibelsToGain (outputDb));
    outputGainStage.process (context);

    // The proportion is clamped so that a mix outside 0 to 100 cannot overshoot.
    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mixProportion));
    dryWetMixer.mixWetSamples (block);

    // The output levels are taken from the final mixed signal.
    storeLevels (buffer, outputLevelL, outputLevelR);
}

void BrimwellAudioProcessor::saturate (juce::AudioBuffer<float>& buffer, int oversamplingChoice, int type, float drive, float b, bool overdrive)
{
    // Choices 1, 2 and 3 pick 2x, 4x and 8x; 0 or any other value saturates at the host rate.
    juce::dsp::Oversampling<float>* oversampler = nullptr;

    switch (oversamplingChoice)
    {
        case 1:
            oversampler = oversampler2x.get();
            break;
        case 2:
            oversampler = oversampler4x.get();
            break;
        case 3:
            oversampler = oversampler8x.get();
            break;
        default:
            break;
    }

    if (oversampler == nullptr)
    {
        applySaturation (buffer, type, drive, b, overdrive);
        return;
    }

    juce::dsp::AudioBlock<float> hostBlock (buffer);
    // The upsampled block is owned by the oversampler; at 4x, for example, 512 host samples become
    // 2048 samples to shape.
    auto upBlock = oversampler->processSamplesUp (hostBlock);

    // Shape the oversampler's own block in place through a buffer that refers
    // to its channels: the same samples as a copy would hold, without one.
    std::array<float*, 2> channels {};
    // At most two channels, the number the oversamplers were built for.
    const auto numUpChannels = std::min (upBlock.getNumChannels(), channels.size());

    for (size_t channel = 0; channel < numUpChannels; ++channel)
        channels[channel] = upBlock.getChannelPointer (channel);

    juce::AudioBuffer<float> upBuffer (channels.data(), (int) numUpChannels, (int) upBlock.getNumSamples());
    applySaturation (upBuffer, type, drive, b, overdrive);

    // Filters the shaped samples back down and writes the result into the host buffer.
    oversampler->processSamplesDown (hostBlock);
}

void BrimwellAudioProcessor::applyStereoWidth (juce::AudioBuffer<float>& buffer, float widthPercent)
{
    // Buffers that are not stereo pass unchanged.
    if (buffer.getNumChannels() != 2)
        return;

    // 100% gives 1, which leaves both channels as they were.
    widthAmount = widthPercent / 100.0f;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Mid/side split. With L = 1 and R = 0, width 0 puts 0.5 in both channels, while width 2
        // gives 1.5 and -0.5.
        const float mid = (left[i] + right[i]) * 0.5f;
        const float side = ((left[i] - right[i]) * 0.5f) * widthAmount;
        left[i] = side + mid;
        right[i] = mid - side;
    }
}

void BrimwellAudioProcessor::storeLevels (const juce::AudioBuffer<float>& buffer, std::atomic<float>& left, std::atomic<float>& right)
{
    const int numSamples = buffer.getNumSamples();
    // Takes the peak absolute sample of each channel; an empty block stores 0.
    const float leftPeak = numSamples > 0 ? buffer.getMagnitude (0, 0, numSamples) : 0.0f;
    // A mono buffer copies its one value to the right level.
    const float rightPeak = buffer.getNumChannels() > 1 && numSamples > 0 ? buffer.getMagnitude (1, 0, numSamples) : leftPeak;

    left.store (leftPeak);
    right.store (rightPeak);
}

double BrimwellAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool BrimwellAudioProcessor::acceptsMidi() const { return false; }
bool BrimwellAudioProcessor::producesMidi() const { return false; }
bool BrimwellAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* BrimwellAudioProcessor::createEditor()
{
    return new BrimwellAudioProcessorEditor (*this);
}

bool BrimwellAudioProcessor::hasEditor() const { return true; }
// A single fixed program is reported, and the program calls below do nothing.
int BrimwellAudioProcessor::getNumPrograms() { return 1; }
int BrimwellAudioProcessor::getCurrentProgram() { return 0; }
void BrimwellAudioProcessor::setCurrentProgram (int) {}
const juce::String BrimwellAudioProcessor::getProgramName (int) { return {}; }
void BrimwellAudioProcessor::changeProgramName (int, const juce::String&) {}

bool BrimwellAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Accepts mono or stereo, and only with the same layout on input and output; mono in with
    // stereo out is refused.
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

// The entry point that the JUCE plug-in wrappers call to create the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrimwellAudioProcessor();
}
