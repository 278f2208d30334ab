# cmake -DSOURCE_DIR=<repository> -DLAYERS=<lowest>,...,<highest> -P check_layer_includes.cmake
# Fails when a file of a layer's folder includes, in quotes, a file of a layer above it or of a folder
# that is no layer (the tests, the tools). Every quoted include names its file from the repository
# root, so the first part of the name is the layer it comes from.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layers "${LAYERS}")
set(faults "")
set(below "")  # the layers up to the one being read
foreach(layer IN LISTS layers)
  list(APPEND below ${layer})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.inc)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" name "${line}")
      string(REGEX MATCH "^[^/]*" folder "${name}")
      if(NOT name MATCHES "/" OR NOT folder IN_LIST below)
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        string(APPEND faults "  ${where}: ${layer} includes \"${name}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that go up the layers (${LAYERS}) or out of them:\n${faults}")
endif()
list(LENGTH layers count)
message(STATUS "Every include of the ${count} layers names its own layer or one below it")
