# Writes the site's pictures as sprite sheets, and the page's table of where each picture is.
#
# Every SVG picture a page shows is a document of its own in the browser, and Chromium checks every
# such document for work after each task of the page: with the game's sixty pictures that was 60
# microseconds after every task, seventeen times a second on an idle board only for the turning
# background's frames. So the pictures go into a few sheets, each one SVG document: every picture is a
# nested <svg> at a place of its own, with a <view> of its name that an address's fragment shows
# ("sprites-board.svg#tiles.esw"), stretched to the element's box as the file stretches by itself. The
# splash's, the menu's and the bars' pictures make one sheet, the board's pieces another, and the
# tutorial's large pictures a third: a first visit's menu waits for its own sheet alone, whose reading
# is one task of the page (all the pictures but the tutorial's in one sheet made Lighthouse's blocking
# time 125 - 198 ms, against 52 - 60).
#
# The page's table (an ES module) gives each picture by its name ("tiles/esw"): its address (its sheet's
# before the "#") and its box in its sheet, for the engines whose canvas draws a sheet's part but not a
# view. Anything in a
# picture this does not rewrite stops the build, so that a sheet never draws a picture differently.

set(sprite_sheet_of_folder_tutorial tutorial)
foreach(folder IN ITEMS tiles marks pipes plugs)
  set(sprite_sheet_of_folder_${folder} board)
endforeach()
set(sprite_sheet_default menu)
# The home-screen icon's art, which the page never shows.
set(sprite_sheet_left_out branding/icon-maskable.svg)
# Pictures stand in rows no wider than this, so that a sheet keeps a picture's proportions rather than
# being one column 33,280 units tall.
set(sprite_sheet_row_width 2048)

# The sheet a folder's pictures go into, by its address in the site.
function(sprite_sheet_of folder out)
  if(DEFINED sprite_sheet_of_folder_${folder})
    set(${out} assets/sprites-${sprite_sheet_of_folder_${folder}}.svg PARENT_SCOPE)
  else()
    set(${out} assets/sprites-${sprite_sheet_default}.svg PARENT_SCOPE)
  endif()
endfunction()

# The picture's own box and drawing: its root must be the plain form the art tool writes, its ids are
# given the picture's name before them, and url(#id) is the only kind of reference it may hold.
function(read_sprite file name out_left out_top out_width out_height out_body)
  file(READ ${file} text)
  string(REGEX REPLACE "^<\\?xml[^>]*\\?>[ \t\r\n]*" "" text "${text}")
  if(NOT text MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"[0-9]+\" height=\"[0-9]+\" viewBox=\"(-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)\" preserveAspectRatio=\"none\">")
    message(FATAL_ERROR "${file}: the picture's root is not <svg xmlns=... width=... height=... viewBox=\"x y w h\" (whole numbers) preserveAspectRatio=\"none\">")
  endif()
  set(${out_left} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${out_top} ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${out_width} ${CMAKE_MATCH_3} PARENT_SCOPE)
  set(${out_height} ${CMAKE_MATCH_4} PARENT_SCOPE)
  string(LENGTH "${CMAKE_MATCH_0}" root_length)
  string(SUBSTRING "${text}" ${root_length} -1 body)
  string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" body "${body}")
  if(body MATCHES "<svg|<style|href=|class=|<\\?")
    message(FATAL_ERROR "${file}: a nested svg, a style sheet, a link or a class cannot go into a sprite sheet unchanged")
  endif()
  string(REPLACE " id=\"" " id=\"${name}." body "${body}")
  string(REPLACE "url(#" "url(#${name}." body "${body}")
  set(${out_body} "${body}" PARENT_SCOPE)
endfunction()

# sprites_dir holds a folder of pictures per kind (tiles/esw.svg); the sheets go into site_dir by their
# addresses, the page's table to module_path, and out_menu_sheets gets the addresses of the sheets that
# hold the pictures named in menu_pictures.
function(write_sprite_sheets sprites_dir site_dir module_path menu_pictures out_menu_sheets)
  file(GLOB_RECURSE files RELATIVE ${sprites_dir} ${sprites_dir}/*.svg)
  list(SORT files)
  set(sheets "")
  set(table "")
  list(REMOVE_ITEM files ${sprite_sheet_left_out})
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^([a-z0-9-]+)/([a-z0-9-]+)\\.svg$")
      message(FATAL_ERROR "${sprites_dir}/${file}: a picture lies in one folder, both named in lower-case letters, digits and dashes")
    endif()
    set(folder ${CMAKE_MATCH_1})
    set(name "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
    sprite_sheet_of(${folder} address)
    string(MAKE_C_IDENTIFIER ${address} sheet)
    list(FIND sheets ${sheet} known)
    if(known EQUAL -1)
      list(APPEND sheets ${sheet})
      set(${sheet}_address ${address})
      set(${sheet}_x 0)
      set(${sheet}_y 0)
      set(${sheet}_row 0)
      set(${sheet}_width 0)
      set(${sheet}_views "")
      set(${sheet}_drawings "")
    endif()
    read_sprite(${sprites_dir}/${file} ${name} left top width height body)
    # Each picture keeps a margin of an eighth of its size about it, where it may still draw: a file
    # draws a little past its box where the box falls between pixels, and the margin keeps that, while
    # what reaches farther (the backgrounds' rays) is cut off before the next picture's place.
    if(width GREATER height)
      math(EXPR margin "(${width} + 7) / 8")
    else()
      math(EXPR margin "(${height} + 7) / 8")
    endif()
    math(EXPR place_width "${width} + 2 * ${margin}")
    math(EXPR place_height "${height} + 2 * ${margin}")
    # The next row once this one is full.
    math(EXPR right "${${sheet}_x} + ${place_width}")
    if(${sheet}_x GREATER 0 AND right GREATER sprite_sheet_row_width)
      math(EXPR ${sheet}_y "${${sheet}_y} + ${${sheet}_row}")
      set(${sheet}_x 0)
      set(${sheet}_row 0)
    endif()
    math(EXPR x "${${sheet}_x} + ${margin}")
    math(EXPR y "${${sheet}_y} + ${margin}")
    math(EXPR drawn_left "${left} - ${margin}")
    math(EXPR drawn_top "${top} - ${margin}")
    string(APPEND ${sheet}_drawings
           "<svg x=\"${${sheet}_x}\" y=\"${${sheet}_y}\" width=\"${place_width}\" height=\"${place_height}\" viewBox=\"${drawn_left} ${drawn_top} ${place_width} ${place_height}\">${body}</svg>\n")
    string(APPEND ${sheet}_views "<view id=\"${name}\" viewBox=\"${x} ${y} ${width} ${height}\" preserveAspectRatio=\"none\"/>\n")
    string(REGEX REPLACE "\\.svg$" "" picture "${file}")
    string(APPEND table "  \"${picture}\": { address: \"${address}#${name}\", box: [${x}, ${y}, ${width}, ${height}] },\n")
    math(EXPR ${sheet}_x "${${sheet}_x} + ${place_width}")
    if(place_height GREATER ${sheet}_row)
      set(${sheet}_row ${place_height})
    endif()
    if(${sheet}_x GREATER ${sheet}_width)
      set(${sheet}_width ${${sheet}_x})
    endif()
  endforeach()

  foreach(sheet IN LISTS sheets)
    math(EXPR height "${${sheet}_y} + ${${sheet}_row}")
    file(WRITE ${site_dir}/${${sheet}_address}
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${${sheet}_width}\" height=\"${height}\" viewBox=\"0 0 ${${sheet}_width} ${height}\">\n"
         "${${sheet}_views}${${sheet}_drawings}</svg>\n")
  endforeach()
  file(WRITE ${module_path}
       "// Written by the build from assets/sprites: each picture's address (a view of its sheet) and its\n"
       "// box in its sheet.\n"
       "export const spritePlaces = Object.freeze({\n${table}});\n")

  set(menu_sheets "")
  foreach(picture IN LISTS menu_pictures)
    if(NOT EXISTS ${sprites_dir}/${picture}.svg)
      message(FATAL_ERROR "the menu's picture ${picture} is not in ${sprites_dir}")
    endif()
    string(REGEX REPLACE "/.*" "" folder "${picture}")
    sprite_sheet_of(${folder} address)
    list(APPEND menu_sheets ${address})
  endforeach()
  list(REMOVE_DUPLICATES menu_sheets)
  set(${out_menu_sheets} "${menu_sheets}" PARENT_SCOPE)
endfunction()
