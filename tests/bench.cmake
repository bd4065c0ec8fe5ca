# Benchmarks of what a user waits for: they print their figures and check no
# time limit. The suite leaves them out (ctest -L benchmark -V runs them).
#
# A key press to its picture on the screen, for the kit's 640x480 pictures
# beside the program (tools/bench-picture.sh prints it beside libjpeg alone).
add_purzelbunt_test(NAME bench_keypicture SOURCES bench_keypicture.cpp programtestmain.h
  LIBS purzelbunt_app purzelbunt_timings X11::X11 ENV SDL_AUDIODRIVER=dummy)
add_dependencies(bench_keypicture purzelbunt_media)
# The program's start and memory against the least Qt Widgets program, and the
# animation window's first opening, on an X server of its own.
add_test(NAME bench_start COMMAND bash ${CMAKE_SOURCE_DIR}/tools/bench-start.sh ${CMAKE_BINARY_DIR} 5)
set_tests_properties(bench_keypicture bench_start PROPERTIES LABELS benchmark)
