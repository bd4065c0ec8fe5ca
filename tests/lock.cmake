# The child lock. The keyboard grab in the test's own process, on the suite's
# display; the locked program as a child process on an X server of the test's
# own, with openbox bound as the test says (Xvfb, openbox and xmessage from
# install-deps).
add_purzelbunt_test(NAME tst_inputgrab SOURCES tst_inputgrab.cpp programtestmain.h
  desktopprobe.h desktopprobe.cpp xtestinput.h xtestinput.cpp
  LIBS purzelbunt_app program_observer)
add_purzelbunt_test(NAME tst_childlock SOURCES tst_childlock.cpp
  desktopprobe.h desktopprobe.cpp privatedesktop.h privatedesktop.cpp xtestinput.h xtestinput.cpp
  LIBS Qt6::Gui program_observer)
add_dependencies(tst_childlock purzelbunt purzelbunt_browser)
