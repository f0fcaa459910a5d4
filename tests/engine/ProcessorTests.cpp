/*
 * Drives the whole processor as a host would, checking its parameter list, its answers to the
 * host, the bus layouts it accepts, its preparation and the block chain's effect on sound. Most
 * tests build a Chain, which sets a matching mono or stereo layout and prepares at 48 kHz with
 * 512-sample blocks. They then adjust parameters through setPlain and render sines in 512-sample
 * blocks. Outputs are compared with sameSamples, so two renders count as equal only when every
 * float matches bit for bit. The four level atomics are read after rendering to check where the
 * meters take their readings.
 */
#include "engine/BrimwellAudioProcessor.h"
#include "tests/engine/Signals.h"
#include "tests/support/ParameterAccess.h"

#include <gtest/gtest.h>

using testsupport::setPlain;

namespace
{
// Compares with memcmp rather than ==, so 0.0 and -0.0 count as different. A channel-count or
// length mismatch returns false before any sample is read.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

/** A processor prepared for 48 kHz and blocks of 512, as a host would leave it. */
struct Chain
{
    // Any count other than 1 gives stereo. The layout is applied before prepareToPlay, the order a
    // host uses. The EXPECT flags a refused layout without stopping the test.
    explicit Chain (int numChannels = 2)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);
    }

    // Takes the buffer by value and returns the processed copy, so callers keep their input
    // intact. Processing runs in place in 512-sample blocks, the size the processor was prepared
    // for, and every block shares the chain's one empty MidiBuffer.
    juce::AudioBuffer<float> render (juce::AudioBuffer<float> buffer)
    {
        testsignals::inBlocks (buffer, 512, [this] (juce::AudioBuffer<float>& block)
                               { processor.processBlock (block, midi); });
        return buffer;
    }

    // The defaults give 4800 samples, 0.1 s at 48 kHz, of a 1 kHz sine at amplitude 0.5 on every
    // output channel.
    juce::AudioBuffer<float> renderSine (double frequency = 1000.0, float amplitude = 0.5f, int numSamples = 4800)
    {
        return render (testsignals::sine (processor.getTotalNumOutputChannels(), numSamples, 48000.0, frequency, amplitude));
    }

    BrimwellAudioProcessor processor;
    juce::MidiBuffer midi;
};
} // namespace

// Parameters are checked by index, so inserting or reordering one in the layout fails this test.
// Each row pins the range, step, default and kind.
TEST (ParameterLayout, HasTheEighteenParametersInOrder)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float start, end, interval, defaultValue;
        int numChoices; // 0 for floats, 2 for bools
    };

    const Expected expected[] = {
        { "inputGain", "Input Gain", -12.0f, 12.0f, 0.01f, 0.0f, 0 },
        { "sidechainEnabled", "Sidechain", 0.0f, 1.0f, 1.0f, 0.0f, 2 },
        { "sidechainFilter", "SC Filter Freq", 20.0f, 20000.0f, 1.0f, 20.0f, 0 },
        { "drive", "Drive", 0.0f, 100.0f, 0.01f, 0.0f, 0 },
        { "overdrive", "Overdrive", 0.0f, 1.0f, 1.0f, 0.0f, 2 },
        { "satType", "Function", 0.0f, 3.0f, 1.0f, 0.0f, 4 },
        { "bias", "Bias", 0.0f, 100.0f, 0.01f, 28.0f, 0 },
        { "lpfSelector", "LPF", 0.0f, 2.0f, 1.0f, 0.0f, 3 },
        { "makeupGain", "Output Level", -12.0f, 12.0f, 0.01f, 0.0f, 0 },
        { "mix", "Dry/Wet Mix", 0.0f, 100.0f, 0.01f, 100.0f, 0 },
        { "tone", "Tone", 0.0f, 100.0f, 0.01f, 50.0f, 0 },
        { "color", "Color", 0.0f, 100.0f, 0.01f, 50.0f, 0 },
        { "stereoWidth", "Stereo Width", 0.0f, 200.0f, 0.01f, 100.0f, 0 },
        { "eqLow", "EQ Low", -15.0f, 15.0f, 0.1f, 0.0f, 0 },
        { "eqMid", "EQ Mid", -15.0f, 15.0f, 0.1f, 0.0f, 0 },
        { "eqHigh", "EQ High", -15.0f, 15.0f, 0.1f, 0.0f, 0 },
        { "bypass", "Bypass", 0.0f, 1.0f, 1.0f, 0.0f, 2 },
        { "oversampling", "Oversampling", 0.0f, 3.0f, 1.0f, 0.0f, 4 },
    };

    BrimwellAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 18);

    for (int i = 0; i < 18; ++i)
    {
        const auto& e = expected[i];
        // Every parameter must be ranged, because the rest of the loop dereferences it; a null
        // stops the test.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), e.id);
        EXPECT_EQ (parameter->getName (100), e.name);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.start) << e.id;
        EXPECT_FLOAT_EQ (range.end, e.end) << e.id;
        EXPECT_FLOAT_EQ (range.interval, e.interval) << e.id;
        // Reads the raw value of a freshly built processor, so this checks the default in plain
        // units, not normalised.
        EXPECT_FLOAT_EQ (*processor.parameters.getRawParameterValue (e.id), e.defaultValue) << e.id;
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());

        const bool isBool = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
        // A count of 2 marks a bool, a larger count marks a choice with that many entries, and
        // floats must be neither.
        EXPECT_EQ (isBool, e.numChoices == 2) << e.id;
        EXPECT_EQ (choice != nullptr ? choice->choices.size() : 0, e.numChoices > 2 ? e.numChoices : 0) << e.id;
    }

    // Indices 0 and 8 report themselves to the host as input and output gain, while the mix at 9
    // stays generic.
    EXPECT_EQ (params[0]->getCategory(), juce::AudioProcessorParameter::inputGain);
    EXPECT_EQ (params[8]->getCategory(), juce::AudioProcessorParameter::outputGain);
    EXPECT_EQ (params[9]->getCategory(), juce::AudioProcessorParameter::genericParameter);

    auto* satType = dynamic_cast<juce::AudioParameterChoice*> (params[5]);
    EXPECT_EQ (satType->choices, juce::StringArray ({ "T", "P1", "P2", "P3" }));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (params[7])->choices, juce::StringArray ({ "Off", "9 kHz", "6 kHz" }));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (params[17])->choices, juce::StringArray ({ "Off", "2x", "4x", "8x" }));
}

TEST (ParameterLayout, SkewsAndSnapsLikeTheControls)
{
    BrimwellAudioProcessor processor;
    auto* frequency = processor.parameters.getParameter ("sidechainFilter");
    // A linear range would put the midpoint at 10010 Hz; landing near 2002 Hz shows the range is
    // skewed toward low frequencies.
    EXPECT_NEAR (frequency->convertFrom0to1 (0.5f), 2002.0f, 1.0f);

    // 440.4 snaps to the 1 Hz interval and becomes exactly 440.
    setPlain (processor, "sidechainFilter", 440.4f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("sidechainFilter")->load(), 440.0f);

    // -1.46 snaps to the 0.1 dB step and becomes -1.5 within float error.
    setPlain (processor, "eqMid", -1.46f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("eqMid")->load(), -1.5f, 1.0e-5f);

    // Values past the end clamp to 100.
    setPlain (processor, "drive", 150.0f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("drive")->load(), 100.0f);

    EXPECT_EQ (frequency->getCurrentValueAsText(), "440 Hz");
    // The bias default of 28 shows as "0.28 mA".
    EXPECT_EQ (processor.parameters.getParameter ("bias")->getCurrentValueAsText(), "0.28 mA");
}

TEST (Processor, AnswersTheHostLikeAPlainEffect)
{
    BrimwellAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Caldrim");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Program changes and renames have no effect: there is one program, index 0, and every index
    // asked returns an empty name.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (5), "");
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // The meters read zero before any block is processed.
    for (auto* level : { &processor.inputLevelL, &processor.inputLevelR, &processor.outputLevelL, &processor.outputLevelR })
        EXPECT_EQ (level->load(), 0.0f);
}

TEST (Processor, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        Set input, output;
        bool accepted;
    };

    // Only equal mono or equal stereo on both sides is accepted. Disabled, mismatched or wider
    // sets are refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    BrimwellAudioProcessor processor;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " to " << c.output.getDescription();
    }
}

TEST (Processor, PreparesEveryStageForTheRate)
{
    BrimwellAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    EXPECT_EQ (processor.currentSampleRate, 48000.0);
    EXPECT_EQ (processor.toneStage.sampleRate, 48000.0);
    EXPECT_EQ (processor.lowPassBiquad.sampleRate, 48000.0);
    EXPECT_EQ (processor.threeBandEq.sampleRate, 48000.0);
    EXPECT_EQ (processor.presenceShelf.sampleRate, 48000.0);
    // At 48 kHz, R = 1 - 31.415928 / 48000 ≈ 0.99934548. The next check demands the exact float
    // result of that expression.
    EXPECT_FLOAT_EQ (processor.dcBlocker.R, 0.99934548f);
    EXPECT_EQ (processor.dcBlocker.R, 1.0f - 31.415928f / 48000.0f);
}

TEST (Processor, APreparationClearsEveryHistory)
{
    // Run a processor hard at 44.1 kHz with every stage on, then prepare it
    // at 48 kHz: it must render exactly as a fresh one does.
    const auto setUp = [] (BrimwellAudioProcessor& processor)
    {
        setPlain (processor, "sidechainFilter", 200.0f);
        setPlain (processor, "lpfSelector", 1.0f);
        setPlain (processor, "sidechainEnabled", 1.0f);
        setPlain (processor, "oversampling", 2.0f);
        setPlain (processor, "drive", 70.0f);
    };

    // Chain's constructor has already prepared at 48 kHz. The 44.1 kHz preparation comes after the
    // parameters are set, so the hard run happens at the other rate.
    Chain used;
    setUp (used.processor);
    used.processor.prepareToPlay (44100.0, 512);
    used.renderSine (3000.0, 0.9f);
    used.processor.prepareToPlay (48000.0, 512);

    // Spot-checks one low-pass slot and one DC-blocker slot; the final comparison covers every
    // other history.
    EXPECT_EQ (used.processor.lowPassBiquad.x1[0], 0.0f);
    EXPECT_EQ (used.processor.dcBlocker.y1[1], 0.0f);

    Chain fresh;
    setUp (fresh.processor);
    fresh.processor.prepareToPlay (48000.0, 512);

    // Both processors render with the same settings at 48 kHz, so any history carried over from
    // the 44.1 kHz run would make the samples differ.
    EXPECT_TRUE (sameSamples (used.renderSine (440.0), fresh.renderSine (440.0)));
}

TEST (BlockChain, ChangesASineAndStaysFinite)
{
    Chain chain;
    const auto input = testsignals::sine (2, 4800, 48000.0, 1000.0, 0.5f);
    const auto output = chain.render (input);

    // Default settings must change the signal, not pass it through.
    EXPECT_FALSE (sameSamples (input, output));

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (channel, i)));
}

TEST (BlockChain, BypassLeavesSamplesAndLevelsUntouched)
{
    Chain chain;
    chain.renderSine (1000.0, 0.25f);
    // These levels come from a normal render, so the later comparison shows the bypassed render
    // leaves the meters alone.
    const float levels[] = { chain.processor.inputLevelL, chain.processor.inputLevelR, chain.processor.outputLevelL, chain.processor.outputLevelR };

    setPlain (chain.processor, "bypass", 1.0f);
    const auto input = testsignals::sine (2, 1024, 48000.0, 200.0, 0.9f);
    // Bypassed output is the input bit for bit.
    EXPECT_TRUE (sameSamples (chain.render (input), input));

    const float after[] = { chain.processor.inputLevelL, chain.processor.inputLevelR, chain.processor.outputLevelL, chain.processor.outputLevelR };
    EXPECT_TRUE (std::equal (std::begin (levels), std::end (levels), std::begin (after)));

    // Exactly 0.5 is not "on".
    chain.processor.parameters.getRawParameterValue ("bypass")->store (0.5f);
    // The raw value is stored directly, skipping the bool parameter's snapping. The processor
    // therefore sees 0.5, and it must still process normally.
    EXPECT_FALSE (sameSamples (chain.render (input), input));
}

TEST (BlockChain, MeasuresLevelsAfterInputGainAndAfterTheMix)
{
    Chain chain;
    setPlain (chain.processor, "inputGain", -12.0f);
    setPlain (chain.processor, "makeupGain", 6.0f);

    auto input = testsignals::sine (2, 512, 48000.0, 1000.0, 0.5f);
    // Halves the right channel so the two meters must differ, with peaks of 0.5 and 0.25.
    input.applyGain (1, 0, 512, 0.5f);
    const auto output = chain.render (input);

    // -12 dB is a factor of 10^(-0.6) ≈ 0.251, so the left input meter should read about 0.126 and
    // the right about 0.063.
    const float attenuation = std::pow (10.0f, -0.6f);
    EXPECT_NEAR (chain.processor.inputLevelL, 0.5f * attenuation, 1.0e-6f);
    EXPECT_NEAR (chain.processor.inputLevelR, 0.25f * attenuation, 1.0e-6f);
    // The output meters must equal the peaks of the final output exactly. With a single 512-sample
    // block, the whole buffer is that block.
    EXPECT_EQ (chain.processor.outputLevelL, output.getMagnitude (0, 0, 512));
    EXPECT_EQ (chain.processor.outputLevelR, output.getMagnitude (1, 0, 512));
}

TEST (BlockChain, MonoLevelsMirrorTheOnlyChannel)
{
    Chain chain (1);
    chain.renderSine (1000.0, 0.4f, 512);

    // In mono, both right-hand meters take the value from channel 0.
    EXPECT_NEAR (chain.processor.inputLevelL, 0.4f, 1.0e-3f);
    EXPECT_EQ (chain.processor.inputLevelR, chain.processor.inputLevelL);
    EXPECT_GT (chain.processor.outputLevelL, 0.0f);
    EXPECT_EQ (chain.processor.outputLevelR, chain.processor.outputLevelL);
}

TEST (BlockChain, AnEmptyBlockZeroesTheLevels)
{
    Chain chain;
    chain.renderSine();
    ASSERT_GT (chain.processor.outputLevelL, 0.0f);

    // A buffer with channels but no samples must reset all four meters rather than keep the last
    // block's values.
    juce::AudioBuffer<float> empty (2, 0);
    chain.processor.processBlock (empty, chain.midi);

    for (auto* level : { &chain.processor.inputLevelL, &chain.processor.inputLevelR, &chain.processor.outputLevelL, &chain.processor.outputLevelR })
        EXPECT_EQ (level->load(), 0.0f);
}

TEST (BlockChain, HighPassRunsOnlyAboveThirtyHertz)
{
    const auto renderAt = [] (float frequency)
    {
        Chain chain;
        setPlain (chain.processor, "sidechainFilter", frequency);
        return chain.renderSine (40.0);
    };

    // Settings of 20 and 30 Hz give identical output, so the high-pass is skipped at or below 30
    // Hz. At 31 Hz it engages and changes the 40 Hz sine.
    const auto reference = renderAt (20.0f);
    EXPECT_TRUE (sameSamples (renderAt (30.0f), reference));
    EXPECT_FALSE (sameSamples (renderAt (31.0f), reference));
}

TEST (BlockChain, LowPassHistoryFreezesWhileOff)
{
    Chain chain;
    setPlain (chain.processor, "lpfSelector", 1.0f);
    chain.renderSine (1000.0, 0.5f, 512);
    // A copy, so later processing cannot change the snapshot; the reference taken below follows
    // the live filter instead.
    const auto frozen = chain.processor.lowPassBiquad;
    // Ensures the filter really ran, since an all-zero history would stay equal whether or not it
    // froze.
    ASSERT_NE (frozen.y1[0], 0.0f);

    setPlain (chain.processor, "lpfSelector", 0.0f);
    chain.renderSine (3000.0, 0.7f, 512);

    const auto& now = chain.processor.lowPassBiquad;
    EXPECT_FALSE (now.active);
    EXPECT_EQ (now.x1, frozen.x1);
    EXPECT_EQ (now.x2, frozen.x2);
    EXPECT_EQ (now.y1, frozen.y1);
    EXPECT_EQ (now.y2, frozen.y2);

    // "6 kHz" resumes from the frozen history with its own coefficients.
    setPlain (chain.processor, "lpfSelector", 2.0f);
    chain.renderSine (1000.0, 0.5f, 512);
    EXPECT_TRUE (now.active);
    EXPECT_NE (now.y1[0], frozen.y1[0]);
}

TEST (BlockChain, MixBlendsDryAndWetLinearly)
{
    // Each mix value gets a fresh chain warmed by 9600 samples, and only the second, settled
    // render is returned.
    const auto renderWithMix = [] (float mix)
    {
        Chain chain;
        setPlain (chain.processor, "mix", mix);
        setPlain (chain.processor, "drive", 40.0f);
        chain.renderSine (1000.0, 0.5f, 9600); // the mixer's ramp settles within 0.05 s
        return chain.renderSine (1000.0, 0.5f, 1024);
    };

    const auto dry = renderWithMix (0.0f);
    const auto wet = renderWithMix (100.0f);
    const auto half = renderWithMix (50.0f);
    const auto input = testsignals::sine (2, 1024, 48000.0, 1000.0, 0.5f);

    for (int i = 0; i < 1024; ++i)
    {
        // At mix 0 the output matches the input within 1e-6 even with drive on. At 50, channel 1
        // is the average of the dry and wet renders.
        ASSERT_NEAR (dry.getSample (0, i), input.getSample (0, i), 1.0e-6f);
        ASSERT_NEAR (half.getSample (1, i), 0.5f * (dry.getSample (1, i) + wet.getSample (1, i)), 1.0e-5f);
    }

    EXPECT_FALSE (sameSamples (wet, input));
}

TEST (BlockChain, EveryOversamplingFactorRunsAndDiffers)
{
    std::vector<juce::AudioBuffer<float>> renders;

    // Full drive and satType 3 on a loud 7 kHz sine make the shaping strong, and all four factors
    // must give pairwise different output. Only channel 0 is checked for finite samples.
    for (int choice = 0; choice < 4; ++choice)
    {
        Chain chain;
        setPlain (chain.processor, "oversampling", (float) choice);
        setPlain (chain.processor, "drive", 100.0f);
        setPlain (chain.processor, "satType", 3.0f);
        renders.push_back (chain.renderSine (7000.0, 0.8f));

        for (int i = 0; i < renders.back().getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (renders.back().getSample (0, i)));
    }

    for (size_t a = 0; a < renders.size(); ++a)
        for (size_t b = a + 1; b < renders.size(); ++b)
            EXPECT_FALSE (sameSamples (renders[a], renders[b])) << "choices " << a << " and " << b;
}

TEST (BlockChain, MonoRunsEveryStageOnItsChannel)
{
    for (int choice = 0; choice < 4; ++choice)
    {
        Chain chain (1);
        setPlain (chain.processor, "oversampling", (float) choice);
        setPlain (chain.processor, "sidechainEnabled", 1.0f);
        const auto output = chain.renderSine (1000.0, 0.5f, 2048);

        // A peak above 0.05 shows the single channel carries signal through each factor with the
        // side-chain on. widthAmount stays 1 because the width stage leaves mono alone.
        EXPECT_GT (output.getMagnitude (0, 0, 2048), 0.05f) << choice;
        EXPECT_EQ (chain.processor.widthAmount, 1.0f);
    }
}
