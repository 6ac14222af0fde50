# What the web build takes from the build machine, and how its programs are linked.
# Only the header-only libraries are taken from /usr/include, each through a link of
# its own, so that none of the machine's other headers reach the WebAssembly compile.
set(QT_WEB_HEADERS "${CMAKE_BINARY_DIR}/web_headers")
file(MAKE_DIRECTORY "${QT_WEB_HEADERS}")
foreach(header_dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${header_dir}")
    message(FATAL_ERROR "/usr/include/${header_dir} is missing (run scripts/setup.sh)")
  endif()
  file(CREATE_LINK "/usr/include/${header_dir}" "${QT_WEB_HEADERS}/${header_dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${QT_WEB_HEADERS}")
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# A broken prefs.json or level file is handled through exceptions; without them it would
# end the program. Wasm exceptions do not survive the optimiser with ASYNCIFY, and the
# game needs neither ASYNCIFY nor threads: its frame loop is the browser's.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions -sALLOW_MEMORY_GROWTH=1")

# Programs run under node read and write the real file system (the asset folders, the
# tests' temporary folders), see the environment, and exit with their own exit code.
set(QT_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/backends/web/node_environment.js")
# Node 20's own fetch() shadows the one emscripten's loader expects.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING
    "How the build runs its WebAssembly programs" FORCE)

if(QT_BUILD_TESTS)
  # GoogleTest from Debian's sources, built for the web without threads and without
  # this project's warnings.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest"
                   EXCLUDE_FROM_ALL)
  foreach(gtest_target gtest gtest_main)
    set_target_properties(${gtest_target} PROPERTIES COMPILE_OPTIONS "")
    target_link_options(${gtest_target} INTERFACE ${QT_NODE_LINK_OPTIONS})
    if(NOT TARGET GTest::${gtest_target})
      add_library(GTest::${gtest_target} ALIAS ${gtest_target})
    endif()
  endforeach()
endif()

# What the tests under node leave out, and why. Not built at all: gl_tests (they draw through
# OpenGL on an offscreen EGL context; the browser's WebGL is not under node) and desktop_tests
# (SDL's window). The cases below test what node's file system and emscripten's C library do
# not have; the native builds run them all.
set(QT_TESTS_LEFT_OUT_prefs_tests
    # emscripten keeps no user database: without HOME there is no home folder to find
    # (the page always names its data folder).
    DataFolderTest.WithoutHomeStillGivesAnAbsoluteFolder
    # No file size limit (setrlimit) to write past.
    FileStorageTest.AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile
    # The local zone is the JavaScript engine's; TZ is not read.
    SystemLocalClockTest.ReadsWallClockTimeOfTheLocalZone
    # No FIFOs to refuse.
    SettingsStoreTest.OnlyARegularFileOfAtMostOneMiBIsRead
    # No fork, so no killed process whose save was cut short, and no second process
    # holding the data folder's lock.
    SettingsStoreTest.LoadRemovesWhatKilledSavesLeftBehind
    DataFolderLockTest.OneProcessOwnsAFolderAndACrashLeavesNoLockBehind)
set(QT_TESTS_LEFT_OUT_runner_tests
    # No FIFOs, no fork, no file size limit (as above).
    OutsideFiles.LevelFilesThatCannotBeReadAreNamedAndTheGameGoesOn
    OutsideFiles.StartUpRemovesTheTemporaryFilesOfKilledRuns
    OutsideFiles.ASavePastTheFileSizeLimitKeepsTheOldProgress)
set(QT_TESTS_LEFT_OUT_game_tests
    # No FIFOs.
    LevelFileTest.OnlyRegularFilesOfAtMost256KiBAreRead)
set(QT_TESTS_LEFT_OUT_checker_tests
    # No FIFOs.
    CheckerVerdictTest.EveryFileNamedLikeALevelIsCountedAndOneThatCannotBeReadFails)
set(QT_TESTS_LEFT_OUT_asset_location_tests
    # Under node the running program is node itself; the page finds its assets at a fixed
    # root, never beside the program.
    ProgramPathTest.IsThisTestBinary)
