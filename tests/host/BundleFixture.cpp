/*
 * Support shared by the bundle tests. A global gtest environment gives each test program a
 * temporary HOME, and BundleTest::loadPlugin loads the bundle at 48 kHz with 512-sample blocks.
 * Free functions find the bundle and screenshot folder, make sine buffers, and compare buffers or
 * check that they are finite. ScratchFolder creates a fresh folder under that home and deletes it
 * when destroyed.
 */
#include "BundleFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
/** Every test program runs with HOME in a folder of its own, so a plug-in
    that keeps files in ~/Documents or ~/.config never touches the real ones.
*/
class TemporaryHome : public testing::Environment
{
public:
    void SetUp() override
    {
#if ! JUCE_WINDOWS
        // mkdtemp, so test programs that ctest runs side by side never share a home.
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("caldrim-bundle-tests-XXXXXX").getFullPathName().toStdString();
        // mkdtemp rewrites the trailing XXXXXX in the string's own buffer, so pattern then holds
        // the created path used for both home and HOME.
        ASSERT_NE (mkdtemp (pattern.data()), nullptr);
        home = juce::File (pattern);
        setenv ("HOME", pattern.c_str(), 1);
#endif
    }

    void TearDown() override
    {
        // On Windows home stays default-constructed, so nothing is deleted.
        if (home != juce::File())
            home.deleteRecursively();
    }

private:
    juce::File home;
};

// Registered during static initialisation so the environment exists before any test runs; gtest
// owns the object.
testing::Environment* const temporaryHome = testing::AddGlobalTestEnvironment (new TemporaryHome());
} // namespace

std::unique_ptr<juce::AudioPluginInstance> BundleTest::loadPlugin()
{
    juce::String error;
    auto plugin = host.load (bundlePath(), 48000.0, 512, error);

    // On failure the test is marked failed but the null is returned, so callers still need their
    // own ASSERT.
    if (plugin == nullptr)
        ADD_FAILURE() << "cannot load " << bundlePath() << ": " << error;

    return plugin;
}

juce::String bundlePath()
{
    return juce::File (CALDRIM_BUNDLE_PATH).getFullPathName();
}

juce::File screenshotFolder()
{
    const auto buildFolder = juce::SystemStats::getEnvironmentVariable ("CALDRIM_BUILD_DIR", {});
    // An unset or empty CALDRIM_BUILD_DIR falls back to the system temp folder.
    const auto base = buildFolder.isNotEmpty() ? juce::File (buildFolder) : juce::File::getSpecialLocation (juce::File::tempDirectory);
    return base.getChildFile ("screenshots");
}

juce::AudioBuffer<float> makeSine (int channels, double sampleRate, double frequency, float levelDb, int samples)
{
    juce::AudioBuffer<float> audio (channels, samples);
    const auto amplitude = juce::Decibels::decibelsToGain (levelDb);

    for (int i = 0; i < samples; ++i)
    {
        // The phase is computed in double and the same sample goes to every channel; -6 dB gives
        // an amplitude of about 0.501.
        const auto value = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);

        for (int channel = 0; channel < channels; ++channel)
            audio.setSample (channel, i, value);
    }

    return audio;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;

    // Walks a's shape, so b needs at least as many channels and samples.
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}

bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
                return false;

    return true;
}

ScratchFolder::ScratchFolder()
    : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("scratch", {}, false))
{
    folder.createDirectory();
}

ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}
