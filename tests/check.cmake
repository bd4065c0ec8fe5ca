# `purzelbunt --check`: the real program run over folders made by the test, with
# no display in its environment; the shipped kit checks clean.
add_purzelbunt_test(NAME tst_checkcommand SOURCES tst_checkcommand.cpp
  LIBS Qt6::Gui JPEG::JPEG PkgConfig::SNDFILE)
target_compile_definitions(tst_checkcommand PRIVATE
  PURZELBUNT_VERSION="${PROJECT_VERSION}" MEDIA_DIR="${CMAKE_SOURCE_DIR}/media")
add_dependencies(tst_checkcommand purzelbunt)
