/*
 * Runs the built host program as a child process against the plug-in bundle and checks what it
 * prints, the exit code it returns and the files it leaves. Each test goes through runHost, which
 * gathers the combined output and the exit code. Written WAV files are read back through
 * readsAsWav, so a failed read reports its error. The tests cover info, a render repeated from
 * saved state, a table of refused command lines, and a screenshot compared with the editor's size.
 */
#include "BundleFixture.h"
#include "hosting/AudioFiles.h"

namespace
{
struct Run
{
    // Stays -1 when the process cannot be started or its end cannot be awaited, so a test
    // comparing it with 0, 1 or 2 fails in both cases.
    int exitCode = -1;
    juce::String output;
};

/** Runs the caldrim-host program and waits for it; output is stdout and stderr together. */
Run runHost (const juce::StringArray& arguments)
{
    juce::StringArray command { CALDRIM_HOST_PROGRAM };
    command.addArray (arguments);

    juce::ChildProcess process;
    Run run;

    if (process.start (command))
    {
        run.output = process.readAllProcessOutput();

        // The output can end before the process does; its exit code comes after.
        if (process.waitForProcessToFinish (-1))
            run.exitCode = (int) process.getExitCode();
    }

    return run;
}

::testing::AssertionResult readsAsWav (const juce::File& file, hosting::AudioClip& clip)
{
    // Returning an AssertionResult instead of a bool lets ASSERT_TRUE print the reader's error
    // message when the file is not a readable WAV.
    const auto read = hosting::readWav (file, clip);
    return read.wasOk() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << read.getErrorMessage();
}
} // namespace

TEST (HostProgram, InfoPrintsTheDescriptionAndEveryParameter)
{
    // Each expected line is looked for as a substring, so lines in between, such as the unique ID,
    // do not matter. The parameter lines fix the index, the ID in eight hex digits, the padded
    // name and the value as text.
    const auto run = runHost ({ "info", bundlePath() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    for (const auto* expected : { "name        Caldrim\n",
                                  "vendor      Tolvaris Studio\n",
                                  "version     1.0.0\n",
                                  "category    Fx|Distortion|Saturation\n",
                                  "inputs      2\n",
                                  "outputs     2\n",
                                  "parameters  19\n",
                                  "   0  0x65B82269  Input Gain        0.0 dB\n",
                                  "   6  0x002E22B9  Bias              0.28 mA\n",
                                  "  18  0x62797073  Bypass            Off\n" })
        EXPECT_TRUE (run.output.contains (expected)) << expected << "\nnot in\n"
                                                     << run.output;
}

TEST (HostProgram, RendersTheTestSignalAndRendersItAgainFromTheSavedState)
{
    const ScratchFolder scratch;
    const auto input = scratch.file ("in.wav");
    const auto output = scratch.file ("out.wav");
    const auto state = scratch.file ("state.bin");

    // The first run renders the built-in test signal with two parameters set, writes that input
    // beside the output and saves the state after rendering.
    const auto first = runHost ({ "render", bundlePath(), "--test-signal", output.getFullPathName(), "--write-input", input.getFullPathName(), "--save-state", state.getFullPathName(), "--set", "drive=40", "--set", "satType=P1" });
    ASSERT_EQ (first.exitCode, 0) << first.output;
    EXPECT_TRUE (first.output.contains ("input   peak ")) << first.output;
    EXPECT_TRUE (first.output.contains ("output  peak ")) << first.output;

    hosting::AudioClip in, out;
    ASSERT_TRUE (readsAsWav (input, in));
    ASSERT_TRUE (readsAsWav (output, out));
    EXPECT_EQ (in.sampleRate, 48000.0);
    EXPECT_EQ (in.samples.getNumChannels(), 2);
    EXPECT_GE (in.samples.getNumSamples(), 48000);
    ASSERT_EQ (out.samples.getNumChannels(), in.samples.getNumChannels());
    ASSERT_EQ (out.samples.getNumSamples(), in.samples.getNumSamples());
    EXPECT_TRUE (allFinite (out.samples));
    // The output must differ from the input by more than 0.01 somewhere, which shows the plug-in
    // changed the signal instead of passing it through.
    EXPECT_GT (largestDifference (out.samples, in.samples), 0.01f);

    // The saved state brings the same settings back, so the same input gives the same output.
    const auto again = scratch.file ("again.wav");
    // There is no --set here, so drive and the saturation type can only come from the loaded
    // state. The difference must be exactly zero, so rendering has to give identical results for
    // identical input and state.
    const auto second = runHost ({ "render", bundlePath(), input.getFullPathName(), again.getFullPathName(), "--load-state", state.getFullPathName() });
    ASSERT_EQ (second.exitCode, 0) << second.output;

    hosting::AudioClip repeated;
    ASSERT_TRUE (readsAsWav (again, repeated));
    ASSERT_EQ (repeated.samples.getNumSamples(), out.samples.getNumSamples());
    EXPECT_EQ (largestDifference (repeated.samples, out.samples), 0.0f);
}

TEST (HostProgram, RefusesWhatItCannotDoWithAnErrorAndNoOutput)
{
    const ScratchFolder scratch;
    const auto output = scratch.file ("out.wav").getFullPathName();

    // Exit code 1 means the command line was accepted but something failed while running; 2 means
    // the arguments were rejected before any plug-in was loaded.
    const struct
    {
        juce::StringArray arguments;
        int exitCode;
    } cases[] = {
        { { "info", scratch.file ("Missing.vst3").getFullPathName() }, 1 },
        { { "render", bundlePath(), "--test-signal", output, "--set", "noSuchParameter=1" }, 1 },
        { { "render", bundlePath(), scratch.file ("missing.wav").getFullPathName(), output }, 1 },
        { { "render", bundlePath(), "--test-signal", output, "--block-size", "0" }, 2 },
        { { "render", bundlePath(), "--test-signal", output, "--set", "drive" }, 2 },
        { { "render", bundlePath(), output }, 2 },
        { { "unknown", bundlePath() }, 2 },
    };

    // All cases share one output path, so a file left by an earlier case would also fail every
    // later case's last check. Every message must carry the program's prefix.
    for (const auto& c : cases)
    {
        const auto run = runHost (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode) << c.arguments.joinIntoString (" ") << "\n"
                                             << run.output;
        EXPECT_TRUE (run.output.startsWith ("caldrim-host: ")) << run.output;
        EXPECT_FALSE (juce::File (output).exists()) << c.arguments.joinIntoString (" ");
    }
}

TEST_F (BundleTest, ScreenshotSavesTheEditorWindowAtTheEditorsSize)
{
    juce::Rectangle<int> editorBounds;
    {
        // The plug-in and editor are created in this process only to learn the editor's size, and
        // the block destroys them before the host program runs.
        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
        const std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editorBounds = editor->getLocalBounds();
    }

    const auto picture = screenshotFolder().getChildFile ("host-editor.png");
    // Removing an earlier picture keeps a stale file from passing the checks below.
    picture.deleteFile();

    const auto run = runHost ({ "screenshot", bundlePath(), picture.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto image = juce::ImageFileFormat::loadFrom (picture);
    ASSERT_TRUE (image.isValid()) << picture.getFullPathName();
    EXPECT_EQ (image.getBounds(), editorBounds);

    // Something was painted: the picture holds more than one colour.
    const auto corner = image.getPixelAt (0, 0);
    // The loops stop as soon as one pixel differs from the top-left corner, so colours ends at 1
    // or 2 instead of counting every colour.
    auto colours = 1;

    for (int y = 0; y < image.getHeight() && colours == 1; ++y)
        for (int x = 0; x < image.getWidth() && colours == 1; ++x)
            if (image.getPixelAt (x, y) != corner)
                ++colours;

    EXPECT_GT (colours, 1);
}
