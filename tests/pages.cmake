# The colouring book's pages and button pictures, as generated into media/ and resources/.
add_purzelbunt_test(NAME tst_pages SOURCES tst_pages.cpp LIBS purzelbunt_core Qt6::Gui)
target_compile_definitions(tst_pages PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
