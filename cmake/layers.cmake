# The program is built as a stack of static libraries, one per folder, each naming only the ones
# below it (the order is LAYERS in the top-level CMakeLists.txt; docs/architecture.md says what each
# owns). This is the rule every layer above the platform is made by.

# add_layer(<name> [PROGRAM <file>] [PUBLIC <libs...>] [PRIVATE <libs...>])
# The static library of the folder <name>/: every .cpp file below it, except PROGRAM, the main of
# the folder's program, which the folder builds on top of its library. The repository root is the
# include folder, and the engine's character set is used. PUBLIC names the layers its own headers
# include, PRIVATE the ones only its sources call. Every layer also gets a link check.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PROGRAM" "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_PROGRAM)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_PROGRAM})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  use_engine_charset(${name})
  add_link_check(${name})
endfunction()

# add_link_check(<library>)
# Every object of the library linked with only the libraries it names: a call into a layer above (or
# into one it forgot to name) is an undefined reference here, even when no program uses that object
# yet. The platform's two libraries, made by hand, get one too.
function(add_link_check name)
  add_executable(${name}-link-check ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${name}-link-check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}-link-check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link-checks)
  set_property(GLOBAL APPEND PROPERTY LAYER_LINK_CHECKS ${name}-link-check)
endfunction()
