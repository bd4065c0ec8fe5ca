add_purzelbunt_test(NAME tst_bitmapdecoder SOURCES tst_bitmapdecoder.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_picture SOURCES tst_picture.cpp LIBS purzelbunt_core)
