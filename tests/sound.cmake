# The sound player runs on SDL's disk driver: what the device is handed is
# written to a file that the tests read back.
add_purzelbunt_test(NAME tst_soundplayer SOURCES tst_soundplayer.cpp diskoutput.h tonefile.h
  LIBS purzelbunt_sound PkgConfig::SNDFILE SDL2::SDL2
  ENV SDL_AUDIODRIVER=disk)
# The wave stream alone: what SDL holds while it converts, through SDL's memory hooks.
add_purzelbunt_test(NAME tst_wavestream SOURCES tst_wavestream.cpp sdlallocations.h tonefile.h
  LIBS purzelbunt_sound PkgConfig::SNDFILE SDL2::SDL2)
add_purzelbunt_test(NAME tst_notifyhandler SOURCES tst_notifyhandler.cpp LIBS purzelbunt_sound)
# The player's opening and start-up latency; a benchmark, left out of the suite.
add_purzelbunt_test(NAME bench_sound SOURCES bench_sound.cpp diskoutput.h tonefile.h
  LIBS purzelbunt_sound PkgConfig::SNDFILE SDL2::SDL2
  ENV SDL_AUDIODRIVER=disk)
set_tests_properties(bench_sound PROPERTIES LABELS benchmark)
