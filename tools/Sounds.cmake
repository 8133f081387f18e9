# The app's sounds, rendered in the build from the recipes in tools/soundgen: one Ogg Vorbis file
# per sound in resources/sounds of the build tree. A clip is rendered again only when the tool
# (its recipes) or the SoundFont changes.
set(GROVE_ALARM_SOUNDS Beep Beeps Bell1 Bell2 BicycleBell Birdcall CarHorn ClownHorn CockCrow Cuckoo
  DrumCymbalCrash Fanfare Music1 Music2 Music3 PartyHorn Percussion PianoMusic RingTone Satellite SchoolBell
  ToyNoisemakerHonk Victory Whistle WindChimes WindUp)
set(GROVE_BACKGROUND_SOUNDS Classroom Coffeeshop FireBurning Library OceanShore Rain Stream Ticking Wilderness
  WindThroughTrees WindWithCrickets FastTicking)

pkg_check_modules(SOUNDTOOLS REQUIRED IMPORTED_TARGET fluidsynth espeak-ng vorbisenc vorbisfile vorbis ogg libebur128)

# A tree can take its sounds from another tree that rendered them (the sanitizer tree takes the
# normal tree's): they are copied, and copied again when they change there. Empty, they are rendered.
set(GROVE_PREBUILT_SOUNDS "" CACHE PATH "Folder of sounds rendered by another build tree, copied instead of rendering")

# The tools run at build time: always optimised, never sanitised, so every build type renders
# and checks fast. -fno-sanitize=all comes after the tree's own -fsanitize options and wins.
function(grove_build_tool name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
  target_compile_options(${name} PRIVATE ${GROVE_WARNINGS} -O2 -fno-sanitize=all)
  target_link_options(${name} PRIVATE -fno-sanitize=all)
  target_link_libraries(${name} PRIVATE PkgConfig::SOUNDTOOLS)
endfunction()

set(GROVE_SOUND_DIR ${PROJECT_BINARY_DIR}/resources/sounds)
file(MAKE_DIRECTORY ${GROVE_SOUND_DIR})
set(GROVE_SOUND_FILES)
if(GROVE_PREBUILT_SOUNDS)
  get_filename_component(prebuilt "${GROVE_PREBUILT_SOUNDS}" ABSOLUTE)
  if(prebuilt STREQUAL GROVE_SOUND_DIR)
    message(FATAL_ERROR "GROVE_PREBUILT_SOUNDS is this tree's own sound folder: leave it empty to render here")
  endif()
  foreach(name ${GROVE_ALARM_SOUNDS} ${GROVE_BACKGROUND_SOUNDS})
    if(NOT EXISTS "${prebuilt}/${name}.ogg")
      message(FATAL_ERROR "GROVE_PREBUILT_SOUNDS: ${prebuilt}/${name}.ogg is missing; "
        "build the tree that renders the sounds first, or leave GROVE_PREBUILT_SOUNDS empty to render them here")
    endif()
    add_custom_command(OUTPUT ${GROVE_SOUND_DIR}/${name}.ogg
      COMMAND ${CMAKE_COMMAND} -E copy ${prebuilt}/${name}.ogg ${GROVE_SOUND_DIR}/${name}.ogg
      DEPENDS ${prebuilt}/${name}.ogg
      COMMENT "Copying sound ${name}"
      VERBATIM)
    list(APPEND GROVE_SOUND_FILES ${GROVE_SOUND_DIR}/${name}.ogg)
  endforeach()
else()
  # The General MIDI SoundFont of the instrument clips.
  find_file(GROVE_SOUNDFONT MuseScore_General_Lite.sf3 PATHS /usr/share/sounds/sf3 NO_DEFAULT_PATH
    DOC "General MIDI SoundFont (.sf2 or .sf3) the instrument clips are rendered with")
  if(NOT GROVE_SOUNDFONT)
    message(FATAL_ERROR "The General MIDI SoundFont is missing: install musescore-general-soundfont-small, "
      "or give one with -DGROVE_SOUNDFONT=FILE (.sf2 or .sf3)")
  elseif(NOT EXISTS "${GROVE_SOUNDFONT}" OR IS_DIRECTORY "${GROVE_SOUNDFONT}")
    message(FATAL_ERROR "GROVE_SOUNDFONT: no SoundFont file at '${GROVE_SOUNDFONT}'")
  endif()
  file(GLOB GROVE_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/soundgen/*.cpp)
  grove_build_tool(soundgen ${GROVE_SOUNDGEN_SOURCES})
  foreach(name ${GROVE_ALARM_SOUNDS} ${GROVE_BACKGROUND_SOUNDS})
    add_custom_command(OUTPUT ${GROVE_SOUND_DIR}/${name}.ogg
      COMMAND soundgen --soundfont ${GROVE_SOUNDFONT} --out ${GROVE_SOUND_DIR} ${name}
      DEPENDS soundgen ${GROVE_SOUNDFONT}
      COMMENT "Rendering sound ${name}"
      VERBATIM)
    list(APPEND GROVE_SOUND_FILES ${GROVE_SOUND_DIR}/${name}.ogg)
  endforeach()
endif()
add_custom_target(grove_sounds ALL DEPENDS ${GROVE_SOUND_FILES})

# The check: every clip present, under -1 dBFS, not silent, no DC offset, no rumble under a loop,
# loops long enough with a joint that does not jump, and no two clips alike. Its table of figures is the record of how the sounds measure.
if(NOT GROVE_BUILD_TESTS)
  return()
endif()
# The suites test the check's code as the tree builds it; the tool that checks every clip is
# built as the other tools are.
set(GROVE_SOUNDCHECK_SOURCES ${PROJECT_SOURCE_DIR}/tools/soundcheck/SoundCheck.cpp
  ${PROJECT_SOURCE_DIR}/tools/soundgen/Dsp.cpp ${PROJECT_SOURCE_DIR}/tools/soundgen/OggWriter.cpp)
add_library(grove_soundcheck STATIC ${GROVE_SOUNDCHECK_SOURCES})
target_include_directories(grove_soundcheck PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_compile_options(grove_soundcheck PRIVATE ${GROVE_WARNINGS})
target_link_libraries(grove_soundcheck PUBLIC PkgConfig::SOUNDTOOLS)
grove_build_tool(soundcheck ${PROJECT_SOURCE_DIR}/tools/soundcheck/main.cpp ${GROVE_SOUNDCHECK_SOURCES})
add_dependencies(soundcheck grove_sounds)
