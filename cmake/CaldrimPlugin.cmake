# The VST3 plug-in: a thin shell around caldrim_core.
juce_add_plugin(Caldrim
    PRODUCT_NAME "Caldrim"
    COMPANY_NAME "Tolvaris Studio"
    DESCRIPTION "Analog-style saturation with drive, bias, tone, stereo width and a 3-band EQ."
    VERSION 1.0.0
    PLUGIN_MANUFACTURER_CODE Tlvs
    PLUGIN_CODE Tlv1
    FORMATS VST3
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Distortion Saturation
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_link_libraries(Caldrim PRIVATE caldrim_core)


# Class IDs come from the manufacturer and plug-in codes, not from a VST2 ID.
target_compile_definitions(Caldrim PUBLIC JUCE_VST3_CAN_REPLACE_VST2=0)

# JUCE 7 gives a plug-in module no version resource; this one is what Windows
# shows in the module's file properties.
if(WIN32)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/Caldrim.rc.in
        ${CMAKE_CURRENT_BINARY_DIR}/Caldrim.rc @ONLY)
    target_sources(Caldrim_VST3 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Caldrim.rc)
endif()
