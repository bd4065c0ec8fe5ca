# The animation window in the real program, with the real web engine under X;
# "web.wav" plays through SDL's disk driver, whose output the test reads back.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
add_purzelbunt_test(NAME tst_animationwindow SOURCES tst_animationwindow.cpp diskoutput.h messageboxcatcher.h tonefile.h
  x11windows.h x11windows.cpp
  LIBS purzelbunt_app PkgConfig::SNDFILE SDL2::SDL2 Qt6::WebEngineWidgets X11::X11
  ENV SDL_AUDIODRIVER=disk)
# Qt WebEngine under AddressSanitizer: it deletes some of its own objects
# through a pointer to a type of another size than the object's (new and delete
# both inside libQt6WebEngineCore, no code of ours on the stack), and the
# Chromium inside it leaves objects to the end of the process by design, which
# LeakSanitizer takes for hundreds of leaks. Those two checks would end the test
# there; the others (bounds, use after free) stay on.
if(PURZELBUNT_SANITIZE MATCHES "address")
  set_property(TEST tst_animationwindow APPEND PROPERTY ENVIRONMENT
    ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
endif()
