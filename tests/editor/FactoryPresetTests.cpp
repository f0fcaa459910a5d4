/*
 * Checks the factory bank that PresetManager builds against a table of the forty-six expected
 * presets. The table fixes names, categories and fourteen values each, with every value stored as
 * a double and every preset tree of a fixed shape. Further tests load each preset and confirm that
 * its fourteen parameters take the table's values and that preset 0 equals the parameter defaults.
 * Others confirm that rebuilding drops user presets, that unknown ids are skipped, and that
 * nothing from an earlier restored state reaches a preset. The four parameters outside the table
 * must never change through a factory preset.
 */
#include "PresetTestFixture.h"
#include "tests/support/StateBlobs.h"
#include "tests/support/XmlTexts.h"

#include <array>

namespace
{
// One expected preset: its category and name as the manager should report them, and fourteen
// values in the order rowIds lists.
struct BankRow
{
    const char* category;
    const char* name;
    std::array<float, 14> values;
};

// The order in which each row lists its values.
const char* const rowIds[] = { "satType", "drive", "bias", "overdrive", "lpfSelector", "mix", "inputGain", "makeupGain", "tone", "color", "stereoWidth", "eqLow", "eqMid", "eqHigh" };

// Rows are in the manager's order, so row i is compared with presets[i]; the only fractional value
// in the table is Fat Master's eqMid of -1.5, fifth row.
const BankRow bank[] = {
    { "General", "Default", { 0.0f, 0.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 50.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "General", "Gentle Glow", { 0.0f, 12.0f, 28.0f, 0.0f, 0.0f, 60.0f, 0.0f, 0.0f, 52.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "General", "Warm Bus", { 0.0f, 8.0f, 28.0f, 0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 52.0f, 50.0f, 102.0f, 0.0f, 0.0f, 0.0f } },
    { "General", "Tape Vibe", { 0.0f, 20.0f, 30.0f, 0.0f, 1.0f, 70.0f, 0.0f, 0.0f, 48.0f, 58.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "General", "Fat Master", { 1.0f, 16.0f, 28.0f, 0.0f, 0.0f, 45.0f, 0.0f, 0.0f, 54.0f, 52.0f, 105.0f, 2.0f, -1.5f, 1.0f } },
    { "Drums", "Drum Punch", { 0.0f, 22.0f, 28.0f, 0.0f, 0.0f, 65.0f, 2.0f, -1.0f, 50.0f, 55.0f, 110.0f, 0.0f, 0.0f, 0.0f } },
    { "Drums", "Snare Crack", { 1.0f, 38.0f, 30.0f, 0.0f, 1.0f, 80.0f, 2.0f, -2.0f, 60.0f, 58.0f, 105.0f, -1.0f, 2.0f, 3.0f } },
    { "Drums", "Room Crush", { 1.0f, 55.0f, 36.0f, 0.0f, 1.0f, 50.0f, 4.0f, -3.0f, 45.0f, 65.0f, 120.0f, 0.0f, 0.0f, 0.0f } },
    { "Drums", "Drum Destroy", { 2.0f, 72.0f, 50.0f, 1.0f, 2.0f, 40.0f, 3.0f, -4.0f, 40.0f, 70.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Drums", "Kick Weight", { 0.0f, 26.0f, 24.0f, 0.0f, 0.0f, 60.0f, 2.0f, -1.0f, 48.0f, 60.0f, 100.0f, 4.0f, -2.0f, -1.0f } },
    { "Drums", "Cymbal Sheen", { 1.0f, 30.0f, 34.0f, 0.0f, 1.0f, 55.0f, 1.0f, -1.0f, 68.0f, 50.0f, 110.0f, 0.0f, 0.0f, 0.0f } },
    { "Drums", "Parallel Smash", { 3.0f, 85.0f, 55.0f, 1.0f, 1.0f, 35.0f, 3.0f, -4.0f, 45.0f, 78.0f, 105.0f, 0.0f, 0.0f, 0.0f } },
    { "Bass Guitar", "Bass Warmth", { 0.0f, 18.0f, 28.0f, 0.0f, 0.0f, 80.0f, 0.0f, 0.0f, 45.0f, 55.0f, 100.0f, 3.0f, -1.0f, -2.0f } },
    { "Bass Guitar", "Bass Grind", { 1.0f, 48.0f, 32.0f, 0.0f, 1.0f, 85.0f, 2.0f, -1.0f, 40.0f, 60.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Bass Guitar", "Sub Crunch", { 0.0f, 32.0f, 22.0f, 0.0f, 2.0f, 60.0f, 1.0f, 0.0f, 35.0f, 65.0f, 100.0f, 4.0f, -3.0f, -3.0f } },
    { "Bass Guitar", "Bass Fuzz", { 2.0f, 62.0f, 45.0f, 1.0f, 2.0f, 70.0f, 3.0f, -3.0f, 30.0f, 75.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Bass Guitar", "Round Bass", { 0.0f, 20.0f, 26.0f, 0.0f, 0.0f, 85.0f, 0.0f, 0.0f, 42.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Bass Guitar", "Bass Bite", { 1.0f, 40.0f, 30.0f, 0.0f, 1.0f, 80.0f, 1.0f, -1.0f, 50.0f, 60.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Bass Guitar", "Octave Fuzz", { 3.0f, 70.0f, 15.0f, 1.0f, 2.0f, 65.0f, 3.0f, -3.0f, 32.0f, 80.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Guitar Warm", { 0.0f, 25.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 50.0f, 50.0f, 105.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Tube Crunch", { 1.0f, 60.0f, 32.0f, 0.0f, 1.0f, 100.0f, 3.0f, -2.0f, 55.0f, 60.0f, 105.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Hard Rock", { 1.0f, 75.0f, 38.0f, 1.0f, 1.0f, 100.0f, 4.0f, -3.0f, 60.0f, 55.0f, 108.0f, 1.0f, -2.0f, 3.0f } },
    { "Electric Guitar", "Guitar Rip", { 2.0f, 82.0f, 46.0f, 1.0f, 0.0f, 100.0f, 4.0f, -4.0f, 65.0f, 50.0f, 110.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Clean Sparkle", { 0.0f, 16.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 58.0f, 48.0f, 105.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Lead Sustain", { 1.0f, 68.0f, 36.0f, 1.0f, 0.0f, 100.0f, 3.0f, -3.0f, 58.0f, 58.0f, 106.0f, 0.0f, 0.0f, 0.0f } },
    { "Electric Guitar", "Doom Wall", { 3.0f, 88.0f, 58.0f, 1.0f, 1.0f, 100.0f, 4.0f, -4.0f, 40.0f, 70.0f, 108.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Synth Warm", { 0.0f, 14.0f, 28.0f, 0.0f, 0.0f, 55.0f, 0.0f, 0.0f, 52.0f, 48.0f, 115.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Synth Edge", { 1.0f, 46.0f, 36.0f, 0.0f, 1.0f, 75.0f, 1.0f, -1.0f, 60.0f, 56.0f, 120.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Synth Grit", { 1.0f, 58.0f, 42.0f, 0.0f, 0.0f, 88.0f, 2.0f, -2.0f, 55.0f, 65.0f, 125.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Synth Chaos", { 2.0f, 76.0f, 16.0f, 1.0f, 2.0f, 92.0f, 3.0f, -3.0f, 45.0f, 80.0f, 130.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Pad Glue", { 0.0f, 12.0f, 28.0f, 0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 54.0f, 50.0f, 120.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Pluck Bite", { 1.0f, 44.0f, 34.0f, 0.0f, 1.0f, 78.0f, 1.0f, -1.0f, 62.0f, 56.0f, 118.0f, 0.0f, 0.0f, 0.0f } },
    { "Synth", "Reese Growl", { 2.0f, 64.0f, 48.0f, 0.0f, 0.0f, 90.0f, 2.0f, -2.0f, 46.0f, 72.0f, 108.0f, 3.0f, 1.0f, -2.0f } },
    { "Synth", "Acid Screamer", { 3.0f, 82.0f, 70.0f, 1.0f, 2.0f, 95.0f, 3.0f, -3.0f, 55.0f, 82.0f, 125.0f, -1.0f, 2.0f, 4.0f } },
    { "Psytrance", "Psy Kick Punch", { 0.0f, 32.0f, 26.0f, 0.0f, 0.0f, 70.0f, 2.0f, -1.0f, 56.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Psytrance", "Psy Bass Roll", { 0.0f, 24.0f, 24.0f, 0.0f, 1.0f, 85.0f, 1.0f, 0.0f, 42.0f, 58.0f, 100.0f, 3.0f, -1.0f, -2.0f } },
    { "Psytrance", "Psy Bass Grind", { 1.0f, 52.0f, 32.0f, 0.0f, 1.0f, 80.0f, 2.0f, -2.0f, 45.0f, 64.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "Psytrance", "Psy Lead Scream", { 1.0f, 68.0f, 40.0f, 1.0f, 0.0f, 100.0f, 3.0f, -3.0f, 64.0f, 60.0f, 122.0f, -1.0f, 2.0f, 3.0f } },
    { "Psytrance", "Psy FX Mangle", { 3.0f, 80.0f, 16.0f, 1.0f, 2.0f, 92.0f, 3.0f, -4.0f, 50.0f, 82.0f, 135.0f, 0.0f, 0.0f, 0.0f } },
    { "Psytrance", "Psy Master Glue", { 0.0f, 10.0f, 28.0f, 0.0f, 0.0f, 45.0f, 0.0f, 0.0f, 52.0f, 50.0f, 106.0f, 0.0f, 0.0f, 0.0f } },
    { "EDM", "EDM Kick Punch", { 0.0f, 34.0f, 30.0f, 0.0f, 0.0f, 68.0f, 2.0f, -1.0f, 58.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
    { "EDM", "EDM Bass Drive", { 1.0f, 46.0f, 30.0f, 0.0f, 1.0f, 82.0f, 2.0f, -2.0f, 44.0f, 60.0f, 100.0f, 3.0f, 1.0f, -1.0f } },
    { "EDM", "Supersaw Heat", { 0.0f, 28.0f, 28.0f, 0.0f, 0.0f, 72.0f, 1.0f, -1.0f, 60.0f, 58.0f, 132.0f, 0.0f, -2.0f, 3.0f } },
    { "EDM", "EDM Lead Bright", { 1.0f, 42.0f, 34.0f, 0.0f, 0.0f, 85.0f, 1.0f, -1.0f, 68.0f, 56.0f, 126.0f, 0.0f, 0.0f, 0.0f } },
    { "EDM", "Big Drop Master", { 0.0f, 16.0f, 28.0f, 0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 54.0f, 52.0f, 110.0f, 0.0f, 0.0f, 0.0f } },
    { "EDM", "Vocal Warmth", { 0.0f, 18.0f, 28.0f, 0.0f, 0.0f, 55.0f, 0.0f, 0.0f, 55.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f } },
};

// The four parameters missing from rowIds; with the fourteen they make the eighteen that each
// preset tree holds as children.
const char* const neverInAFactoryPreset[] = { "sidechainEnabled", "sidechainFilter", "bypass", "oversampling" };
} // namespace

using FactoryBank = PresetTest;

TEST_F (FactoryBank, HoldsTheFortySixPresetsAsPlainDoubles)
{
    PresetManager manager (processor.parameters);
    // The bank must match the table in size before rows are compared by index.
    ASSERT_EQ (manager.presets.size(), (int) std::size (bank));

    for (int i = 0; i < manager.presets.size(); ++i)
    {
        const auto preset = manager.presets[i];
        const auto& row = bank[i];
        SCOPED_TRACE (row.name);

        EXPECT_EQ (preset.name, juce::String (row.name));
        EXPECT_EQ (preset.category, juce::String (row.category));
        EXPECT_FALSE (manager.isUserPreset (i));
        // Exactly fourteen properties, one for each id in rowIds and nothing else.
        EXPECT_EQ (preset.state.getNumProperties(), 14);

        for (size_t v = 0; v < row.values.size(); ++v)
        {
            const auto property = preset.state.getProperty (rowIds[v]);
            // Values must be stored as doubles; the exact comparison works because every table
            // value, -1.5 included, is exactly representable as both float and double.
            EXPECT_TRUE (property.isDouble()) << rowIds[v];
            EXPECT_EQ (static_cast<double> (property), static_cast<double> (row.values[v])) << rowIds[v];
        }

        for (auto* id : neverInAFactoryPreset)
            EXPECT_FALSE (preset.state.hasProperty (id)) << id;

        EXPECT_TRUE (preset.state.hasType ("Parameters"));
        // Each preset tree also has eighteen children, matching all parameters named by rowIds and
        // neverInAFactoryPreset together, although only fourteen are set as properties.
        EXPECT_EQ (preset.state.getNumChildren(), 18);
    }

    // Fat Master is checked by name too, so a shifted bank fails here even if its values happened
    // to match.
    const auto fatMaster = manager.presets[4];
    ASSERT_EQ (fatMaster.name, "Fat Master");
    EXPECT_EQ (static_cast<double> (fatMaster.state.getProperty ("eqMid")), -1.5);
}

TEST_F (FactoryBank, EachPresetSetsItsFourteenParameters)
{
    PresetManager manager (processor.parameters);

    for (int i = 0; i < (int) std::size (bank); ++i)
    {
        SCOPED_TRACE (bank[i].name);
        // Loading must make the index current and write each value; the 1e-4 tolerance allows for
        // the round trip through the parameter's normalised range.
        manager.loadPreset (i);
        EXPECT_EQ (manager.currentIndex, i);

        for (size_t v = 0; v < bank[i].values.size(); ++v)
            EXPECT_NEAR (valueOf (rowIds[v]), bank[i].values[v], 1.0e-4f) << rowIds[v];
    }
}

TEST_F (FactoryBank, DefaultRestoresTheLayoutDefaults)
{
    PresetManager manager (processor.parameters);

    // Every id is first set to 3, so a value that preset 0 left untouched would read 3 unless 3
    // were its default.
    for (auto* id : rowIds)
        setValue (id, 3.0f);

    manager.loadPreset (0);

    for (auto* id : rowIds)
    {
        auto* parameter = processor.parameters.getParameter (id);
        // getDefaultValue is normalised, so it is converted back to a plain value before being
        // compared with the parameter's current value.
        EXPECT_NEAR (valueOf (id), parameter->convertFrom0to1 (parameter->getDefaultValue()), 1.0e-4f) << id;
    }
}

TEST_F (FactoryBank, IsRebuiltWithoutDuplicatesOrUserEntries)
{
    PresetManager manager (processor.parameters);
    // Saving adds a user preset after the forty-six factory ones.
    manager.savePreset ("Mine");
    ASSERT_EQ (manager.presets.size(), 47);

    // A second manager built afterwards also finds forty-seven, so the saved preset outlives the
    // first manager and is read back when a manager is constructed.
    PresetManager second (processor.parameters);
    EXPECT_EQ (second.presets.size(), 47);

    // Rebuilding must drop the user preset and must not append a second copy of the factory ones,
    // leaving forty-six entries named as a freshly built manager lists them.
    manager.loadFactoryPresets();
    ASSERT_EQ (manager.presets.size(), 46);
    EXPECT_EQ (manager.currentIndex, 46);

    for (int i = 0; i < 46; ++i)
        EXPECT_EQ (manager.presets[i].name, second.presets[i].name);
}

TEST_F (FactoryBank, SkipsIdsThatNameNoParameterButAlwaysSetsTheEq)
{
    PresetManager manager (processor.parameters);
    // The trailing 1, -2 and 3 are EQ values given outside the id list; the expected four
    // properties are drive plus three EQ entries, with the unknown id dropped and eqMid reading
    // back -2.
    manager.addFactoryPreset ("Odd", "Test", { { "drive", 10.0f }, { "noSuchParameter", 5.0f } }, 1.0f, -2.0f, 3.0f);

    ASSERT_EQ (manager.presets.size(), 47);
    const auto odd = manager.presets.getLast();
    EXPECT_EQ (odd.name, "Odd");
    EXPECT_EQ (odd.category, "Test");
    EXPECT_EQ (odd.state.getNumProperties(), 4);
    EXPECT_FALSE (odd.state.hasProperty ("noSuchParameter"));
    EXPECT_EQ (static_cast<double> (odd.state.getProperty ("drive")), 10.0);
    EXPECT_EQ (static_cast<double> (odd.state.getProperty ("eqMid")), -2.0);
}

TEST_F (FactoryBank, CarriesNothingElseThatARestoredStateBroughtAlong)
{
    // Root attributes named after the four parameters a factory preset leaves
    // alone, and as much unknown nesting as the reader takes.
    const auto state = R"(<Parameters bypass="1" oversampling="3" sidechainEnabled="1" sidechainFilter="20000">)"
                       + testsupport::repeated (testsupport::nested (254), 39) + "</Parameters>";
    // The state is wrapped by testsupport::envelope and restored as a host would; finding 39 plus
    // 18 children afterwards confirms that the extra nesting reached the live state before any
    // preset is built.
    const auto blob = testsupport::envelope (state);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_EQ (processor.parameters.copyState().getNumChildren(), 39 + 18);

    // Moved away from the 3 and 20000 in the restored root, so that, had a preset carried those
    // attributes along, loading it would change these parameters and fail the check below.
    setValue ("oversampling", 1.0f);
    setValue ("sidechainFilter", 120.0f);
    const auto before = allValues();

    // Built after the restore, so the bank is made while the live state holds the extra attributes
    // and children.
    PresetManager manager (processor.parameters);

    for (int i = 0; i < (int) std::size (bank); ++i)
    {
        const auto& preset = manager.presets.getReference (i);
        SCOPED_TRACE (preset.name);
        EXPECT_EQ (preset.state.getType().toString(), "Parameters");
        EXPECT_EQ (preset.state.getNumProperties(), 14);
        EXPECT_EQ (preset.state.getNumChildren(), 18);

        // Every child must be a flat PARAM entry, so none of the thirty-nine nested elements was
        // copied into a preset.
        for (const auto& child : preset.state)
        {
            EXPECT_TRUE (child.hasType ("PARAM"));
            EXPECT_EQ (child.getNumChildren(), 0);
        }

        // Each load must leave the four parameters that a factory preset never sets at the values
        // recorded in before.
        manager.loadPreset (i);

        for (auto* id : { "bypass", "oversampling", "sidechainEnabled", "sidechainFilter" })
            EXPECT_EQ (valueOf (id), before.at (id)) << id;
    }
}
