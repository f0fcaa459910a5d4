#include "engine/BrimwellAudioProcessor.h"
#include "tests/engine/Signals.h"
#include "tests/support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <malloc.h>

// Every heap allocation of the program, operator new included, goes through
// these replacements of the C allocation functions, which count the calls made
// on a thread while it has counting switched on.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
}

using testsupport::setPlain;

namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;

void noteAllocation()
{
    if (counting)
        ++allocations;
}

/** Counts the allocations made on this thread while it lives. */
struct AllocationCounter
{
    AllocationCounter()
    {
        allocations = 0;
        counting = true;
    }

    ~AllocationCounter() { counting = false; }

    long count() const { return allocations; }
};
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        *result = memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }
}

namespace
{
std::unique_ptr<BrimwellAudioProcessor> preparedProcessor (const juce::AudioChannelSet& channels)
{
    auto processor = std::make_unique<BrimwellAudioProcessor>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);
    processor->setBusesLayout (layout);
    processor->prepareToPlay (48000.0, 512);
    return processor;
}
} // namespace

TEST (AllocationCounter, SeesHeapAllocations)
{
    AllocationCounter counter;
    auto* number = new int (7);
    juce::HeapBlock<float> block (64);
    delete number;
    EXPECT_EQ (counter.count(), 2);
}

TEST (RealTimeSafety, ProcessBlockAllocatesNothingInAnySetting)
{
    for (const auto& channels : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        auto processor = preparedProcessor (channels);
        auto buffer = testsignals::sine (channels.size(), 512, 48000.0, 1000.0, 0.7f);
        juce::MidiBuffer midi;

        for (int curve = 0; curve < 4; ++curve)
            for (int oversampling = 0; oversampling < 4; ++oversampling)
                for (int lowPass = 0; lowPass < 3; ++lowPass)
                    for (float presence : { 0.0f, 1.0f })
                        for (float highPass : { 20.0f, 1000.0f })
                        {
                            setPlain (*processor, "satType", (float) curve);
                            setPlain (*processor, "oversampling", (float) oversampling);
                            setPlain (*processor, "lpfSelector", (float) lowPass);
                            setPlain (*processor, "sidechainEnabled", presence);
                            setPlain (*processor, "sidechainFilter", highPass);
                            setPlain (*processor, "mix", curve == 1 ? 50.0f : 100.0f);

                            AllocationCounter counter;

                            for (int block = 0; block < 3; ++block)
                                processor->processBlock (buffer, midi);

                            ASSERT_EQ (counter.count(), 0)
                                << channels.getDescription() << " curve " << curve << " oversampling " << oversampling
                                << " low-pass " << lowPass << " presence " << presence << " high-pass " << highPass;
                        }

        setPlain (*processor, "bypass", 1.0f);
        AllocationCounter counter;
        processor->processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << "bypassed";
    }
}
