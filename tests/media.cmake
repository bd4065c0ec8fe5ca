# The media kit beside the program, and the program installed as a desktop program.
# The kit's loudness is measured as EBU R 128 does, by libebur128.
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
add_purzelbunt_test(NAME tst_mediakit SOURCES tst_mediakit.cpp
  LIBS purzelbunt_core purzelbunt_sound PkgConfig::SNDFILE PkgConfig::EBUR128 SDL2::SDL2)
# The test reads the kit where the build puts it: beside the program, which is
# beside the test.
add_dependencies(tst_mediakit purzelbunt_media)

# The desktop entry and the AppStream metainfo, as the desktop's own validators see them.
add_test(NAME desktop_entry COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/packaging/purzelbunt.desktop)
add_test(NAME appstream_metainfo
  COMMAND appstreamcli validate --no-net ${CMAKE_SOURCE_DIR}/packaging/io.github.purzelbunt.purzelbunt.metainfo.xml)

# `cmake --install` into a scratch prefix: the program with its kit in a folder of
# their own, the launcher on the PATH, the desktop entry, icons and metainfo.
add_test(NAME install_layout
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_layout.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
