#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace testsupport
{
/** Points HOME at a fresh folder while it lives, so that Documents and
    ~/.config are throwaway and the real profile is never touched.
*/
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* home = std::getenv ("HOME"))
            previousHome = home;

        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        folder.deleteRecursively();
    }

    juce::File presetFolder() const
    {
        return folder.getChildFile ("Documents/Tolvaris/Brimwell/Presets");
    }

    const juce::File folder = juce::File::createTempFile ("home");

private:
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace testsupport
