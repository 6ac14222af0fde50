# Completes the web build's page, a folder of plain static files, once the game is linked
# into it (emcc writes index.html, index.js, index.wasm and index.data there):
#
#   cmake -DPAGE_DIR=<the page folder> -DSOURCE_DIR=<the repository's web/>
#         [-DICONS=<the app icons to serve, PNG files>] -P web_page.cmake
#
# It adds page.css and page.js, the icons, the web app manifest listing them, and the
# service worker, whose cache is named after a hash of every other file of the folder, so
# that each build that changes a byte of the game gets a cache of its own.

foreach(required PAGE_DIR SOURCE_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "web_page.cmake: ${required} is not set")
  endif()
  get_filename_component(${required} "${${required}}" ABSOLUTE)
endforeach()
if(NOT EXISTS "${PAGE_DIR}/index.html")
  message(FATAL_ERROR "web_page.cmake: ${PAGE_DIR} holds no index.html")
endif()

file(REMOVE_RECURSE "${PAGE_DIR}/icons")
foreach(part page.css page.js)
  file(COPY_FILE "${SOURCE_DIR}/${part}" "${PAGE_DIR}/${part}" ONLY_IF_DIFFERENT)
endforeach()

# The icons, each listed in the manifest with the size its PNG header gives.
set(icon_entries "")
if(ICONS)
  file(MAKE_DIRECTORY "${PAGE_DIR}/icons")
endif()
foreach(icon IN LISTS ICONS)
  get_filename_component(name "${icon}" NAME)
  file(READ "${icon}" header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a")
    message(FATAL_ERROR "web_page.cmake: ${icon} is not a PNG")
  endif()
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  file(COPY_FILE "${icon}" "${PAGE_DIR}/icons/${name}")
  list(APPEND icon_entries
       "    { \"src\": \"icons/${name}\", \"sizes\": \"${width}x${height}\", \"type\": \"image/png\", \"purpose\": \"any\" }")
endforeach()
list(JOIN icon_entries ",\n" icon_list)

# Colours of the game's own screens: the level select's morning sky for the browser's bars,
# the loading screen's dark blue behind the splash.
file(CONFIGURE OUTPUT "${PAGE_DIR}/manifest.webmanifest" @ONLY CONTENT [=[
{
  "id": "./",
  "name": "Quarter Turn",
  "short_name": "Quarter Turn",
  "description": "Turn the road tiles a quarter turn so the cars find a joined road.",
  "start_url": "./",
  "scope": "./",
  "display": "fullscreen",
  "display_override": ["fullscreen", "standalone"],
  "orientation": "portrait",
  "background_color": "#2E3A4F",
  "theme_color": "#F7A072",
  "categories": ["games"],
  "icons": [
@icon_list@
  ]
}
]=])

# Everything the page loads, in a fixed order, and the hash of their contents.
file(GLOB_RECURSE files RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(digests "")
set(file_list "")
foreach(file IN LISTS files)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND file_list "'${file}'")
endforeach()
string(SHA256 build_hash "${digests}")
string(SUBSTRING "${build_hash}" 0 16 build_hash)
set(QT_CACHE_NAME "quarterturn-${build_hash}")
list(JOIN file_list ", " QT_PAGE_FILES)
configure_file("${SOURCE_DIR}/service_worker.js.in" "${PAGE_DIR}/service_worker.js" @ONLY)
