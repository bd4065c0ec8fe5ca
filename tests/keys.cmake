# The key table, the keyboard mapping, the region tables, the fill colours and the flood fill.
add_purzelbunt_test(NAME tst_resolvekey SOURCES tst_resolvekey.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_codepage1252 SOURCES tst_codepage1252.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_keyboardmapping SOURCES tst_keyboardmapping.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_regionsounds SOURCES tst_regionsounds.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_fillcolors SOURCES tst_fillcolors.cpp LIBS purzelbunt_core)
add_purzelbunt_test(NAME tst_floodfill SOURCES tst_floodfill.cpp LIBS purzelbunt_core)
# Speed of the fill; prints its timings, checks no time limit. A benchmark: the
# suite leaves it out (ctest -L benchmark -V runs it).
add_purzelbunt_test(NAME bench_floodfill SOURCES bench_floodfill.cpp LIBS purzelbunt_core)
set_tests_properties(bench_floodfill PROPERTIES LABELS benchmark)
# Dead keys composed through the real X server under a German layout (setxkbmap).
add_purzelbunt_test(NAME tst_deadkeys SOURCES tst_deadkeys.cpp programfixture.h programtestmain.h
  xtestinput.h xtestinput.cpp LIBS purzelbunt_app X11::X11 X11::Xtst)
