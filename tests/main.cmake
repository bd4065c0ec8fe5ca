add_purzelbunt_test(NAME tst_mainwindow SOURCES tst_mainwindow.cpp programfixture.h programtestmain.h messageboxcatcher.h
  LIBS purzelbunt_app JPEG::JPEG)
add_purzelbunt_test(NAME tst_keycommands SOURCES tst_keycommands.cpp programfixture.h programtestmain.h tonefile.h
  LIBS purzelbunt_app PkgConfig::SNDFILE ENV SDL_AUDIODRIVER=dummy)
