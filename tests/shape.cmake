# The palette window's stored shape and the built-in pictures, read from the
# committed files of the source tree.
add_purzelbunt_test(NAME tst_storedshape SOURCES tst_storedshape.cpp LIBS purzelbunt_core)
target_compile_definitions(tst_storedshape PRIVATE RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
add_purzelbunt_test(NAME tst_builtinart SOURCES tst_builtinart.cpp LIBS Qt6::Gui)
target_compile_definitions(tst_builtinart PRIVATE RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
