# The word table, compiled into the app so that captions have words even when
# resources/Language.txt is missing or damaged. Generated from the table at build time, so the
# file stays the one place where words are written.
#
# Included by CMakeLists.txt, it adds the generated source to grove_app; run with
# cmake -DIN=... -DOUT=... -P, it writes that source.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" table)
  set(delimiter "grove_words")
  string(FIND "${table}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} holds the text ')${delimiter}\"', which ends the generated literal")
  endif()
  file(WRITE "${OUT}.new"
    "// Generated from resources/Language.txt by tools/BuiltinWords.cmake; do not edit.\n"
    "#include \"language/LanguageManager.hpp\"\n\n"
    "namespace grove {\n\n"
    "std::string_view builtinWordTable() {\n"
    "    static constexpr std::string_view words = R\"${delimiter}(${table})${delimiter}\";\n"
    "    return words;\n"
    "}\n\n"
    "}  // namespace grove\n")
  file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.new")
  return()
endif()

set(GROVE_BUILTIN_WORDS ${PROJECT_BINARY_DIR}/generated/BuiltinWords.cpp)
add_custom_command(OUTPUT ${GROVE_BUILTIN_WORDS}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/resources/Language.txt -DOUT=${GROVE_BUILTIN_WORDS}
    -P ${PROJECT_SOURCE_DIR}/tools/BuiltinWords.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/Language.txt ${PROJECT_SOURCE_DIR}/tools/BuiltinWords.cmake
  COMMENT "Compiling in the word table"
  VERBATIM)
target_sources(grove_app PRIVATE ${GROVE_BUILTIN_WORDS})
