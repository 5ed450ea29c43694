# Assembles the static site from the module, the page files and the packaged assets; run by the build.
# The service worker's cache is named after a digest of every file, so that a new build replaces the
# cached one whole and two builds never mix.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/assets ${SITE_DIR}/fonts ${SITE_DIR}/icons)
file(COPY ${MODULE_DIR}/tessarine.js ${MODULE_DIR}/tessarine.wasm DESTINATION ${SITE_DIR})
file(COPY ${SOURCE_DIR}/web/index.html ${SOURCE_DIR}/web/loader.js ${SOURCE_DIR}/web/browser-storage.js ${SOURCE_DIR}/web/tessarine-page.js ${SOURCE_DIR}/web/style.css
     ${SOURCE_DIR}/web/manifest.webmanifest DESTINATION ${SITE_DIR})
file(COPY ${SOURCE_DIR}/assets/sprites ${SOURCE_DIR}/assets/sounds ${SOURCE_DIR}/assets/html DESTINATION ${SITE_DIR}/assets)
# The browser build credits what it ships: its own credits page replaces the desktop's.
file(COPY ${SOURCE_DIR}/web/pages/credits.html DESTINATION ${SITE_DIR}/assets/html)
# Latin letters with their accents, the punctuation, dashes, quotes, the multiplication sign, the
# middle dot and arrows: every text of the game and room for more; hinting is left out, as phones'
# browsers draw without it.
set(font_letters "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212")
foreach(font IN ITEMS ${FONT} ${BOLD_FONT})
  get_filename_component(font_name ${font} NAME)
  execute_process(COMMAND ${PYFTSUBSET} ${font} --unicodes=${font_letters} --no-hinting --output-file=${SITE_DIR}/fonts/${font_name}
                  RESULT_VARIABLE failed ERROR_VARIABLE subset_errors)
  if(failed)
    message(FATAL_ERROR "pyftsubset could not cut down ${font}: ${subset_errors}")
  endif()
endforeach()

foreach(size 180 192 512)
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -b "#0d1726" -o ${SITE_DIR}/icons/icon-${size}.png
                          ${SOURCE_DIR}/assets/sprites/branding/logo.svg RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw the ${size} pixel icon")
  endif()
endforeach()
# The icon a phone cuts to its own shape: its art within the safe middle circle.
execute_process(COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${SITE_DIR}/icons/icon-maskable-512.png
                        ${SOURCE_DIR}/assets/sprites/branding/icon-maskable.svg RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "rsvg-convert could not draw the maskable icon")
endif()

file(GLOB_RECURSE site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT site_files)
set(digests "")
set(listed "")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND listed "  \"./${name}\",\n")
endforeach()
string(SHA256 build_digest "${digests}")
string(SUBSTRING ${build_digest} 0 16 build_id)
set(CACHE_NAME "tessarine-${VERSION}-${build_id}")
# The build's note is written last, as it names the cache, but an offline start reads it too.
set(SITE_FILES "  \"./\",\n${listed}  \"./build.json\",\n")
configure_file(${SOURCE_DIR}/web/service-worker.js.in ${SITE_DIR}/service-worker.js @ONLY)
# The byte sizes the loader's progress bar counts towards on a first visit.
file(SIZE ${SITE_DIR}/tessarine.wasm wasm_size)
file(WRITE ${SITE_DIR}/build.json "{\"cache\": \"${CACHE_NAME}\", \"wasmBytes\": ${wasm_size}}\n")
