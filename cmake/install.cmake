# What `cmake --install` puts where (GNU install directories under the prefix), and the Debian
# package and the .tar.gz that CPack makes from the same tree.
#
#   bin/sablewind
#   share/sablewind/                    data/ and the music
#   share/applications/                 the desktop entry
#   share/icons/hicolor/<size>/apps/    the icons make_assets draws from the emblem
#   share/metainfo/                     the AppStream metadata
#   share/man/man6/sablewind.6.gz       the manual page
#   share/doc/sablewind/                README, LICENSE, the third-party notices, the Debian
#                                       copyright and changelog
# The program finds its data through ../share/sablewind, so the tree can be moved as a whole.
include(${CMAKE_SOURCE_DIR}/cmake/third_party_notices.cmake)

set(SABLEWIND_APP_ID org.sablewind.Sablewind)
# The project's web address, where the release page offers the files release.sh makes: the
# metadata's home page and screenshot (dist/sablewind-X.Y.Z-screenshot.png, uploaded as
# screenshots/dunes.png) and the package's home page. The application id is this domain reversed.
set(SABLEWIND_HOMEPAGE "https://sablewind.org/" CACHE STRING "The project's web address (ends with /)")
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

# Dates in what is installed come from the last commit (SOURCE_DATE_EPOCH, which release.sh
# sets), so that every build of one commit writes the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(release_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE release_epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT release_epoch)
    set(release_epoch 0)
  endif()
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
set(INSTALLED_DATA_FOLDER ${CMAKE_INSTALL_FULL_DATADIR}/sablewind)

configure_file(${packaging}/${SABLEWIND_APP_ID}.metainfo.xml.in ${generated}/${SABLEWIND_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/sablewind.6.in ${generated}/sablewind.6 @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)

# The libraries compiled into the Linux program from Debian's sources; SDL2, libpng, libX11 and
# the C++ runtime are the system's shared libraries (the package's dependencies).
set(sources ${SABLEWIND_DEBIAN_SOURCES}/src)
sablewind_write_notices(${generated}/THIRD-PARTY-NOTICES
  "musl (math functions), Debian source package musl|${sources}/musl/debian/copyright"
  "libogg, Debian source package libogg|${sources}/libogg/debian/copyright"
  "libvorbis (decoder, vorbisfile), Debian source package libvorbis|${sources}/libvorbis/debian/copyright"
  "KissFFT, Debian source package kissfft|${sources}/kissfft/debian/copyright"
  "libmd (SHA-256), Debian source package libmd|${sources}/libmd/debian/copyright")

# Man pages and Debian changelogs are installed compressed, without a time stamp in the gzip
# header; `gzip -n` is what Debian's own tools use.
find_program(SABLEWIND_GZIP gzip REQUIRED)
foreach(page sablewind.6 changelog)
  add_custom_command(OUTPUT ${generated}/${page}.gz
    COMMAND ${SABLEWIND_GZIP} -9nc ${generated}/${page} > ${generated}/${page}.gz
    DEPENDS ${generated}/${page} VERBATIM)
endforeach()
add_custom_target(compressed_pages ALL DEPENDS ${generated}/sablewind.6.gz ${generated}/changelog.gz)

install(TARGETS sablewind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SABLEWIND_RUN_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/sablewind
        PATTERN .assets_stamp EXCLUDE)
install(FILES ${SABLEWIND_RUN_DIR}/tolmefixed.ogg DESTINATION ${CMAKE_INSTALL_DATADIR}/sablewind)
install(FILES ${packaging}/${SABLEWIND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 64 128)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/sablewind.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SABLEWIND_APP_ID}.png)
endforeach()
install(FILES ${generated}/${SABLEWIND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/sablewind.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${generated}/THIRD-PARTY-NOTICES
              ${generated}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- CPack: the .deb and the .tar.gz of the same tree -----------------------------------------
set(CPACK_PACKAGE_NAME sablewind)
set(CPACK_PACKAGE_VENDOR "The Sablewind developers")
set(CPACK_PACKAGE_CONTACT "The Sablewind developers <sablewind@sablewind.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual presentation drawn in software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME sablewind-${PROJECT_VERSION}-linux-x86_64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_SET_DESTDIR OFF)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Every staged file gets the commit's time and plain modes before the archives are written.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/normalise_staging.cmake)
set(CPACK_SABLEWIND_EPOCH ${release_epoch})

set(CPACK_DEBIAN_FILE_NAME sablewind_${PROJECT_VERSION}_amd64.deb)
# The program is not a game (lintian keeps "games" for programs in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sablewind takes over the screen at 640x480, plays its music and draws a fixed
sequence of scenes in time with it. Every pixel is computed in software at
320x200 and doubled onto the screen. It can also write the frames as pictures
or as a video file.")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SABLEWIND_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
