#pragma once

#include "editor/BrimwellAudioProcessorEditor.h"
#include "engine/BrimwellAudioProcessor.h"
#include "tests/support/Images.h"
#include "tests/support/ParameterAccess.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <map>

namespace juce
{
// The Linux message loop's own step; JUCE declares it only inside its sources.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace editortest
{
/** Runs the message loop until the condition holds; false if it never does
    within a generous bound.
*/
inline bool runUntil (const std::function<bool()>& done, int maxMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;

    for (;;)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }

        if (done())
            return true;

        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (1);
    }
}

/** Runs the message loop for a while, so that pending asynchronous work lands. */
inline void runFor (int milliseconds)
{
    runUntil ([]
              { return false; },
              milliseconds);
}

/** JUCE leaves X errors to the host application when it is not itself the
    application, and Xlib's own handler ends the process. A bare X server has
    no window manager atoms, so the first window would end the test program;
    like a host, the tests ignore X errors.
*/
inline void ignoreXErrorsLikeAHost()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    static const bool installed = []
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);

        if (x11 == nullptr)
            return false;

        auto setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler"));

        if (setHandler == nullptr)
            return false;

        setHandler ([] (void*, void*)
                    { return 0; });
        return true;
    }();

    juce::ignoreUnused (installed);
}

/** A press and release of the left button at a point of a window, delivered
    through its peer as the windowing system would.
*/
inline void clickAt (juce::Component& window, juce::Point<int> position)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    static juce::int64 time = juce::Time::currentTimeMillis();
    const auto where = position.toFloat();
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;

    peer->handleMouseEvent (mouse, where, juce::ModifierKeys(), 0.0f, 0.0f, time += 200);
    peer->handleMouseEvent (mouse, where, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, time += 10);
    peer->handleMouseEvent (mouse, where, juce::ModifierKeys(), 0.0f, 0.0f, time += 10);
}

inline void clickOn (juce::Component& window, juce::Component& target)
{
    clickAt (window, window.getLocalArea (&target, target.getLocalBounds()).getCentre());
}

/** The topmost modal component, if any, as the given type. */
template <typename ComponentType>
ComponentType* currentModal()
{
    return dynamic_cast<ComponentType*> (juce::Component::getCurrentlyModalComponent());
}

template <typename ComponentType>
ComponentType* findChild (juce::Component& root, const std::function<bool (ComponentType&)>& matches = {})
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            if (! matches || matches (*typed))
                return typed;

        if (auto* found = findChild<ComponentType> (*child, matches))
            return found;
    }

    return nullptr;
}

inline juce::TextButton* findButton (juce::Component& root, const juce::String& text)
{
    return findChild<juce::TextButton> (root, [&text] (juce::TextButton& b)
                                        { return b.getButtonText() == text; });
}

inline void writePng (const juce::Image& image, const juce::String& name)
{
    testsupport::writeReviewPng (image, "screenshots", name);
}

/** Counts every parameter change and gesture that reaches the host side. */
struct HostListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    int changes = 0;
    int gestures = 0;
};
} // namespace editortest

/** HOME pointed at a fresh folder, so that Documents and ~/.config are
    throwaway, a real processor, and the editor opened the way a host opens
    it: created by the processor and put in a window of its own.
*/
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editortest::ignoreXErrorsLikeAHost();
        home = std::make_unique<testsupport::TemporaryHome>();
    }

    void TearDown() override
    {
        // A dialog that a failed test left open would swallow the next test's clicks.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        closeEditor();
        editortest::runFor (20);
        home.reset();
    }

    juce::File markerFile() const
    {
        return home->folder.getChildFile (".config/Tolvaris Studio/Caldrim.seen");
    }

    juce::File presetFolder() const
    {
        return home->presetFolder();
    }

    /** Records the first visit, so that the editor opens without the about overlay. */
    void markAboutAsSeen()
    {
        ASSERT_TRUE (markerFile().create().wasOk());
    }

    BrimwellAudioProcessorEditor& openEditor (bool onDesktop = true)
    {
        closeEditor();
        editor.reset (dynamic_cast<BrimwellAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        EXPECT_NE (editor, nullptr);

        if (onDesktop)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        // Lets the scale combo's pending notification arrive, as it would in a host.
        editortest::runFor (20);
        return *editor;
    }

    void closeEditor()
    {
        if (editor != nullptr)
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    float valueOf (const juce::String& id) { return testsupport::plainValue (processor, id); }
    void setValue (const juce::String& id, float plainValue) { testsupport::setPlain (processor, id, plainValue); }
    std::map<juce::String, float> allValues() { return testsupport::allPlainValues (processor); }

    std::unique_ptr<testsupport::TemporaryHome> home;
    BrimwellAudioProcessor processor;
    std::unique_ptr<BrimwellAudioProcessorEditor> editor;
};

/** The editor as it opens on any visit after the first: without the about overlay. */
class SeenEditorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        markAboutAsSeen();
    }
};

/** A stand-in for the desktop's opener, first on PATH: JUCE hands folders and
    links to "xdg-open" through the shell, and the stand-in writes what it was
    given to a file.
*/
class StandInOpener
{
public:
    explicit StandInOpener (const juce::File& folder)
        : bin (folder.getChildFile ("bin"))
        , record (folder.getChildFile ("opened.txt"))
    {
        bin.createDirectory();
        const auto script = bin.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > \"" + record.getFullPathName() + ".part\"\nmv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                false,
                                false,
                                "\n");
        script.setExecutePermission (true);

        if (const char* path = std::getenv ("PATH"))
            previousPath = path;

        ::setenv ("PATH", (bin.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    }

    ~StandInOpener()
    {
        ::setenv ("PATH", previousPath.toRawUTF8(), 1);
    }

    /** What the opener was given, once it has run; empty if it never does.
        The record is consumed, so the next call waits for the next opening.
    */
    juce::String waitForOpened()
    {
        editortest::runUntil ([this]
                              { return record.existsAsFile(); });
        const auto opened = record.loadFileAsString();
        record.deleteFile();
        return opened;
    }

private:
    juce::File bin, record;
    juce::String previousPath;
};
