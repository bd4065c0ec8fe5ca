# The colouring book and its palette: real windows under X11 with a window
# manager, driven through the XTEST extension where focus, window shapes,
# stacking and window moves take part.
add_purzelbunt_test(NAME tst_palette SOURCES tst_palette.cpp programfixture.h programtestmain.h
  xtestinput.h xtestinput.cpp x11windows.h x11windows.cpp
  LIBS purzelbunt_app X11::X11 X11::Xtst)
add_purzelbunt_test(NAME tst_colouringbook SOURCES tst_colouringbook.cpp programfixture.h programtestmain.h
  xtestinput.h xtestinput.cpp x11windows.h x11windows.cpp
  messageboxcatcher.h LIBS purzelbunt_app X11::X11 X11::Xtst)
