# Benchmarks of what a user waits for: they print their figures and check no
# time limit. The suite leaves them out (ctest -L benchmark -V runs them).
#
# The program's start and memory against the least Qt Widgets program, and the
# animation window's first opening, on an X server of its own.
add_test(NAME bench_start COMMAND bash ${CMAKE_SOURCE_DIR}/tools/bench-start.sh ${CMAKE_BINARY_DIR} 5)
set_tests_properties(bench_start PROPERTIES LABELS benchmark)
