# A whole run of the program on the media kit, traced: it must write no file.
add_purzelbunt_test(NAME tst_wholerun SOURCES tst_wholerun.cpp webpage.h webpage.cpp
  LIBS purzelbunt_app ENV SDL_AUDIODRIVER=dummy
  LAUNCHER bash ${CMAKE_CURRENT_SOURCE_DIR}/tracewrites.sh)
