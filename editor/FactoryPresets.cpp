/*
 * Builds the built-in preset bank from a constant table. loadFactoryPresets empties the preset
 * list, stores what copyParameterEntries returns as a template, and hands each table row to
 * addFactoryPreset, which copies the template and overwrites the values the row lists. Parameters
 * no row mentions keep the template's values, IDs the parameter tree lacks are skipped, and the
 * three EQ values are written unconditionally. Presets end up in table order, grouped by category
 * as the rows are.
 */
#include "editor/PresetManager.h"
#include "engine/Parameters.h"

namespace
{
/** One factory preset: plain values in each parameter's own units, choices and
    switches as their index.
*/
struct FactoryRow
{
    const char* category;
    const char* name;
    // Like overdrive and lpfSelector, an index into its choices stored as a float; 3 selects the
    // fourth choice.
    float satType;
    float drive;
    float bias;
    float overdrive;
    float lpfSelector;
    float mix;
    float inputGain;
    float makeupGain;
    float tone;
    float color;
    float stereoWidth;
    // The three EQ fields are not put into the value map; loadFactoryPresets passes them to
    // addFactoryPreset as separate arguments.
    float eqLow;
    float eqMid;
    float eqHigh;
};

// Each of the 46 rows gives all sixteen fields in FactoryRow order; for example "Drum Destroy"
// sets satType 2, drive 72, overdrive 1 and lpfSelector 2 with mix at 40.
constexpr FactoryRow factoryBank[] = {
    { "General", "Default", 0.0f, 0.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 50.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "General", "Gentle Glow", 0.0f, 12.0f, 28.0f, 0.0f, 0.0f, 60.0f, 0.0f, 0.0f, 52.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "General", "Warm Bus", 0.0f, 8.0f, 28.0f, 0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 52.0f, 50.0f, 102.0f, 0.0f, 0.0f, 0.0f },
    { "General", "Tape Vibe", 0.0f, 20.0f, 30.0f, 0.0f, 1.0f, 70.0f, 0.0f, 0.0f, 48.0f, 58.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "General", "Fat Master", 1.0f, 16.0f, 28.0f, 0.0f, 0.0f, 45.0f, 0.0f, 0.0f, 54.0f, 52.0f, 105.0f, 2.0f, -1.5f, 1.0f },
    { "Drums", "Drum Punch", 0.0f, 22.0f, 28.0f, 0.0f, 0.0f, 65.0f, 2.0f, -1.0f, 50.0f, 55.0f, 110.0f, 0.0f, 0.0f, 0.0f },
    { "Drums", "Snare Crack", 1.0f, 38.0f, 30.0f, 0.0f, 1.0f, 80.0f, 2.0f, -2.0f, 60.0f, 58.0f, 105.0f, -1.0f, 2.0f, 3.0f },
    { "Drums", "Room Crush", 1.0f, 55.0f, 36.0f, 0.0f, 1.0f, 50.0f, 4.0f, -3.0f, 45.0f, 65.0f, 120.0f, 0.0f, 0.0f, 0.0f },
    { "Drums", "Drum Destroy", 2.0f, 72.0f, 50.0f, 1.0f, 2.0f, 40.0f, 3.0f, -4.0f, 40.0f, 70.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Drums", "Kick Weight", 0.0f, 26.0f, 24.0f, 0.0f, 0.0f, 60.0f, 2.0f, -1.0f, 48.0f, 60.0f, 100.0f, 4.0f, -2.0f, -1.0f },
    { "Drums", "Cymbal Sheen", 1.0f, 30.0f, 34.0f, 0.0f, 1.0f, 55.0f, 1.0f, -1.0f, 68.0f, 50.0f, 110.0f, 0.0f, 0.0f, 0.0f },
    { "Drums", "Parallel Smash", 3.0f, 85.0f, 55.0f, 1.0f, 1.0f, 35.0f, 3.0f, -4.0f, 45.0f, 78.0f, 105.0f, 0.0f, 0.0f, 0.0f },
    { "Bass Guitar", "Bass Warmth", 0.0f, 18.0f, 28.0f, 0.0f, 0.0f, 80.0f, 0.0f, 0.0f, 45.0f, 55.0f, 100.0f, 3.0f, -1.0f, -2.0f },
    { "Bass Guitar", "Bass Grind", 1.0f, 48.0f, 32.0f, 0.0f, 1.0f, 85.0f, 2.0f, -1.0f, 40.0f, 60.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Bass Guitar", "Sub Crunch", 0.0f, 32.0f, 22.0f, 0.0f, 2.0f, 60.0f, 1.0f, 0.0f, 35.0f, 65.0f, 100.0f, 4.0f, -3.0f, -3.0f },
    { "Bass Guitar", "Bass Fuzz", 2.0f, 62.0f, 45.0f, 1.0f, 2.0f, 70.0f, 3.0f, -3.0f, 30.0f, 75.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Bass Guitar", "Round Bass", 0.0f, 20.0f, 26.0f, 0.0f, 0.0f, 85.0f, 0.0f, 0.0f, 42.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Bass Guitar", "Bass Bite", 1.0f, 40.0f, 30.0f, 0.0f, 1.0f, 80.0f, 1.0f, -1.0f, 50.0f, 60.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Bass Guitar", "Octave Fuzz", 3.0f, 70.0f, 15.0f, 1.0f, 2.0f, 65.0f, 3.0f, -3.0f, 32.0f, 80.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Guitar Warm", 0.0f, 25.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 50.0f, 50.0f, 105.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Tube Crunch", 1.0f, 60.0f, 32.0f, 0.0f, 1.0f, 100.0f, 3.0f, -2.0f, 55.0f, 60.0f, 105.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Hard Rock", 1.0f, 75.0f, 38.0f, 1.0f, 1.0f, 100.0f, 4.0f, -3.0f, 60.0f, 55.0f, 108.0f, 1.0f, -2.0f, 3.0f },
    { "Electric Guitar", "Guitar Rip", 2.0f, 82.0f, 46.0f, 1.0f, 0.0f, 100.0f, 4.0f, -4.0f, 65.0f, 50.0f, 110.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Clean Sparkle", 0.0f, 16.0f, 28.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 58.0f, 48.0f, 105.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Lead Sustain", 1.0f, 68.0f, 36.0f, 1.0f, 0.0f, 100.0f, 3.0f, -3.0f, 58.0f, 58.0f, 106.0f, 0.0f, 0.0f, 0.0f },
    { "Electric Guitar", "Doom Wall", 3.0f, 88.0f, 58.0f, 1.0f, 1.0f, 100.0f, 4.0f, -4.0f, 40.0f, 70.0f, 108.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Synth Warm", 0.0f, 14.0f, 28.0f, 0.0f, 0.0f, 55.0f, 0.0f, 0.0f, 52.0f, 48.0f, 115.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Synth Edge", 1.0f, 46.0f, 36.0f, 0.0f, 1.0f, 75.0f, 1.0f, -1.0f, 60.0f, 56.0f, 120.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Synth Grit", 1.0f, 58.0f, 42.0f, 0.0f, 0.0f, 88.0f, 2.0f, -2.0f, 55.0f, 65.0f, 125.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Synth Chaos", 2.0f, 76.0f, 16.0f, 1.0f, 2.0f, 92.0f, 3.0f, -3.0f, 45.0f, 80.0f, 130.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Pad Glue", 0.0f, 12.0f, 28.0f, 0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 54.0f, 50.0f, 120.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Pluck Bite", 1.0f, 44.0f, 34.0f, 0.0f, 1.0f, 78.0f, 1.0f, -1.0f, 62.0f, 56.0f, 118.0f, 0.0f, 0.0f, 0.0f },
    { "Synth", "Reese Growl", 2.0f, 64.0f, 48.0f, 0.0f, 0.0f, 90.0f, 2.0f, -2.0f, 46.0f, 72.0f, 108.0f, 3.0f, 1.0f, -2.0f },
    { "Synth", "Acid Screamer", 3.0f, 82.0f, 70.0f, 1.0f, 2.0f, 95.0f, 3.0f, -3.0f, 55.0f, 82.0f, 125.0f, -1.0f, 2.0f, 4.0f },
    { "Psytrance", "Psy Kick Punch", 0.0f, 32.0f, 26.0f, 0.0f, 0.0f, 70.0f, 2.0f, -1.0f, 56.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Psytrance", "Psy Bass Roll", 0.0f, 24.0f, 24.0f, 0.0f, 1.0f, 85.0f, 1.0f, 0.0f, 42.0f, 58.0f, 100.0f, 3.0f, -1.0f, -2.0f },
    { "Psytrance", "Psy Bass Grind", 1.0f, 52.0f, 32.0f, 0.0f, 1.0f, 80.0f, 2.0f, -2.0f, 45.0f, 64.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "Psytrance", "Psy Lead Scream", 1.0f, 68.0f, 40.0f, 1.0f, 0.0f, 100.0f, 3.0f, -3.0f, 64.0f, 60.0f, 122.0f, -1.0f, 2.0f, 3.0f },
    { "Psytrance", "Psy FX Mangle", 3.0f, 80.0f, 16.0f, 1.0f, 2.0f, 92.0f, 3.0f, -4.0f, 50.0f, 82.0f, 135.0f, 0.0f, 0.0f, 0.0f },
    { "Psytrance", "Psy Master Glue", 0.0f, 10.0f, 28.0f, 0.0f, 0.0f, 45.0f, 0.0f, 0.0f, 52.0f, 50.0f, 106.0f, 0.0f, 0.0f, 0.0f },
    { "EDM", "EDM Kick Punch", 0.0f, 34.0f, 30.0f, 0.0f, 0.0f, 68.0f, 2.0f, -1.0f, 58.0f, 55.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { "EDM", "EDM Bass Drive", 1.0f, 46.0f, 30.0f, 0.0f, 1.0f, 82.0f, 2.0f, -2.0f, 44.0f, 60.0f, 100.0f, 3.0f, 1.0f, -1.0f },
    { "EDM", "Supersaw Heat", 0.0f, 28.0f, 28.0f, 0.0f, 0.0f, 72.0f, 1.0f, -1.0f, 60.0f, 58.0f, 132.0f, 0.0f, -2.0f, 3.0f },
    { "EDM", "EDM Lead Bright", 1.0f, 42.0f, 34.0f, 0.0f, 0.0f, 85.0f, 1.0f, -1.0f, 68.0f, 56.0f, 126.0f, 0.0f, 0.0f, 0.0f },
    { "EDM", "Big Drop Master", 0.0f, 16.0f, 28.0f, 0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 54.0f, 52.0f, 110.0f, 0.0f, 0.0f, 0.0f },
    { "EDM", "Vocal Warmth", 0.0f, 18.0f, 28.0f, 0.0f, 0.0f, 55.0f, 0.0f, 0.0f, 55.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f },
};
} // namespace

void PresetManager::loadFactoryPresets()
{
    // Every preset already in the list is dropped first, so calling this again rebuilds the same
    // bank instead of appending a second copy.
    presets.clear();
    // The template is captured once per call, so any parameter that no row sets takes the value
    // the entries held at this moment.
    factoryEntries = copyParameterEntries();

    for (const auto& row : factoryBank)
    {
        // Eleven IDs map to row values; std::map orders them by ID string, which does not matter
        // because each is set independently.
        const std::map<juce::String, float> values {
            { ParamIds::satType.getParamID(), row.satType },
            { ParamIds::drive.getParamID(), row.drive },
            { ParamIds::bias.getParamID(), row.bias },
            { ParamIds::overdrive.getParamID(), row.overdrive },
            { ParamIds::lpfSelector.getParamID(), row.lpfSelector },
            { ParamIds::mix.getParamID(), row.mix },
            { ParamIds::inputGain.getParamID(), row.inputGain },
            { ParamIds::makeupGain.getParamID(), row.makeupGain },
            { ParamIds::tone.getParamID(), row.tone },
            { ParamIds::color.getParamID(), row.color },
            { ParamIds::stereoWidth.getParamID(), row.stereoWidth },
        };

        // The C-string name and category become juce::String on the way in.
        addFactoryPreset (row.name, row.category, values, row.eqLow, row.eqMid, row.eqHigh);
    }
}

void PresetManager::addFactoryPreset (const juce::String& name,
                                      const juce::String& category,
                                      const std::map<juce::String, float>& values,
                                      float eqLow,
                                      float eqMid,
                                      float eqHigh)
{
    // createCopy gives each preset its own tree, so setting properties below never alters the
    // template or any other preset.
    Preset preset { name, category, factoryEntries.createCopy(), {} };

    // Values are stored as doubles under the parameter ID; an ID with no matching parameter is
    // skipped, so the preset gets no stray property.
    for (const auto& [id, value] : values)
        if (parameters.getParameter (id) != nullptr)
            preset.state.setProperty (id, static_cast<double> (value), nullptr);

    // The EQ values skip that check and are set in every factory preset whether or not the
    // parameter exists.
    preset.state.setProperty (ParamIds::eqLow.getParamID(), static_cast<double> (eqLow), nullptr);
    preset.state.setProperty (ParamIds::eqMid.getParamID(), static_cast<double> (eqMid), nullptr);
    preset.state.setProperty (ParamIds::eqHigh.getParamID(), static_cast<double> (eqHigh), nullptr);

    // Appended in table order; since the list was cleared first, each preset's index equals its
    // row's index in factoryBank.
    presets.add (preset);
}
