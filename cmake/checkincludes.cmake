# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a module includes a header of a module it must not depend on.
#   cmake -DSOURCE_DIR=<source folder> -P cmake/checkincludes.cmake
# Every #include "folder/file.h" in a module's C++ sources is checked against the
# folders below; includes without a folder (ui_*.h, headers of the same folder)
# are not. The build already refuses headers of modules a target does not link;
# this check also covers headers no target compiles and names each offender.

cmake_minimum_required(VERSION 3.25)

# The folders each module may include from: its own and those of the modules
# its targets link directly (target_link_libraries in <module>/CMakeLists.txt).
# A change to either goes with the other.
set(modules core sound check controls main book browser anim app kit bench)
set(allowed_core     core)
set(allowed_sound    sound core)
set(allowed_check    check sound core)
set(allowed_controls controls core)
set(allowed_main     main controls sound core)
set(allowed_book     book controls core)
set(allowed_browser  browser)
set(allowed_anim     anim browser controls sound core)
set(allowed_app      app main book anim check controls sound core)
set(allowed_kit      kit core)
set(allowed_bench    bench app main controls sound core)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR must name the source folder, not \"${SOURCE_DIR}\".")
endif()
file(REAL_PATH "${SOURCE_DIR}" SOURCE_DIR)

set(wrong 0)
foreach(module IN LISTS modules)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${module}/*.h" "${SOURCE_DIR}/${module}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "No C++ sources in ${SOURCE_DIR}/${module}: wrong SOURCE_DIR?")
  endif()
  list(JOIN allowed_${module} ", " allowed_text)
  foreach(source IN LISTS sources)
    file(READ "${SOURCE_DIR}/${source}" text)
    # One list element per line: characters that CMake lists treat specially
    # cannot be part of a checked include, so they are blanked first.
    string(REGEX REPLACE "[][;\\\\]" "_" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([^\"/]*)/[^\"]*)\"")
        set(header "${CMAKE_MATCH_1}")
        set(folder "${CMAKE_MATCH_2}")
        if(NOT folder IN_LIST allowed_${module})
          message(NOTICE "${source}:${number}: #include \"${header}\": ${module} may include only from ${allowed_text}")
          math(EXPR wrong "${wrong} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) against the layering.")
endif()
