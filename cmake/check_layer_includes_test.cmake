# cmake -DCHECK=<check_layer_includes.cmake> -DWORK_DIR=<scratch folder> -P check_layer_includes_test.cmake
# Runs the include check on small trees of one file each and fails when it lets a wrong include pass
# or faults a right one.
cmake_minimum_required(VERSION 3.25)

# <file>|<the name it includes>|<ok or fault>
set(cases
  "platform/display.cpp|platform/sdl/sdl_backend.h|fault"  # the core reaching the real backend
  "platform/display.h|platform/sdl/sdl_backend.h|fault"
  "engine/shell.cpp|platform/sdl/sdl_backend.h|fault"      # a layer above, past platform/real.h
  "platform/sdl/audio.cpp|engine/system.h|fault"           # the real backend reaching up
  "engine/shell.cpp|state/state.h|fault"                   # up the layers
  "state/state.cpp|tests/helpers.h|fault"                  # out of the layers
  "engine/shell.cpp|shell.h|fault"                         # no layer named
  "platform/display.cpp|platform/../platform/sdl/sdl_backend.h|fault"  # round a closed folder
  "engine/shell.cpp|engine/../state/state.h|fault"         # up the layers, through ".."
  "platform/display.cpp|<platform/sdl/sdl_backend.h>|fault"  # angle brackets on the root's path
  "engine/shell.cpp|<state/state.h>|fault"
  "engine/shell.cpp|<cstdio>|ok"                           # a system header
  "platform/sdl/audio.cpp|<SDL.h>|ok"
  "engine/shell.cpp|<engine/shell.h>|ok"
  "platform/sdl/audio.cpp|platform/sdl/sdl_backend.h|ok"
  "platform/sdl/audio.cpp|platform/real.h|ok"
  "platform/display.cpp|platform/real.h|ok"
  "engine/shell.cpp|platform/display.h|ok"
  "state/state.cpp|engine/shell.h|ok"
  "state/state.cpp|state/state.h|ok")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 name)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${WORK_DIR})
  if(name MATCHES "^<(.*)>$")
    set(name ${CMAKE_MATCH_1})
    file(WRITE ${WORK_DIR}/${file} "#include <${name}>\n")
  else()
    file(WRITE ${WORK_DIR}/${file} "#include \"${name}\"\n")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -DLAYERS=platform,engine,state -DCLOSED=platform/sdl
      -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0)
    set(got ok)
  elseif(out MATCHES "  ${file}: [a-z]+ includes \"${name}\"")
    set(got fault)
  else()
    set(got "a failure that does not name ${file}: ${out}")
  endif()
  if(NOT got STREQUAL expected)
    string(APPEND failures "  ${file} including \"${name}\": expected ${expected}, got ${got}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "The include check judged wrongly:\n${failures}")
endif()
