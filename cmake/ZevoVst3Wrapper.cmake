# The VST3 wrapper the bundle compiles is Debian's, with one fix: JUCE 7.0.5's
# getMidiControllerAssignment indexes its controller table with whatever channel and
# controller number a host asks about, so controller 130 and up (Steinberg's validator
# asks for 130) or a channel past 15 reads past it. The build copies that one source
# from the system JUCE, applies cmake/juce_VST3_Wrapper.patch and compiles the copy in
# place of the system file; every other JUCE file stays the system's. A patch that no
# longer applies (another JUCE) stops the build.
find_program(ZEVO_PATCH patch REQUIRED)

get_target_property(zevo_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(zevo_wrapper_dir "${zevo_juce_modules}/juce_audio_plugin_client/VST3")
set(zevo_wrapper_source "${zevo_wrapper_dir}/juce_VST3_Wrapper.cpp")
set(zevo_wrapper_patch "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper.patch")
# Two folders down, so that the source's "../utility/..." finds nothing beside the copy
# and resolves through -iquote to the system's folder.
set(zevo_wrapper_copy "${CMAKE_BINARY_DIR}/juce_patched/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")

add_custom_command(OUTPUT "${zevo_wrapper_copy}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/juce_patched/juce_audio_plugin_client/VST3"
    COMMAND "${ZEVO_PATCH}" --quiet --fuzz=0 --reject-file=- -o "${zevo_wrapper_copy}.new"
            "${zevo_wrapper_source}" "${zevo_wrapper_patch}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${zevo_wrapper_copy}.new" "${zevo_wrapper_copy}"
    DEPENDS "${zevo_wrapper_source}" "${zevo_wrapper_patch}"
    COMMENT "Patching JUCE's VST3 wrapper (controller table bounds)"
    VERBATIM)
set_source_files_properties("${zevo_wrapper_copy}" PROPERTIES
    GENERATED TRUE
    COMPILE_OPTIONS "-iquote;${zevo_wrapper_dir}")

# The system unit (juce_audio_plugin_client_VST3.cpp) only includes the wrapper source:
# the copy takes its place in what the bundle target compiles.
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${zevo_wrapper_copy}")
