# The VST3 plug-in. juce_add_plugin makes the shared-code target ZEVO (a static
# library that the in-process tests and the benchmarks link too) and the bundle
# target ZEVO_VST3.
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
include(ZevoVst3Wrapper)

add_subdirectory(processor)
add_subdirectory(shell)
add_subdirectory(views)
add_subdirectory(editor)

# JUCE is compiled once, here: the modules are linked privately, so their sources
# stay in ZEVO's objects and what links ZEVO (the bundle, the in-process tests, the
# benchmarks) gets only their link dependencies. juce_add_plugin hands the modules'
# availability macros on by itself; the headers come with zevo_core and, for the
# modules zevo_core does not see, from here.
target_include_directories(ZEVO PUBLIC "${CMAKE_SOURCE_DIR}")
zevo_use_juce_headers(ZEVO juce_graphics juce_gui_basics juce_gui_extra juce_audio_processors)
target_link_libraries(ZEVO
    PUBLIC
        zevo_core
        zevo_options
    PRIVATE
        juce::juce_audio_processors
        juce::juce_gui_extra
        juce::juce_recommended_config_flags)

# The bundle's library exports the VST3 entry points and nothing else: our code and
# JUCE's are compiled hidden, and the linker's version script makes the rest local
# (hidden visibility alone leaves what the system headers instantiate).
set_target_properties(ZEVO zevo_core PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
set(ZEVO_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/ZevoVst3Exports.map")
target_link_options(ZEVO_VST3 PRIVATE "LINKER:--version-script=${ZEVO_EXPORTS_MAP}")
set_property(TARGET ZEVO_VST3 APPEND PROPERTY LINK_DEPENDS "${ZEVO_EXPORTS_MAP}")

# The built bundle, as a generator expression for tests and install steps.
set(ZEVO_VST3_BUNDLE "$<GENEX_EVAL:$<TARGET_PROPERTY:ZEVO_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")

# The code a block of chord keys runs, kept together: every function in a section of
# its own and lld given their order (ZevoHotPath.txt), so that after other work has
# pushed the plug-in out of the caches a chord fetches a run of adjacent pages of code
# rather than pieces spread over the whole library. Placement only; without lld the
# bundle links as before.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ZEVO_HAVE_LLD)
if(ZEVO_HAVE_LLD)
    set(ZEVO_HOT_ORDER "${CMAKE_CURRENT_LIST_DIR}/ZevoHotPath.txt")
    target_compile_options(zevo_core PRIVATE -ffunction-sections)
    target_compile_options(ZEVO PRIVATE -ffunction-sections)
    target_compile_options(ZEVO_VST3 PRIVATE -ffunction-sections)
    target_link_options(ZEVO_VST3 PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${ZEVO_HOT_ORDER}")
    set_property(TARGET ZEVO_VST3 APPEND PROPERTY LINK_DEPENDS "${ZEVO_HOT_ORDER}")
else()
    message(STATUS "lld not found: the chord path's code is linked in the default order")
endif()
