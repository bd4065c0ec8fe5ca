add_purzelbunt_test(NAME tst_mainwindow SOURCES tst_mainwindow.cpp messageboxcatcher.h
  LIBS purzelbunt_app JPEG::JPEG)
add_purzelbunt_test(NAME tst_keycommands SOURCES tst_keycommands.cpp tonefile.h
  LIBS purzelbunt_app PkgConfig::SNDFILE ENV SDL_AUDIODRIVER=dummy)
