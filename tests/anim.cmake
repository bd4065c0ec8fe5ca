# The animation window in the real program, with the real web engine under X;
# "web.wav" plays through SDL's disk driver, whose output the test reads back.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
add_purzelbunt_test(NAME tst_animationwindow SOURCES tst_animationwindow.cpp diskoutput.h messageboxcatcher.h tonefile.h
  x11windows.h x11windows.cpp
  LIBS purzelbunt_app PkgConfig::SNDFILE SDL2::SDL2 Qt6::WebEngineWidgets X11::X11
  ENV SDL_AUDIODRIVER=disk)
