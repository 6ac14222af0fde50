# The web build's programs (included from src/CMakeLists.txt when building with emscripten).

# The headless runner under node: `quarterturn_headless.js --script FILE` plays a script
# as `quarterturn --headless` does, reading and writing the real file system.
add_executable(quarterturn_headless main/quarterturn_node_main.cpp main/headless_run.cpp)
target_link_libraries(quarterturn_headless PRIVATE qt_runner)
target_link_options(quarterturn_headless PRIVATE ${QT_NODE_LINK_OPTIONS})
# It runs on the build machine only (for tests), so it may know the build's asset folders.
target_compile_definitions(quarterturn_headless PRIVATE QT_DEFAULT_ASSETS_DIR="${QT_ASSETS_DIR}"
                           QT_GENERATED_ASSETS_DIR="${QT_GENERATED_ASSETS_DIR}")

# The GL renderer on the page's WebGL 2 context: the renderer's sources but the offscreen
# EGL context (a desktop's), which the browser has no use for.
file(GLOB web_gl_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/backends/gl/*.cpp")
list(FILTER web_gl_sources EXCLUDE REGEX "/offscreen_[a-z_]*\\.cpp$")
add_library(qt_gl STATIC ${web_gl_sources})
target_include_directories(qt_gl PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(qt_gl PUBLIC qt_platform)
target_link_options(qt_gl PUBLIC -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The web backend: the page's canvas, touches, storage and frames.
qt_module(web DIR src/backends/web DEPS qt_gl qt_headless)
# The desktop's OpenAL device plays through emscripten's OpenAL over Web Audio.
target_sources(qt_web PRIVATE "${CMAKE_SOURCE_DIR}/src/backends/desktop/openal_audio_device.cpp")
target_link_options(qt_web PUBLIC -lopenal -lidbfs.js
                    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/backends/web/web_page.js")

# The page: build/web/page/index.html with its script, program and packed files.
set(QT_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
add_executable(quarterturn_web main/quarterturn_web_main.cpp)
target_link_libraries(quarterturn_web PRIVATE qt_web qt_game)
set_target_properties(quarterturn_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${QT_WEB_PAGE_DIR}")
# The page around the game is web/'s (web/page.cmake completes the folder); the app icons
# are served as files of their own, not packed.
set(web_shell "${CMAKE_SOURCE_DIR}/web/shell.html")
target_link_options(quarterturn_web PRIVATE
  -sENVIRONMENT=web -sMINIFY_HTML=0 "SHELL:--shell-file ${web_shell}"
  "SHELL:--preload-file ${QT_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${QT_GENERATED_ASSETS_DIR}@/generated"
  "SHELL:--exclude-file ${QT_GENERATED_ASSETS_DIR}/Icons")
set_property(TARGET quarterturn_web APPEND PROPERTY LINK_DEPENDS "${web_shell}"
             "${CMAKE_SOURCE_DIR}/src/backends/web/web_page.js")
add_dependencies(quarterturn_web generated_assets)

# What of the web backend is plain arithmetic is tested under node without a page.
if(QT_BUILD_TESTS)
  file(GLOB web_test_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/backends/web/*.cpp")
  add_executable(web_tests ${web_test_sources} backends/web/page_surface.cpp
                           backends/web/primary_finger.cpp)
  target_include_directories(web_tests PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(web_tests PRIVATE qt_math GTest::gtest GTest::gtest_main)
  qt_discover_tests(web_tests)
endif()

# The same scripts, the whole campaign among them, played here under node and by the native
# build, must print the same dumps. The native side is the release build's.
set(QT_NATIVE_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH
    "The native build whose dumps the web build's must match")
if(QT_BUILD_TESTS)
  add_test(NAME same_dumps_native_and_wasm
           COMMAND bash "${CMAKE_SOURCE_DIR}/tests/web/same_dumps_test.sh"
                   "${QT_NATIVE_BUILD_DIR}/src/quarterturn" $<TARGET_FILE:quarterturn_headless>
                   "${QT_NATIVE_BUILD_DIR}/tests/qt_campaign_script" "${QT_ASSETS_DIR}"
                   "${QT_GENERATED_ASSETS_DIR}")
  set_tests_properties(same_dumps_native_and_wasm PROPERTIES TIMEOUT 900)
endif()
