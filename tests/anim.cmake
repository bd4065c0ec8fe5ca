# The animation window in the real program, with the real web engine under X;
# "web.wav" plays through SDL's disk driver, whose output the test reads back.
add_purzelbunt_test(NAME tst_animationwindow SOURCES tst_animationwindow.cpp diskoutput.h messageboxcatcher.h tonefile.h
  webpage.h webpage.cpp x11windows.h x11windows.cpp
  LIBS purzelbunt_app PkgConfig::SNDFILE SDL2::SDL2 X11::X11
  ENV SDL_AUDIODRIVER=disk)
