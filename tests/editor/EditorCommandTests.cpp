/*
 * Drives the editor's commands through real clicks and modal dialogs: the preset arrows and combo,
 * the scale choice, and save, delete, load and folder. HostListener counts the parameter changes
 * that reach the host between listen() and the checks. Most checks compare that count with the
 * number of parameters a preset names, so every load must send each change exactly once. Dialog
 * answers go through press and answer, which find the dialog in front and wait for the framework
 * to finish with it. The EditorLifetime tests close the editor before answering a dialog and
 * expect no file, value or host change to follow.
 */
#include "EditorTestSupport.h"

#include "editor/PresetManager.h"

using editortest::clickOn;
using editortest::currentModal;
using editortest::findButton;
using editortest::runUntil;

namespace
{
/** How many parameters a preset names, which is how many changes one load of it sends. */
int namedParameterCount (const Preset& preset, const juce::AudioProcessorValueTreeState& parameters)
{
    // Keys in preset.state that name no parameter are skipped, so the result equals the number of
    // changes that loading the preset sends.
    int count = 0;

    for (int i = 0; i < preset.state.getNumProperties(); ++i)
        if (parameters.getParameter (preset.state.getPropertyName (i).toString()) != nullptr)
            ++count;

    return count;
}

juce::Rectangle<int> sizeOf (const juce::Component& c)
{
    return c.getLocalBounds();
}

/** Every file and folder below a folder, by relative path, folders ending in a slash. */
juce::StringArray everythingUnder (const juce::File& folder)
{
    juce::StringArray paths;

    // A trailing slash marks folders, so a file and a folder with the same relative path still
    // compare as different.
    for (const auto& item : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        paths.add (item.getRelativePathFrom (folder) + (item.isDirectory() ? "/" : ""));

    // Sorting makes two snapshots of an unchanged folder compare equal, whatever order the
    // directory listing came back in.
    paths.sort (false);
    return paths;
}
} // namespace

class EditorCommandTest : public SeenEditorFixture
{
protected:
    void TearDown() override
    {
        // host belongs to this fixture, so it is detached before the base teardown runs and never
        // stays registered with the processor.
        processor.removeListener (&host);
        SeenEditorFixture::TearDown();
    }

    /** Starts counting what reaches the host from here on. */
    void listen()
    {
        // Removing first means listen can be called several times in one test without a second
        // registration. The counts are reset while nothing is attached.
        processor.removeListener (&host);
        host.changes = 0;
        host.gestures = 0;
        processor.addListener (&host);
    }

    void writePresetFile (const juce::File& file, const std::map<juce::String, float>& values)
    {
        // Each parameter id becomes an attribute of a BrimwellPreset element, which is the file
        // form these tests expect the preset manager to read.
        juce::XmlElement preset ("BrimwellPreset");

        for (const auto& [id, value] : values)
            preset.setAttribute (id, value);

        // Creating the parent lets presets be written under folders that do not exist yet, such as
        // Downloads.
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (preset.writeTo (file));
    }

    /** Clicks a button of the dialog in front. */
    void press (const juce::String& buttonText)
    {
        // An ASSERT in this helper only returns from the helper; the calling test then fails on a
        // later check.
        auto* dialog = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (dialog, nullptr);
        auto* button = findButton (*dialog, buttonText);
        ASSERT_NE (button, nullptr) << buttonText;

        // Some dialogs enable their buttons only once a typed entry has been checked.
        ASSERT_TRUE (runUntil ([button]
                               { return button->isEnabled(); }))
            << buttonText;
        clickOn (*dialog, *button);
    }

    /** Clicks a button of the dialog in front and waits until it has gone and its answer is handled. */
    void answer (const juce::String& buttonText)
    {
        // After the dialog is gone, runFor lets the message loop carry out the handling its answer
        // queued.
        press (buttonText);
        ASSERT_TRUE (runUntil ([]
                               { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        editortest::runFor (50);
    }

    juce::AlertWindow* openSaveDialog (BrimwellAudioProcessorEditor& e)
    {
        clickOn (e, e.saveButton);
        auto* dialog = currentModal<juce::AlertWindow>();
        EXPECT_NE (dialog, nullptr);
        return dialog;
    }

    /** Saves under a name and returns the alert that then takes the dialog's place, if any. */
    juce::AlertWindow* saveExpectingAlert (BrimwellAudioProcessorEditor& e, const juce::String& name)
    {
        // SafePointer becomes null once the framework deletes the dialog, and that is what the
        // wait below watches for.
        const juce::Component::SafePointer<juce::AlertWindow> dialog (openSaveDialog (e));

        if (dialog == nullptr)
            return nullptr;

        dialog->getTextEditor ("name")->setText (name);
        press ("Save");

        // The framework deletes the dialog once its answer has been handled.
        EXPECT_TRUE (runUntil ([&dialog]
                               { return dialog == nullptr; }));
        // When the save succeeded no alert follows, and the result is nullptr.
        return currentModal<juce::AlertWindow>();
    }

    juce::FileBrowserComponent* openLoadChooser (BrimwellAudioProcessorEditor& e)
    {
        // With zenity or kdialog installed JUCE would start that program instead.
        if (juce::FileChooser::isPlatformDialogAvailable())
        {
            ADD_FAILURE() << "zenity or kdialog is installed; these tests drive JUCE's own file browser";
            return nullptr;
        }

        clickOn (e, e.loadButton);
        auto* dialog = currentModal<juce::FileChooserDialogBox>();
        EXPECT_NE (dialog, nullptr);
        // The returned browser is the one inside the chooser dialog, so tests can type a path into
        // it and still press the dialog's own buttons.
        return dialog != nullptr ? editortest::findChild<juce::FileBrowserComponent> (*dialog) : nullptr;
    }

    editortest::HostListener host;
};

TEST_F (EditorCommandTest, ArrowsWrapAroundTheListAndLoadOnce)
{
    auto& e = openEditor();
    // With the first preset selected, Previous wraps to the last index and Next from the last
    // wraps back to 0. Combo ids are index + 1.
    const auto last = e.presetManager->presets.size() - 1;

    struct Step
    {
        juce::Button* button;
        int expectedIndex;
    };

    const Step steps[] = { { &e.prevPresetButton, last }, { &e.nextPresetButton, 0 }, { &e.nextPresetButton, 1 }, { &e.prevPresetButton, 0 } };

    for (const auto& step : steps)
    {
        listen();
        clickOn (e, *step.button);
        editortest::runFor (50);

        EXPECT_EQ (e.presetManager->currentIndex, step.expectedIndex);
        EXPECT_EQ (e.presetCombo.getSelectedId(), step.expectedIndex + 1);
        // The change count equals the parameters that preset names, so each click loads the preset
        // exactly once.
        EXPECT_EQ (host.changes, namedParameterCount (e.presetManager->presets[step.expectedIndex], processor.parameters)) << step.expectedIndex;
    }
}

TEST_F (EditorCommandTest, ChoosingAComboItemLoadsExactlyThatPreset)
{
    auto& e = openEditor();
    const auto& chosen = e.presetManager->presets.getReference (20);
    const auto drive = (float) chosen.state.getProperty ("drive");
    // drive must differ before the choice, or the check that it changed would pass without a load.
    ASSERT_NE (drive, valueOf ("drive"));

    listen();
    // Combo id 21 is preset index 20.
    e.presetCombo.setSelectedId (21);
    ASSERT_TRUE (runUntil ([&]
                           { return e.presetManager->currentIndex == 20; }));
    editortest::runFor (50);

    EXPECT_EQ (host.changes, namedParameterCount (chosen, processor.parameters));
    EXPECT_NEAR (valueOf ("drive"), drive, 1.0e-3f);
    EXPECT_EQ (e.presetCombo.getText(), chosen.name);
}

TEST_F (EditorCommandTest, ScaleChoicesGiveTheFourSizes)
{
    auto& e = openEditor();

    const juce::Rectangle<int> sizes[] = { { 1040, 320 }, { 1300, 400 }, { 1625, 500 }, { 1950, 600 } };

    // The sizes are 1300 by 400 scaled by 0.8, 1, 1.25 and 1.5. The order 3, 0, 2, 1 changes the
    // size at every step.
    for (int index : { 3, 0, 2, 1 })
    {
        e.scaleCombo.setSelectedItemIndex (index);
        ASSERT_TRUE (runUntil ([&]
                               { return sizeOf (e) == sizes[index]; }))
            << e.scaleCombo.getText();
    }
}

TEST_F (EditorCommandTest, SaveStoresTheTrimmedNameAndLoadsItOnce)
{
    struct Case
    {
        juce::String typed;
        juce::String fileName;
        juce::String shown;
    };

    // "~" would make the framework read the name as a path of its own; ".xml"
    // stands beside a file ".xml", whose entry has the same name.
    const Case cases[] = {
        { "  Warm Bus  ", "Warm Bus.xml", "Warm Bus" },
        { "~Bass", "~Bass.xml", "~Bass" },
        { ".xml", ".xml.xml", ".xml" },
    };

    // Where a name that left the folder would land.
    const auto workingFolder = home->folder.getChildFile ("working");
    workingFolder.createDirectory();
    const auto previousWorkingFolder = juce::File::getCurrentWorkingDirectory();
    workingFolder.setAsCurrentWorkingDirectory();

    for (const auto& c : cases)
    {
        // Each case starts from a preset folder holding only a file named .xml, so a typed name of
        // .xml must not be mistaken for that file.
        presetFolder().deleteRecursively();
        writePresetFile (presetFolder().getChildFile (".xml"), { { "drive", 11.0f } });
        auto& e = openEditor();
        setValue ("drive", 42.0f);

        auto* dialog = openSaveDialog (e);
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Save Preset");
        // The dialog suggests My Preset until something else is typed.
        EXPECT_EQ (dialog->getTextEditorContents ("name"), "My Preset");

        dialog->getTextEditor ("name")->setText (c.typed);
        listen();
        answer ("Save");

        const auto& current = e.presetManager->presets.getReference (e.presetManager->currentIndex);
        EXPECT_EQ (current.file.getParentDirectory(), presetFolder()) << c.typed;
        EXPECT_EQ (current.file.getFileName(), c.fileName) << c.typed;
        EXPECT_TRUE (current.file.existsAsFile()) << c.typed;
        EXPECT_EQ (current.name, c.shown) << c.typed;
        EXPECT_EQ (e.presetCombo.getText(), c.shown) << c.typed;
        // Nothing may land in the working folder, which is where a name that escaped the preset
        // folder would be written.
        EXPECT_EQ (workingFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.typed;

        // The refill's one change reloads the saved preset, which names all 18 parameters.
        EXPECT_EQ (host.changes, 18) << c.typed;
        EXPECT_NEAR (valueOf ("drive"), 42.0f, 1.0e-3f) << c.typed;
        closeEditor();
    }

    previousWorkingFolder.setAsCurrentWorkingDirectory();
}

TEST_F (EditorCommandTest, SaveWithoutANameOrCancelledChangesNothing)
{
    auto& e = openEditor();

    const std::pair<juce::String, juce::String> answers[] = { { "", "Save" }, { "   ", "Save" }, { "Typed Anyway", "Cancel" } };

    for (const auto& [name, button] : answers)
    {
        auto* dialog = openSaveDialog (e);
        ASSERT_NE (dialog, nullptr);
        dialog->getTextEditor ("name")->setText (name);

        listen();
        answer (button);

        EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << button;
        EXPECT_EQ (e.presetCombo.getNumItems(), 46);
        EXPECT_EQ (e.presetCombo.getSelectedId(), 1);
        EXPECT_EQ (host.changes, 0);
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    }
}

TEST_F (EditorCommandTest, ASaveThatWritesNothingKeepsTheSoundAndSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void()> block;
        juce::String message;
    };

    // In the order of cases below, these are the ways a save fails: a name with no usable
    // character, a file where the preset folder should be, and a folder named Taken.xml where the
    // preset file should be.
    const auto folder = presetFolder();
    const auto inTheWay = folder.getChildFile ("Taken.xml");

    const Case cases[] = {
        { "???", [] {}, "The preset was not saved.\nThe name has no character that a file name may hold." },
        { "Kept",
          [folder]
          {
              folder.deleteRecursively();
              folder.replaceWithText ("not a folder");
          },
          "The preset was not saved.\nThe folder could not be written:\n" + folder.getFullPathName() },
        { "Taken",
          [inTheWay]
          { inTheWay.getChildFile ("inside.txt").create(); },
          "The preset was not saved.\nThe file could not be written:\n" + inTheWay.getFullPathName() },
    };

    for (const auto& c : cases)
    {
        folder.deleteRecursively();
        writePresetFile (folder.getChildFile ("Mine.xml"), { { "drive", 11.0f } });
        auto& e = openEditor();
        // Id 47 is the only user preset, Mine.xml, which follows the 46 factory presets at index
        // 46.
        e.presetCombo.setSelectedId (47);
        ASSERT_TRUE (runUntil ([&]
                               { return e.presetManager->currentIndex == 46; }));

        // Turned since the preset was loaded: what a re-applied preset would undo.
        setValue ("drive", 42.0f);
        c.block();
        // Both snapshots are taken after the block has run, so the blocking file or folder is part
        // of what must stay unchanged.
        const auto values = allValues();
        const auto files = everythingUnder (home->folder);

        listen();
        auto* alert = saveExpectingAlert (e, c.name);
        ASSERT_NE (alert, nullptr) << c.name;
        EXPECT_EQ (alert->getName(), "Save Preset");
        // The description is what a screen reader says: the title, then the message.
        EXPECT_EQ (alert->getDescription(), "Save Preset. " + c.message);
        EXPECT_EQ (alert->getNumButtons(), 1);
        answer ("OK");

        // A failed save leaves the files, the values, the host and the combo untouched, and the
        // user preset stays selected.
        EXPECT_EQ (everythingUnder (home->folder), files) << c.name;
        EXPECT_EQ (allValues(), values) << c.name;
        EXPECT_EQ (host.changes, 0) << c.name;
        EXPECT_EQ (e.presetCombo.getNumItems(), 47) << c.name;
        EXPECT_EQ (e.presetCombo.getSelectedId(), 47) << c.name;
        EXPECT_EQ (e.presetManager->presets.size(), 47) << c.name;
        EXPECT_EQ (e.presetManager->currentIndex, 46) << c.name;
    }
}

TEST_F (EditorCommandTest, DeleteOnAFactoryPresetOnlyExplains)
{
    writePresetFile (presetFolder().getChildFile ("Mine.xml"), { { "drive", 12.0f } });
    auto& e = openEditor();

    // The first entry, a factory preset, is selected, so the dialog offers only OK and deletes
    // nothing.
    clickOn (e, e.deleteButton);
    auto* dialog = currentModal<juce::AlertWindow>();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Delete Preset");
    EXPECT_EQ (dialog->getNumButtons(), 1);
    EXPECT_NE (findButton (*dialog, "OK"), nullptr);

    listen();
    answer ("OK");

    EXPECT_TRUE (presetFolder().getChildFile ("Mine.xml").existsAsFile());
    EXPECT_EQ (e.presetCombo.getNumItems(), 47);
    EXPECT_EQ (host.changes, 0);
}

TEST_F (EditorCommandTest, DeleteOnAUserPresetAsksThenRemovesItAndLoadsTheNext)
{
    writePresetFile (presetFolder().getChildFile ("Alpha.xml"), { { "drive", 11.0f } });
    writePresetFile (presetFolder().getChildFile ("Beta.xml"), { { "drive", 22.0f } });
    auto& e = openEditor();

    // Alpha sorts before Beta, so it takes id 47 and Beta takes id 48.
    e.presetCombo.setSelectedId (47);
    ASSERT_TRUE (runUntil ([&]
                           { return e.presetManager->currentIndex == 46; }));
    ASSERT_EQ (e.presetCombo.getText(), "Alpha");
    ASSERT_NEAR (valueOf ("drive"), 11.0f, 1.0e-3f);

    clickOn (e, e.deleteButton);
    auto* dialog = currentModal<juce::AlertWindow>();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Delete Preset");
    EXPECT_EQ (dialog->getNumButtons(), 2);
    EXPECT_NE (findButton (*dialog, "Cancel"), nullptr);

    // The answer acts on the entry selected when the dialog opened.
    e.presetCombo.setSelectedId (48, juce::dontSendNotification);
    answer ("Delete");
    // Once Alpha is gone the next entry, Beta, is loaded, which this wait detects through drive
    // reaching 22.
    ASSERT_TRUE (runUntil ([&]
                           { return std::abs (valueOf ("drive") - 22.0f) < 1.0e-3f; }));

    EXPECT_FALSE (presetFolder().getChildFile ("Alpha.xml").exists());
    EXPECT_TRUE (presetFolder().getChildFile ("Beta.xml").existsAsFile());
    // Alpha's entry is gone and Beta's remains, leaving 46 factory entries plus one.
    EXPECT_EQ (e.presetCombo.getNumItems(), 47);
    EXPECT_EQ (e.presetCombo.getText(), "Beta");
    EXPECT_NEAR (valueOf ("drive"), 22.0f, 1.0e-3f);
}

TEST_F (EditorCommandTest, CancellingDeleteLeavesAllAsItWas)
{
    writePresetFile (presetFolder().getChildFile ("Alpha.xml"), { { "drive", 11.0f } });
    auto& e = openEditor();

    e.presetCombo.setSelectedId (47);
    ASSERT_TRUE (runUntil ([&]
                           { return e.presetManager->currentIndex == 46; }));

    clickOn (e, e.deleteButton);
    // listen comes after the click, so only what follows Cancel is counted.
    listen();
    answer ("Cancel");

    EXPECT_TRUE (presetFolder().getChildFile ("Alpha.xml").existsAsFile());
    EXPECT_EQ (e.presetCombo.getNumItems(), 47);
    EXPECT_EQ (e.presetCombo.getSelectedId(), 47);
    EXPECT_EQ (host.changes, 0);
}

TEST_F (EditorCommandTest, LoadCancelledChangesNothing)
{
    auto& e = openEditor();
    auto* browser = openLoadChooser (e);
    ASSERT_NE (browser, nullptr);
    // The chooser opens at the user preset folder.
    EXPECT_EQ (browser->getRoot(), presetFolder());

    listen();
    answer ("Cancel");

    EXPECT_EQ (host.changes, 0);
    EXPECT_EQ (e.presetCombo.getSelectedId(), 1);
}

TEST_F (EditorCommandTest, LoadAppliesAFileFromAnywhereAndKeepsTheComboEntry)
{
    const auto elsewhere = home->folder.getChildFile ("Downloads/Hot.xml");
    writePresetFile (elsewhere, { { "drive", 77.0f }, { "mix", 40.0f } });

    auto& e = openEditor();
    e.presetCombo.setSelectedId (5);
    ASSERT_TRUE (runUntil ([&]
                           { return e.presetManager->currentIndex == 4; }));

    auto* browser = openLoadChooser (e);
    ASSERT_NE (browser, nullptr);
    browser->setFileName (elsewhere.getFullPathName());

    listen();
    answer ("Open");

    EXPECT_NEAR (valueOf ("drive"), 77.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf ("mix"), 40.0f, 1.0e-3f);
    // The file names two parameters, so the load sends two changes. Loading from a file does not
    // add it to the list or move the combo's selection.
    EXPECT_EQ (host.changes, 2);
    EXPECT_EQ (e.presetCombo.getSelectedId(), 5);
    EXPECT_EQ (e.presetManager->presets.size(), 46);
}

TEST_F (EditorCommandTest, FolderButtonCreatesTheFolderAndHandsItToTheShell)
{
    StandInOpener opener (home->folder);
    auto& e = openEditor();
    // The folder is removed first, so the test shows that the button creates it before handing its
    // path to the shell.
    ASSERT_TRUE (presetFolder().deleteRecursively());

    clickOn (e, e.folderButton);

    EXPECT_TRUE (presetFolder().isDirectory());
    EXPECT_EQ (opener.waitForOpened(), presetFolder().getFullPathName());
}

// The host may close the window while a dialog is open; answering it afterwards
// must reach nothing of the editor that is gone.
using EditorLifetime = EditorCommandTest;

TEST_F (EditorLifetime, SaveDialogAnsweredAfterTheWindowClosed)
{
    auto& e = openEditor();
    auto* dialog = openSaveDialog (e);
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan");

    const auto before = allValues();
    closeEditor();
    listen();
    // Save is pressed after the editor has closed, and no Orphan file may appear.
    answer ("Save");

    EXPECT_FALSE (presetFolder().getChildFile ("Orphan.xml").exists());
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (host.changes, 0);
}

TEST_F (EditorLifetime, SaveFailureAlertAnsweredAfterTheWindowClosed)
{
    auto& e = openEditor();
    setValue ("drive", 42.0f);
    ASSERT_NE (saveExpectingAlert (e, "???"), nullptr);

    const auto before = allValues();
    closeEditor();
    listen();
    answer ("OK");

    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (host.changes, 0);
}

TEST_F (EditorLifetime, DeleteDialogAnsweredAfterTheWindowClosed)
{
    writePresetFile (presetFolder().getChildFile ("Keep.xml"), { { "drive", 11.0f } });
    auto& e = openEditor();
    e.presetCombo.setSelectedId (47);
    ASSERT_TRUE (runUntil ([&]
                           { return e.presetManager->currentIndex == 46; }));

    clickOn (e, e.deleteButton);
    ASSERT_NE (currentModal<juce::AlertWindow>(), nullptr);

    const auto before = allValues();
    closeEditor();
    listen();
    // Deleting after the close must leave Keep.xml in place.
    answer ("Delete");

    EXPECT_TRUE (presetFolder().getChildFile ("Keep.xml").existsAsFile());
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (host.changes, 0);
}

TEST_F (EditorLifetime, FileChooserAnsweredAfterTheWindowClosed)
{
    const auto elsewhere = home->folder.getChildFile ("Downloads/Hot.xml");
    writePresetFile (elsewhere, { { "drive", 77.0f } });

    auto& e = openEditor();
    auto* browser = openLoadChooser (e);
    ASSERT_NE (browser, nullptr);
    browser->setFileName (elsewhere.getFullPathName());

    const auto before = allValues();
    closeEditor();
    listen();
    answer ("Open");

    // The chosen file sets drive to 77, so an unchanged value shows that it was not applied.
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (host.changes, 0);
}
