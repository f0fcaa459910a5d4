// Time to read and restore hostile states against their size, for the
// framework's XML reader (the old path) and for ours. Linear growth shows as a
// steady bytes_per_second across sizes.
#include "engine/BrimwellAudioProcessor.h"
#include "engine/XmlReader.h"
#include "tests/support/StateBlobs.h"

#include <benchmark/benchmark.h>

namespace
{
/** A root attribute made of &amp; entities, about this many bytes long. */
juce::String ampersands (int bytes)
{
    return R"(<Parameters note=")" + juce::String::repeatedString ("&amp;", bytes / 5) + R"("/>)";
}

/** A chain of elements this many levels deep. */
juce::String nesting (int depth)
{
    return "<Parameters>" + juce::String::repeatedString ("<a>", depth - 1) + juce::String::repeatedString ("</a>", depth - 1) + "</Parameters>";
}

/** This many entries of unknown parameters under the root. */
juce::String entries (int count)
{
    juce::String text ("<Parameters>");

    for (int i = 0; i < count; ++i)
        text << R"(<PARAM id="unknown)" << i << R"(" value="1.0"/>)";

    return text + "</Parameters>";
}

template <juce::String (*makeText) (int)>
void frameworkReader (benchmark::State& state)
{
    const auto text = makeText ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (juce::parseXML (text));

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

template <juce::String (*makeText) (int)>
void ourReader (benchmark::State& state)
{
    const auto text = makeText ((int) state.range (0));
    bool refused = false;

    for (auto _ : state)
    {
        const auto xml = readXmlDocument (text.toRawUTF8(), text.getNumBytesAsUTF8());
        refused = xml == nullptr;
        benchmark::DoNotOptimize (xml.get());
    }

    state.SetLabel (refused ? "refused" : "read");
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

/** What setStateInformation did with the framework's reader: parse, build the
    tree and install it.
*/
template <juce::String (*makeText) (int)>
void frameworkRestore (benchmark::State& state)
{
    const auto blob = testsupport::envelope (makeText ((int) state.range (0)));
    BrimwellAudioProcessor processor;

    for (auto _ : state)
        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
            processor.parameters.replaceState (juce::ValueTree::fromXml (*xml));

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) blob.getSize());
}

/** The whole of setStateInformation, with our reader. */
template <juce::String (*makeText) (int)>
void restore (benchmark::State& state)
{
    const auto blob = testsupport::envelope (makeText ((int) state.range (0)));
    BrimwellAudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) blob.getSize());
}
} // namespace

// The framework's reader is quadratic in both, so it stops at sizes it still
// finishes in seconds.
BENCHMARK_TEMPLATE (frameworkReader, ampersands)->RangeMultiplier (2)->Range (32 << 10, 256 << 10)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (frameworkRestore, ampersands)->RangeMultiplier (2)->Range (32 << 10, 256 << 10)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (ourReader, ampersands)->RangeMultiplier (2)->Range (32 << 10, 4 << 20)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (restore, ampersands)->RangeMultiplier (2)->Range (32 << 10, 4 << 20)->Unit (benchmark::kMillisecond);

BENCHMARK_TEMPLATE (frameworkReader, nesting)->RangeMultiplier (4)->Range (64, 16384)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (frameworkRestore, nesting)->RangeMultiplier (4)->Range (64, 16384)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (ourReader, nesting)->RangeMultiplier (4)->Range (64, 16384)->Arg (maxXmlDepth)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (restore, nesting)->RangeMultiplier (4)->Range (64, 16384)->Arg (maxXmlDepth)->Unit (benchmark::kMillisecond);

BENCHMARK_TEMPLATE (frameworkReader, entries)->RangeMultiplier (2)->Range (400, 3200)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (frameworkRestore, entries)->RangeMultiplier (2)->Range (400, 3200)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (ourReader, entries)->RangeMultiplier (2)->Range (400, 3200)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (restore, entries)->RangeMultiplier (2)->Range (400, 3200)->Unit (benchmark::kMillisecond);
