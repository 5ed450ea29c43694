# Assembles the static site from the module, the page files and the packaged assets; run by the build.
# The service worker keeps every file under its own digest, so that an update fetches only the files
# that changed and a page is never served files of two builds.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/assets/sounds ${SITE_DIR}/fonts ${SITE_DIR}/icons)
file(COPY ${MODULE_DIR}/tessarine.js ${MODULE_DIR}/tessarine.wasm DESTINATION ${SITE_DIR})
file(COPY ${SOURCE_DIR}/web/manifest.webmanifest DESTINATION ${SITE_DIR})

# The page's style and its loader go into index.html itself, with the module's size for the loader's
# bar and the sheets of the pictures of the menu's first frame, which the loader asks for while the
# splash shows (a sheet missing here is fetched when the menu shows its picture). On a slow network
# every request beside the module takes its share of the bandwidth: so the first paint waits for no
# style sheet, the module's request goes out as the page is read, and no note
# is fetched for its size (Lighthouse's largest paint 2.78 s, against 2.96 s with the style, the loader
# and the note as files of their own and the manifest linked from the start).
file(SIZE ${SITE_DIR}/tessarine.wasm wasm_size)
set(menu_picture_names background/menu effects/starburst ui/button ui/button-small icons/more icons/settings)
file(READ ${SOURCE_DIR}/web/style.css PAGE_STYLE)
file(READ ${SOURCE_DIR}/web/loader.js PAGE_LOADER)
foreach(inlined IN ITEMS PAGE_STYLE PAGE_LOADER)
  if(${inlined} MATCHES "</")
    message(FATAL_ERROR "the page's style and loader go inside index.html and must not hold \"</\"")
  endif()
endforeach()
set(MODULE_BYTES ${wasm_size})

# The page script is ES modules (web/page), beside the numbers that cross between the game and the
# page, written from the game's own table, and the table of the pictures' sheets. The site gets them
# bundled into one module, page/start.js, which the loader imports (esbuild): each module a request of
# its own held the game's module back on a slow network, a tenth of a second for every few
# (Lighthouse's largest paint 3.35 s against 3.0 s). Spaces and comments go, the names stay, so that
# the console's stack traces still read.
set(page_sources ${SITE_DIR}/page-sources)
file(COPY ${SOURCE_DIR}/web/page/ DESTINATION ${page_sources})
include(${SOURCE_DIR}/web/BridgeCodes.cmake)
write_bridge_codes(${SOURCE_DIR}/src/platform/web/BridgeCodes.h ${page_sources}/bridge-codes.js)
# The pictures go as sprite sheets (web/SpriteSheets.cmake); the loader asks for the menu's.
include(${SOURCE_DIR}/web/SpriteSheets.cmake)
write_sprite_sheets(${SOURCE_DIR}/assets/sprites ${SITE_DIR} ${page_sources}/sprite-sheets.js "${menu_picture_names}" menu_sheets)
list(JOIN menu_sheets " " MENU_SHEETS)
configure_file(${SOURCE_DIR}/web/index.html ${SITE_DIR}/index.html @ONLY)

execute_process(COMMAND ${ESBUILD} ${page_sources}/start.js --bundle --format=esm --minify-whitespace --minify-syntax
                        --log-level=warning --outfile=${SITE_DIR}/page/start.js
                RESULT_VARIABLE failed ERROR_VARIABLE bundle_errors)
file(REMOVE_RECURSE ${page_sources})
if(failed)
  message(FATAL_ERROR "esbuild could not bundle the page's modules: ${bundle_errors}")
endif()

# The browser build credits what it ships: its own credits page stands in the desktop's place. The
# desktop's is left out rather than copied over, since file(COPY) skips a file whose destination has
# the same time stamp, and a fresh clone gives both pages the same one.
# Of the pictures' own files only the logo, which the loader shows before the page script runs.
file(COPY ${SOURCE_DIR}/assets/sprites/branding/logo.svg DESTINATION ${SITE_DIR}/assets/sprites/branding)
file(COPY ${SOURCE_DIR}/assets/html DESTINATION ${SITE_DIR}/assets PATTERN credits.html EXCLUDE)
file(COPY ${SOURCE_DIR}/web/pages/credits.html DESTINATION ${SITE_DIR}/assets/html)

# Latin letters with the accents of Western Europe, the punctuation, dashes, quotes, the multiplication
# sign, the middle dot and arrows: every text of the game and room for more (a letter beyond them is
# drawn by the browser's own sans-serif); hinting is left out, as phones' browsers draw without it.
# WOFF2 (Brotli inside) is half the bytes of the same font as TrueType.
set(font_letters "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212")
foreach(font IN ITEMS ${FONT} ${BOLD_FONT})
  get_filename_component(font_name ${font} NAME_WE)
  execute_process(COMMAND ${PYFTSUBSET} ${font} --unicodes=${font_letters} --no-hinting --flavor=woff2
                          --output-file=${SITE_DIR}/fonts/${font_name}.woff2
                  RESULT_VARIABLE failed ERROR_VARIABLE subset_errors)
  if(failed)
    message(FATAL_ERROR "pyftsubset could not cut down ${font} to WOFF2 (it needs python3-brotli): ${subset_errors}")
  endif()
endforeach()

# The sounds as Opus, which every current engine decodes, and as MP3 for the older ones that lack it
# (Safari before 18.4): a tenth of the bytes of the packaged PCM. The stream serial number is fixed,
# so that an unchanged sound keeps its bytes and its digest from build to build.
file(GLOB sounds ${SOURCE_DIR}/assets/sounds/*.wav)
foreach(sound IN LISTS sounds)
  get_filename_component(sound_name ${sound} NAME_WE)
  execute_process(COMMAND ${OPUSENC} --quiet --bitrate 32 --serial 1 --padding 0 --discard-comments
                          ${sound} ${SITE_DIR}/assets/sounds/${sound_name}.opus
                  RESULT_VARIABLE failed ERROR_VARIABLE encode_errors)
  if(failed)
    message(FATAL_ERROR "opusenc could not encode ${sound}: ${encode_errors}")
  endif()
  execute_process(COMMAND ${LAME} --quiet -V 5 -m m ${sound} ${SITE_DIR}/assets/sounds/${sound_name}.mp3
                  RESULT_VARIABLE failed ERROR_VARIABLE encode_errors)
  if(failed)
    message(FATAL_ERROR "lame could not encode ${sound}: ${encode_errors}")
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

# Every icon in a palette of its own colours (pngquant): half the bytes, and the same picture to the eye.
# The browser fetches the small one twice before the menu shows (the tab's icon and the manifest's).
file(GLOB icons ${SITE_DIR}/icons/*.png)
foreach(icon IN LISTS icons)
  execute_process(COMMAND ${PNGQUANT} --quality 85-98 --speed 1 --strip --force --output ${icon} ${icon} RESULT_VARIABLE failed)
  # 99: the palette would fall below the quality asked for; the icon stays as it was drawn.
  if(failed AND NOT failed EQUAL 99)
    message(FATAL_ERROR "pngquant could not shrink ${icon}")
  endif()
endforeach()

# The digest of every file; the build's name is a digest of them all. The service worker keeps every
# file but the home-screen icons, which the browser fetches itself when it installs the app (and keeps
# with it), so that a first visit is not sent icons it never shows.
function(list_digests out_lines out_entries)
  file(GLOB_RECURSE names RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
  list(SORT names)
  set(lines "")
  set(entries "")
  foreach(name IN LISTS names)
    if(name STREQUAL "service-worker.js")
      continue()
    endif()
    file(SHA256 ${SITE_DIR}/${name} digest)
    string(APPEND lines "${name} ${digest}\n")
    if(NOT name MATCHES "^icons/")
      string(APPEND entries "  \"./${name}\": \"${digest}\",\n")
    endif()
  endforeach()
  set(${out_lines} "${lines}" PARENT_SCOPE)
  set(${out_entries} "${entries}" PARENT_SCOPE)
endfunction()

list_digests(digests SITE_FILES)
string(SHA256 build_digest "${digests}")
string(SUBSTRING ${build_digest} 0 16 build_id)
set(BUILD_NAME "tessarine-${VERSION}-${build_id}")
configure_file(${SOURCE_DIR}/web/service-worker.js.in ${SITE_DIR}/service-worker.js @ONLY)
