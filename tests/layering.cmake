# Every include between the modules points the allowed way.
add_test(NAME include_layering
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tools/checkincludes.cmake)
