# The animation window in the real program, with the real web engine under X;
# "web.wav" plays through SDL's disk driver, whose output the test reads back.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
set(animation_env SDL_AUDIODRIVER=disk)
# The engine refuses to start as root with its sandbox on: a test run as root
# switches the sandbox off for itself. The program never does.
execute_process(COMMAND id -u OUTPUT_VARIABLE animation_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(animation_uid STREQUAL "0")
  list(APPEND animation_env QTWEBENGINE_DISABLE_SANDBOX=1)
endif()
add_purzelbunt_test(NAME tst_animationwindow SOURCES tst_animationwindow.cpp diskoutput.h messageboxcatcher.h tonefile.h
  LIBS purzelbunt_app PkgConfig::SNDFILE SDL2::SDL2 Qt6::WebEngineWidgets
  ENV ${animation_env})
