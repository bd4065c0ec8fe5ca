# `purzelbunt --check`: the real program run over folders made by the test, with
# no display in its environment; the shipped kit checks clean.
add_purzelbunt_test(NAME tst_checkcommand SOURCES tst_checkcommand.cpp
  LIBS Qt6::Gui JPEG::JPEG PkgConfig::SNDFILE)
target_compile_definitions(tst_checkcommand PRIVATE
  PURZELBUNT_VERSION="${PROJECT_VERSION}" MEDIA_DIR="${CMAKE_SOURCE_DIR}/media")
add_dependencies(tst_checkcommand purzelbunt)

# The time of the check over the shipped kit; a benchmark, left out of the suite
# (ctest -L benchmark -V runs it).
add_purzelbunt_test(NAME bench_check SOURCES bench_check.cpp LIBS Qt6::Core)
target_compile_definitions(bench_check PRIVATE MEDIA_DIR="${CMAKE_SOURCE_DIR}/media")
add_dependencies(bench_check purzelbunt)
set_tests_properties(bench_check PROPERTIES LABELS benchmark)
