// A host that saves and restores the state on a thread of its own while the
// audio thread processes and the message thread works with presets. Under
// ThreadSanitizer any unsynchronised access fails the run.
#include "EditorTestSupport.h"
#include "PresetTestFixture.h"
#include "tests/support/StateBlobs.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
/** Lets the threads start their loops together. */
class StartLine
{
public:
    // The count must equal the number of threads that call arriveAndWait. With fewer arrivals the
    // count never reaches zero and the arrived threads spin forever. With more, it reaches zero
    // early and some threads start before the rest have arrived.
    explicit StartLine (int numThreads)
        : waiting (numThreads)
    {
    }

    void arriveAndWait()
    {
        // Each arrival takes one off the count. The spin below ends for everyone only when the
        // last arrival brings it to zero. The count is never reset, so a StartLine starts the
        // threads only once.
        --waiting;

        while (waiting.load() > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> waiting;
};

// Wraps the children in a Parameters element and passes the text to testsupport::envelope, giving
// the MemoryBlock form that the host thread hands to setStateInformation.
juce::MemoryBlock stateWith (const juce::String& children)
{
    return testsupport::envelope ("<Parameters>" + children + "</Parameters>");
}

// The id is inserted without escaping, so it must not contain a double quote. The value is
// formatted by juce::String's double constructor.
juce::String param (const char* id, double value)
{
    return "<PARAM id=\"" + juce::String (id) + "\" value=\"" + juce::String (value) + "\"/>";
}
} // namespace

using HostThreads = PresetTest;

TEST_F (HostThreads, SaveAndRestoreWhileAudioRunsAndPresetsLoadAndSave)
{
    constexpr int messageRounds = 150;
    constexpr int hostRounds = 300;
    constexpr int audioBlocks = 1500;
    constexpr int blockSize = 256;

    // Prepared before any thread starts, so processBlock never runs unprepared and its block size
    // matches the 256-sample buffers used below.
    processor.prepareToPlay (48000.0, blockSize);

    juce::MemoryBlock plain;
    // The processor's own state, saved before any restore, is the first of the four states the
    // host thread cycles through.
    processor.getStateInformation (plain);

    const std::vector<juce::MemoryBlock> states {
        plain,
        // An impostor that carries a parameter's ID, and unknown content.
        stateWith (param ("drive", 20.0) + "<FOO id=\"drive\" value=\"5\"/><Notes text=\"keep\"><a><b/></a></Notes>"
                   + param ("futureKnob", 3.0)),
        stateWith (param ("drive", 80.0) + param ("mix", 40.0) + param ("oversampling", 2.0) + param ("satType", 3.0)),
        stateWith (param ("drive", 35.0) + param ("tone", 70.0) + param ("stereoWidth", 150.0) + param ("bypass", 0.0)),
    };

    // Three arrivals: the host thread, the audio thread and this message thread.
    StartLine startLine (3);
    // Written only by the audio thread and read only after both joins.
    std::atomic<bool> audioStayedFinite { true };

    std::thread host ([&]
                      {
                          startLine.arriveAndWait();
                          juce::MemoryBlock saved;

                          for (int round = 0; round < hostRounds; ++round)
                          {
                              // round % 4 cycles the states: round 0 restores plain, round 5
                              // restores the second, and so on. Each restore is followed at once
                              // by a save, so both race with processBlock and with the preset
                              // manager.
                              const auto& state = states[(size_t) round % states.size()];
                              processor.setStateInformation (state.getData(), (int) state.getSize());
                              processor.getStateInformation (saved);
                          } });

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, blockSize);
                           juce::MidiBuffer midi;
                           // A fixed seed makes the noise the same on every run, so a non-finite
                           // sample reproduces.
                           juce::Random random (1);
                           startLine.arriveAndWait();

                           for (int block = 0; block < audioBlocks; ++block)
                           {
                               for (int channel = 0; channel < 2; ++channel)
                                   for (int i = 0; i < blockSize; ++i)
                                       buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

                               processor.processBlock (buffer, midi);

                               // Any NaN or infinite sample in any block clears the flag, and
                               // nothing sets it back to true.
                               for (int channel = 0; channel < 2; ++channel)
                                   for (int i = 0; i < blockSize; ++i)
                                       if (! std::isfinite (buffer.getSample (channel, i)))
                                           audioStayedFinite = false;
                           } });

    startLine.arriveAndWait();

    for (int round = 0; round < messageRounds; ++round)
    {
        // A new manager each round, built over the same parameter tree that the other two threads
        // use.
        PresetManager manager (processor.parameters);
        // round % 46 walks the indices 0 to 45 and wraps at round 46.
        manager.loadPreset (round % 46);
        EXPECT_TRUE (manager.savePreset ("Round").wasSaved());
        // Reloads whichever index the manager reports as current after the save.
        manager.loadPreset (manager.currentIndex);

        // Runs what waits on the message thread, the parameter tree's own timer among it.
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    // Both threads are joined before the flag and the final state are read, so those reads do not
    // race.
    host.join();
    audio.join();

    EXPECT_TRUE (audioStayedFinite);

    // Whatever the threads left, a saved state restores every value.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // A fresh processor shares no history with the one tested, so the comparison with the
    // fixture's allValues() checks only what the saved blob carries.
    BrimwellAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (testsupport::allPlainValues (restored), allValues());
}
