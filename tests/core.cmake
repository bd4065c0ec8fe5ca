add_purzelbunt_test(NAME tst_mediapath SOURCES tst_mediapath.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_errorreport SOURCES tst_errorreport.cpp LIBS purzelbunt_core)
