# The program is built as a stack of static libraries, each naming only the ones below it (the map of
# the layers is in the top-level CMakeLists.txt). These are the rules every layer is made by.

# add_layer(<name> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
# A static library with the repository root as its include folder and the engine's character set.
# PUBLIC names the layers its own headers include, PRIVATE the ones only its sources call. Without
# sources (a folder whose code is not written yet) it is an interface library that only passes its
# layers on, so the layers above can name it all the same. Every static layer also gets a link check.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PUBLIC;PRIVATE")
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  use_engine_charset(${name})
  # Every object of the library linked with only the layers it names: a call into a layer above (or
  # into one it forgot to name) is an undefined reference here, even when no program uses that
  # object yet.
  add_executable(${name}-link-check ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${name}-link-check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}-link-check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link-checks)
  set_property(GLOBAL APPEND PROPERTY LAYER_LINK_CHECKS ${name}-link-check)
endfunction()

# add_game_module(<name> [RECORDS <files...>] [PUBLIC <libs...>] [PRIVATE <libs...>])
# The behaviour layer of one module folder (enemies, bosses, homing, collision): every .cpp file
# below the folder, except the RECORDS, which hold the folder's record arrays and go into the record
# layer, game_records, below every behaviour. A new file in the folder is behaviour by default.
function(add_game_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "RECORDS;PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_RECORDS)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    target_sources(game_records PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_layer(${name} SOURCES ${sources} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()
