# The app's sounds, rendered in the build from the recipes in tools/soundgen: one Ogg Vorbis file
# per sound in resources/sounds of the build tree. A clip is rendered again only when the tool
# (its recipes) changes.
set(GROVE_ALARM_SOUNDS Beep Beeps Bell1 Bell2 BicycleBell Birdcall CarHorn ClownHorn CockCrow Cuckoo
  DrumCymbalCrash Fanfare Music1 Music2 Music3 PartyHorn Percussion PianoMusic RingTone Satellite SchoolBell
  ToyNoisemakerHonk Victory Whistle WindChimes WindUp)
set(GROVE_BACKGROUND_SOUNDS Classroom Coffeeshop FireBurning Library OceanShore Rain Stream Ticking Wilderness
  WindThroughTrees WindWithCrickets FastTicking)

pkg_check_modules(SOUNDTOOLS REQUIRED IMPORTED_TARGET fluidsynth espeak-ng vorbisenc vorbisfile vorbis ogg)
find_file(GROVE_SOUNDFONT MuseScore_General_Lite.sf3 PATHS /usr/share/sounds/sf3 NO_DEFAULT_PATH)
if(NOT GROVE_SOUNDFONT)
  message(FATAL_ERROR "The General MIDI SoundFont is missing: install musescore-general-soundfont-small")
endif()

# The tools run at build time: always optimised, never sanitised, so every build type renders fast.
function(grove_build_tool name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
  target_compile_options(${name} PRIVATE ${GROVE_WARNINGS} -O2 -fno-sanitize=all)
  target_link_options(${name} PRIVATE -fno-sanitize=all)
  target_link_libraries(${name} PRIVATE PkgConfig::SOUNDTOOLS)
endfunction()

file(GLOB GROVE_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/soundgen/*.cpp)
grove_build_tool(soundgen ${GROVE_SOUNDGEN_SOURCES})

set(GROVE_SOUND_DIR ${PROJECT_BINARY_DIR}/resources/sounds)
file(MAKE_DIRECTORY ${GROVE_SOUND_DIR})
set(GROVE_SOUND_FILES)
foreach(name ${GROVE_ALARM_SOUNDS} ${GROVE_BACKGROUND_SOUNDS})
  add_custom_command(OUTPUT ${GROVE_SOUND_DIR}/${name}.ogg
    COMMAND soundgen --soundfont ${GROVE_SOUNDFONT} --out ${GROVE_SOUND_DIR} ${name}
    DEPENDS soundgen
    COMMENT "Rendering sound ${name}"
    VERBATIM)
  list(APPEND GROVE_SOUND_FILES ${GROVE_SOUND_DIR}/${name}.ogg)
endforeach()
add_custom_target(grove_sounds ALL DEPENDS ${GROVE_SOUND_FILES})

# The check: every clip present, under -1 dBFS, not silent, loops long enough with a joint that
# does not jump, and no two clips alike. Its table of figures is the record of how the sounds measure.
add_library(grove_soundcheck STATIC ${PROJECT_SOURCE_DIR}/tools/soundcheck/SoundCheck.cpp
  ${PROJECT_SOURCE_DIR}/tools/soundgen/Dsp.cpp ${PROJECT_SOURCE_DIR}/tools/soundgen/OggWriter.cpp)
target_include_directories(grove_soundcheck PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_compile_options(grove_soundcheck PRIVATE ${GROVE_WARNINGS})
target_link_libraries(grove_soundcheck PUBLIC PkgConfig::SOUNDTOOLS)
add_executable(soundcheck ${PROJECT_SOURCE_DIR}/tools/soundcheck/main.cpp)
target_compile_options(soundcheck PRIVATE ${GROVE_WARNINGS})
target_link_libraries(soundcheck PRIVATE grove_soundcheck)
add_dependencies(soundcheck grove_sounds)
