# The VST3 plug-in. juce_add_plugin makes the shared-code target ZEVO (a static
# library that the in-process tests link too) and the bundle target ZEVO_VST3.
juce_add_plugin(ZEVO
    COMPANY_NAME "TOLVANE"
    PRODUCT_NAME "Orvanto Rava - ZEVO"
    VERSION "1.0.30"
    PLUGIN_MANUFACTURER_CODE Tvln
    PLUGIN_CODE TvZv
    FORMATS VST3
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Generator
    COPY_PLUGIN_AFTER_BUILD FALSE)

add_subdirectory(processor)
add_subdirectory(shell)
add_subdirectory(views)
add_subdirectory(editor)

target_include_directories(ZEVO PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(ZEVO
    PUBLIC
        zevo_core
        zevo_options
        juce::juce_audio_processors
        juce::juce_gui_extra
    PRIVATE
        juce::juce_recommended_config_flags)

# The built bundle, as a generator expression for tests and install steps.
set(ZEVO_VST3_BUNDLE "$<GENEX_EVAL:$<TARGET_PROPERTY:ZEVO_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
