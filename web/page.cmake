# The phone page around the web build's game (included from the top CMakeLists.txt when
# building with emscripten). emcc links the game into the page folder with web/shell.html
# as its index.html; then cmake/web_page.cmake completes the folder a web server serves:
# the page's style and script, the icons the build generated, the web app manifest and
# the service worker.

get_target_property(QT_WEB_PAGE_DIR quarterturn_web RUNTIME_OUTPUT_DIRECTORY)
# The app icons tools/icongen draws into the generated assets that the page serves: the
# tab's, and the home screen's in the two sizes the manifest must offer.
set(QT_WEB_ICONS "")
foreach(size 32 192 512)
  list(APPEND QT_WEB_ICONS "${QT_GENERATED_ASSETS_DIR}/Icons/quarterturn-${size}.png")
endforeach()

add_custom_target(web_page ALL
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${QT_WEB_PAGE_DIR}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}/web"
          "-DICONS=${QT_WEB_ICONS}" -P "${CMAKE_SOURCE_DIR}/cmake/web_page.cmake"
  COMMENT "Completing the page in ${QT_WEB_PAGE_DIR}"
  VERBATIM)
add_dependencies(web_page quarterturn_web generated_assets)

if(QT_BUILD_TESTS)
  find_program(QT_NODE node REQUIRED)
  # Where the game puts level 1's photograph and tiles on a phone's screen, said by the
  # native build's qt_screen_points (the release preset's unless given).
  set(QT_SCREEN_POINTS "${CMAKE_SOURCE_DIR}/build/release/tests/qt_screen_points"
      CACHE FILEPATH "The native qt_screen_points the browser test places its touches with")
  foreach(name download_size service_worker installable phone_session two_tabs)
    add_test(NAME web_${name}
             COMMAND "${QT_NODE}" --test "${CMAKE_SOURCE_DIR}/tests/web/${name}.test.js")
    # Labelled: CI runs the page's tests in a stage of their own, after the node tests.
    set_tests_properties(web_${name} PROPERTIES TIMEOUT 120 LABELS page ENVIRONMENT
                         "QT_WEB_PAGE=${QT_WEB_PAGE_DIR};QT_SCREEN_POINTS=${QT_SCREEN_POINTS}")
  endforeach()
  set_tests_properties(web_phone_session PROPERTIES TIMEOUT 300)
  set_tests_properties(web_two_tabs PROPERTIES TIMEOUT 240)
endif()
