# The song library is compiled at build time: songc (a host tool) reads every
# engine/library/*.songs file, checks each row and writes the library's tables into
# the build tree. A bad row stops the build with its file and line. songc also
# prints the library's figures, measured with the Song Lab's own loop functions.
add_executable(songc
    tools/songc/main.cpp
    tools/songc/LibraryReader.cpp
    tools/songc/LibraryFigures.cpp
    tools/songc/NoLibrary.cpp
    engine/harmony/FillRule.cpp
    engine/harmony/ChordTables.cpp
    songlab/ProgGenModel.cpp)
target_include_directories(songc PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_compile_options(songc PRIVATE -Wall -Wextra)

file(GLOB ZEVO_SONG_FILES CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
    "${CMAKE_CURRENT_SOURCE_DIR}/engine/library/*.songs")
list(SORT ZEVO_SONG_FILES)
list(TRANSFORM ZEVO_SONG_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE ZEVO_SONG_PATHS)

set(ZEVO_SONG_LIBRARY_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/generated/engine/SongLibraryData.cpp")
add_custom_command(
    OUTPUT "${ZEVO_SONG_LIBRARY_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated/engine"
    COMMAND songc "${ZEVO_SONG_LIBRARY_SOURCE}" ${ZEVO_SONG_FILES}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    DEPENDS songc ${ZEVO_SONG_PATHS}
    COMMENT "Compiling the song library"
    VERBATIM)
target_sources(zevo_core PRIVATE "${ZEVO_SONG_LIBRARY_SOURCE}")

# The figures and the budget check for the people who write rows:
#   cmake --build build --target library_figures
add_custom_target(library_figures
    COMMAND songc --stats --budget engine/library/budget.txt ${ZEVO_SONG_FILES}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    USES_TERMINAL
    VERBATIM)
