add_purzelbunt_test(NAME tst_jpegpicture SOURCES tst_jpegpicture.cpp LIBS purzelbunt_core JPEG::JPEG)
