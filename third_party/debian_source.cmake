# Unpacked Debian source packages the build compiles itself on every platform (musl's math,
# the Ogg Vorbis decoder, KissFFT). SABLEWIND_DEBIAN_SOURCES is the cache folder (src/<name>
# under it); a package missing there is fetched once by scripts/fetch-debian-source.sh.
if(NOT SABLEWIND_DEBIAN_SOURCES AND DEFINED ENV{SABLEWIND_DEBIAN_SOURCES})
  set(SABLEWIND_DEBIAN_SOURCES $ENV{SABLEWIND_DEBIAN_SOURCES})
endif()
if(NOT SABLEWIND_DEBIAN_SOURCES)
  # Outside the clone, so that every clone and build tree on the machine shares one download.
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(SABLEWIND_DEBIAN_SOURCES $ENV{XDG_CACHE_HOME}/sablewind/debian-sources)
  else()
    set(SABLEWIND_DEBIAN_SOURCES $ENV{HOME}/.cache/sablewind/debian-sources)
  endif()
endif()
set(SABLEWIND_DEBIAN_SOURCES "${SABLEWIND_DEBIAN_SOURCES}" CACHE PATH "Cache of Debian source packages (src/<name>)")

# Sets OUT_VAR to the unpacked source folder of Debian package NAME, which must hold MARKER
# (a file that proves it is that package).
function(sablewind_debian_source name marker out_var)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-debian-source.sh ${name} ${SABLEWIND_DEBIAN_SOURCES}
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "cannot fetch Debian's ${name} source package into ${SABLEWIND_DEBIAN_SOURCES}")
  endif()
  if(NOT EXISTS ${folder}/${marker})
    message(FATAL_ERROR "${folder} is not the ${name} source package (no ${marker})")
  endif()
  set(${out_var} ${folder} PARENT_SCOPE)
endfunction()
