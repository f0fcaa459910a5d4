#pragma once

#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

#include <memory>

/** The built Caldrim.vst3, loaded through the hosting library as a DAW would. */
class BundleTest : public testing::Test
{
protected:
    /** A fresh instance of the bundle's plug-in; null, with a test failure, if it does not load. */
    std::unique_ptr<juce::AudioPluginInstance> loadPlugin();

    hosting::PluginHost host;
};

juce::String bundlePath();

/** The folder that tests write their pictures to: $CALDRIM_BUILD_DIR/screenshots. */
juce::File screenshotFolder();

/** A sine of the given level in dBFS on every channel. */
juce::AudioBuffer<float> makeSine (int channels, double sampleRate, double frequency, float levelDb, int samples);

/** The largest absolute difference between two buffers of the same shape. */
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

bool allFinite (const juce::AudioBuffer<float>& audio);

/** A folder of its own under the test program's temporary home, removed with the object. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
};
