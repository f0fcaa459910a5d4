// Speed of the block chain and of the saturation stage alone, as nanoseconds
// per sample and as a real-time factor (seconds of audio per second of CPU).
#include "engine/BrimwellAudioProcessor.h"
#include "engine/Saturation.h"

#include <benchmark/benchmark.h>

namespace
{
// The block length matches what the processor is prepared with, and the rate also turns frames
// into seconds of audio in reportPerSample.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Both tables are indexed by a benchmark argument from 0 to 3, so each must keep at least as many
// entries as the ranges registered at the end of the file.
const char* const curveNames[] = { "T", "P1", "P2", "P3" };
const char* const oversamplingNames[] = { "1x", "2x", "4x", "8x" };

// The generator is seeded with a fixed value, so every call returns the same block: nextFloat
// gives [0, 1), and times 1.6 minus 0.8 gives samples in [-0.8, 0.8) on each channel.
juce::AudioBuffer<float> noiseBlock (int numChannels)
{
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, random.nextFloat() * 1.6f - 0.8f);

    return buffer;
}

// kIsRate divides a count by the measured time, and kInvert turns that into time per channel
// sample. The second counter is seconds of audio per second: for example, 1000 iterations of 512
// frames at 48 kHz are 10.67 s of audio, and over 0.1 s measured that gives about 107.
void reportPerSample (benchmark::State& state, int channelSamplesPerIteration, int framesPerIteration)
{
    const auto iterations = (double) state.iterations();
    state.counters["ns/sample"] = benchmark::Counter (iterations * channelSamplesPerIteration, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter (iterations * framesPerIteration / sampleRate, benchmark::Counter::kIsRate);
}

void processBlock (benchmark::State& state)
{
    const auto curve = (int) state.range (0);
    const auto oversampling = (int) state.range (1);

    BrimwellAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    // Each value is given in the parameter's own units and mapped into 0..1 before it is set, so a
    // choice index such as 2 lands on the third choice. Drive is fixed, so runs differ only by
    // curve and oversampling.
    for (const auto& [id, value] : { std::pair<const char*, float> { "satType", (float) curve },
                                     { "oversampling", (float) oversampling },
                                     { "drive", 60.0f } })
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    const auto source = noiseBlock (2);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Processing overwrites the buffer in place, so it is refilled from the same noise on
        // every iteration to keep the input identical; the copy is timed as well.
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetLabel ((juce::String (curveNames[curve]) + " " + oversamplingNames[oversampling]).toStdString());
    // Two channels of blockSize samples count as channel samples for ns/sample, while real time
    // counts each frame once.
    reportPerSample (state, 2 * blockSize, blockSize);
}

void saturationStage (benchmark::State& state)
{
    const auto curve = (int) state.range (0);
    const auto source = noiseBlock (2);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        applySaturation (buffer, curve, 60.0f, 0.28f, false);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetLabel (curveNames[curve]);
    reportPerSample (state, 2 * blockSize, blockSize);
}
} // namespace

// ArgsProduct registers all 16 pairs of curve and oversampling.
BENCHMARK (processBlock)->ArgsProduct ({ { 0, 1, 2, 3 }, { 0, 1, 2, 3 } });
BENCHMARK (saturationStage)->DenseRange (0, 3);

int main (int argc, char** argv)
{
    // Keeps JUCE initialised for the whole run, before any benchmark builds a processor.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // Initialize reads the benchmark's own command-line flags before any run starts.
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
