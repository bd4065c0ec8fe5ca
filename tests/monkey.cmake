# The monkey (tools/monkey) under X with a window manager: 2000 seeded random
# keys, clicks, double clicks and drags on the media kit beside the program;
# the same with the program's child lock, adding the desktop's shortcut keys
# and presses on the window frames and the backdrop, ended by the exit word;
# and a check that it does see an error box when there is one. 77: no X
# display with XTEST and a window manager. Not in a sanitized build: the
# monkey's 2-second limit on the main thread's answer is for the program as
# shipped, which the sanitizers slow down several times.
if(PURZELBUNT_SANITIZE)
  return()
endif()
add_test(NAME monkey COMMAND monkey --events 2000 --seed 1 --program $<TARGET_FILE:purzelbunt>)
add_test(NAME monkey_locked COMMAND monkey --lock --events 2000 --seed 1 --program $<TARGET_FILE:purzelbunt>)
add_test(NAME monkey_errorbox
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/monkey_errorbox.sh
    $<TARGET_FILE:monkey> $<TARGET_FILE:purzelbunt> ${CMAKE_SOURCE_DIR}/media)
set_tests_properties(monkey monkey_locked monkey_errorbox PROPERTIES SKIP_RETURN_CODE 77)
