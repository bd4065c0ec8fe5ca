# The child lock. The input grab in the test's own process, on the suite's
# display; the locked program as a child process on an X server of the test's
# own under each window manager the lock must hold on (Xvfb, the window
# managers, their panels and xmessage from install-deps): tst_childlock under
# openbox, bound as the test says, and tst_childlock_<name> under the others
# with their own bindings. The sanitized build runs it under openbox alone: the
# lock's code is the same under all of them.
add_purzelbunt_test(NAME tst_inputgrab SOURCES tst_inputgrab.cpp programtestmain.h
  desktopprobe.h desktopprobe.cpp xtestinput.h xtestinput.cpp
  LIBS purzelbunt_app program_observer)
add_purzelbunt_test(NAME tst_childlock SOURCES tst_childlock.cpp
  desktopprobe.h desktopprobe.cpp privatedesktop.h privatedesktop.cpp xtestinput.h xtestinput.cpp
  LIBS Qt6::Gui program_observer)
add_dependencies(tst_childlock purzelbunt purzelbunt_browser)
if(NOT PURZELBUNT_SANITIZE)
  foreach(manager mutter xfwm4 icewm kwin)
    add_test(NAME tst_childlock_${manager} COMMAND tst_childlock)
    set_tests_properties(tst_childlock_${manager} PROPERTIES
      ENVIRONMENT PURZELBUNT_TEST_WINDOW_MANAGER=${manager})
  endforeach()
endif()
