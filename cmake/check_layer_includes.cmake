# cmake -DSOURCE_DIR=<repository> -DLAYERS=<lowest>,...,<highest> [-DCLOSED=<folder>,...]
#       -P check_layer_includes.cmake
# Fails when a file of a layer's folder includes, in quotes, a file of a layer above it, of a folder
# that is no layer (the tests, the tools), or of a closed folder from outside that folder. A closed
# folder is a library of its own inside a layer's folder that no other library names (platform/sdl/,
# the real backend: only the game's program links it, and reaches it through platform/real.h); its
# files count as their layer's for the order. Every quoted include names its file from the repository
# root, so the first part of the name is the layer it comes from; a name that steps through "." or
# ".." is a fault, since it could reach any folder unseen. An include in angle brackets whose first
# part is a layer is read as a quoted one: the repository root is on the include path too.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" closed "${CLOSED}")

# The closed folder that holds the repository-relative path, or "" when none does.
function(closed_folder_of path out)
  set(found "")
  foreach(folder IN LISTS closed)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
set(below "")  # the layers up to the one being read
foreach(layer IN LISTS layers)
  list(APPEND below ${layer})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.inc)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
    closed_folder_of("${where}" home)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" name "${line}")
      string(REGEX MATCH "^[^/]*" folder "${name}")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<" AND NOT folder IN_LIST layers)
        continue()  # a system or library header
      endif()
      closed_folder_of("${name}" inside)
      if(NOT name MATCHES "/" OR NOT folder IN_LIST below OR name MATCHES "(^|/)\\.\\.?(/|$)")
        string(APPEND faults "  ${where}: ${layer} includes \"${name}\"\n")
      elseif(inside AND NOT inside STREQUAL home)
        string(APPEND faults "  ${where}: ${layer} includes \"${name}\" from the closed ${inside}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR
    "Includes that go up the layers (${LAYERS}), out of them or into a closed folder (${CLOSED}):\n${faults}")
endif()
list(LENGTH layers count)
message(STATUS
  "Every include of the ${count} layers names its own layer or one below it, and no closed folder from outside")
