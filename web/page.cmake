# The phone page around the web build's game (included from the top CMakeLists.txt when
# building with emscripten). emcc writes the game with web/shell.html as its page; then
# cmake/web_page.cmake lays out build/<preset>/page/, the folder a web server serves:
# index.html, the game's script, wasm and data, the page's style and script, the icons
# the build generated, the web app manifest and the service worker.

set(QT_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
# Where tools/icongen writes the app's icons in the generated assets.
set(QT_WEB_ICONS_DIR "${QT_GENERATED_ASSETS_DIR}/Icons")

# emscripten 3.1.6 minifies the page with a tool Debian does not ship.
target_link_options(quarterturn PRIVATE "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
                    -sMINIFY_HTML=0)
set_property(TARGET quarterturn APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")

add_custom_target(web_page ALL
  COMMAND "${CMAKE_COMMAND}" "-DGAME_DIR=$<TARGET_FILE_DIR:quarterturn>"
          "-DPAGE_DIR=${QT_WEB_PAGE_DIR}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}/web"
          "-DICONS_DIR=${QT_WEB_ICONS_DIR}" -P "${CMAKE_SOURCE_DIR}/cmake/web_page.cmake"
  COMMENT "Laying out the page in ${QT_WEB_PAGE_DIR}"
  VERBATIM)
add_dependencies(web_page quarterturn)
if(TARGET generated_assets)
  add_dependencies(web_page generated_assets)
endif()

if(QT_BUILD_TESTS)
  find_program(QT_NODE node REQUIRED)
  # Where the game puts level 1's photograph and tiles on a phone's screen, said by the
  # native build's qt_screen_points (the debug preset's unless given).
  set(QT_SCREEN_POINTS "${CMAKE_SOURCE_DIR}/build/debug/tests/qt_screen_points"
      CACHE FILEPATH "The native qt_screen_points the browser test places its touches with")
  add_test(NAME web_download_size
           COMMAND "${QT_NODE}" --test "${CMAKE_SOURCE_DIR}/tests/web/download_size.test.js")
  add_test(NAME web_phone_session
           COMMAND "${QT_NODE}" --test "${CMAKE_SOURCE_DIR}/tests/web/phone_session.test.js")
  set_tests_properties(web_download_size web_phone_session PROPERTIES
                       ENVIRONMENT "QT_WEB_PAGE=${QT_WEB_PAGE_DIR};QT_SCREEN_POINTS=${QT_SCREEN_POINTS}")
  set_tests_properties(web_phone_session PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
