#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace testsupport
{
inline bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** Writes a PNG for a person to look at into a folder of the build folder
    (CALDRIM_BUILD_DIR, or the working folder when it is not set).
*/
inline void writeReviewPng (const juce::Image& image, const juce::String& folderName, const juce::String& fileName)
{
    const auto buildDir = juce::SystemStats::getEnvironmentVariable ("CALDRIM_BUILD_DIR", {});
    const auto base = buildDir.isNotEmpty() ? juce::File (buildDir) : juce::File::getCurrentWorkingDirectory();
    const auto folder = base.getChildFile (folderName);
    ASSERT_TRUE (folder.createDirectory().wasOk());

    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace testsupport
