# Flags every target of the project shares: the JUCE configuration must be the same
# in every translation unit that sees JUCE headers, or class layouts differ.
add_library(zevo_options INTERFACE)
target_compile_definitions(zevo_options INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)
target_compile_options(zevo_options INTERFACE -Wall -Wextra)
# Thru's chord table (the best chord of each of the 4,096 pitch-class sets) is worked
# out by the compiler; clang's default budget of constant-evaluation steps is too
# small for it (GCC's is not).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(zevo_options INTERFACE -fconstexpr-steps=100000000)
endif()

if(ZEVO_SANITIZE)
    target_compile_options(zevo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(zevo_options INTERFACE -fsanitize=address,undefined)
    target_compile_definitions(zevo_options INTERFACE ZEVO_SANITIZE=1)
endif()

# The fuzz build: everything instrumented for libFuzzer's coverage and checked by the
# sanitizers; the fuzz targets add libFuzzer's main when they link.
if(ZEVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZEVO_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(zevo_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
    target_link_options(zevo_options INTERFACE -fsanitize=address,undefined)
endif()

# Gives a target JUCE module headers and their availability macros, without the
# module sources (those are compiled once, by the binary at the end).
function(zevo_use_juce_headers target)
    foreach(module IN LISTS ARGN)
        target_include_directories(${target} SYSTEM PUBLIC
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
endfunction()

# A static library that compiles the headless JUCE modules once, for binaries that
# link zevo_core without the plug-in (core tests, tools, benchmarks).
function(zevo_add_headless_juce target)
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE juce::juce_core juce::juce_events juce::juce_audio_basics juce::juce_data_structures
        PUBLIC zevo_options)
    zevo_use_juce_headers(${target} juce_core juce_events juce_audio_basics juce_data_structures)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
