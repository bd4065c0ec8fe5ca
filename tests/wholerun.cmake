# A whole run of the program on the media kit, traced: it must write no file.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
add_purzelbunt_test(NAME tst_wholerun SOURCES tst_wholerun.cpp
  LIBS purzelbunt_app Qt6::WebEngineWidgets ENV SDL_AUDIODRIVER=dummy
  LAUNCHER bash ${CMAKE_CURRENT_SOURCE_DIR}/tracewrites.sh)
