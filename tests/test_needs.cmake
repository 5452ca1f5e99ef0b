# What each test needs beyond a processor, as CTest labels: every stage (the native ctest, the
# sanitizers, the scalar, aarch64 and s390x builds) picks its tests by these labels and by the
# folder labels (core, image, ...) rather than by lists of its own.
#
#   kernel-paths    a pixel kernel that has vector paths: its scalar twin's results and the paths
#                   compared with it byte for byte (the scalar build runs exactly these)
#   needs-display   an X server (the tests start a private Xvfb) and a window on it
#   needs-data      the data this tree generated itself (SABLEWIND_ASSETS=ON): the generators and
#                   their files' checks; trees that copy the Linux build's data have no generators
#   whole-timeline  draws every frame of the whole timeline (minutes natively, hours emulated)
#   needs-root      mounts a file system (a small tmpfs that fills up)
#   needs-native    measures the process itself (an address-space limit, the clock a sound device
#                   keeps), which under an emulator would measure the emulator
#
# Included by ctest after the test programs' discovered tests (tests/CMakeLists.txt), where
# test_<folder>_TESTS names the tests of each program built; SABLEWIND_TEST_FOLDERS lists the
# folders. A rule is a label and a regular expression over "<folder>:<test name>".
set(SABLEWIND_TEST_NEEDS
  kernel-paths "^core:(RowConverter[A-Za-z]*|SelectRowConverter|CpuFeatures|KernelRegistry)\\."
  kernel-paths "^image:(BlendFormulas|BlendValues|CompositingPaths|Copy|CopyFromSet|CopyWindow|MaskedOps|SaturatingBytes)\\."
  kernel-paths "^effects:(WaterSurfacePaths|SpriteColumnsPaths|DrawSpriteScaled|VoxelRayPaths)\\."
  kernel-paths "^raster:(GouraudRowPaths|GouraudSpan)\\."
  kernel-paths "^program:Enlargement\\."
  kernel-paths "^scaling:(EnlargementPaths|PictureScalingPaths|WholeFactorEnlargement)\\."
  needs-display "^platform:(DisplayTest|LiveProgramTest|LiveOptionsTest|LiveFaults)\\."
  needs-data "^music:(MusicGenerator|MusicFile|MusicBytes)\\."
  needs-data "^tools:"
  whole-timeline "^program:GoldenDigest\\.EveryFrameOfTheWholeTimeline"
  needs-root "^platform:OfflineFaults\\.AFullDisk"
  needs-native "^platform:OfflineFaults\\.TooLittleMemory"
  needs-native "^platform:(MusicTrackTest|LaunchClock)\\."
)

# Tests that measure wall time or rates hold the quiet_machine lock, and so does the whole
# timeline's digest, which keeps every core busy: ctest -j never runs two of them side by side.
set(SABLEWIND_QUIET_MACHINE_TESTS
  "^platform:(LiveOptionsTest\\.PacedPlay|LiveFaults\\.StopSignals|MusicTrackTest\\.|LaunchClock\\.)"
  "^program:GoldenDigest\\.EveryFrame"
)

foreach(folder IN LISTS SABLEWIND_TEST_FOLDERS)
  foreach(test IN LISTS test_${folder}_TESTS)
    set(labels ${folder})
    set(rules ${SABLEWIND_TEST_NEEDS})
    while(rules)
      list(POP_FRONT rules label pattern)
      if("${folder}:${test}" MATCHES "${pattern}")
        list(APPEND labels ${label})
      endif()
    endwhile()
    set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
    foreach(pattern IN LISTS SABLEWIND_QUIET_MACHINE_TESTS)
      if("${folder}:${test}" MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK quiet_machine)
      endif()
    endforeach()
  endforeach()
endforeach()
