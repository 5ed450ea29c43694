# Every target of the project takes its warnings and sanitizer flags from here.
add_library(tessarine_options INTERFACE)
target_compile_options(tessarine_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(TESSARINE_WERROR)
  target_compile_options(tessarine_options INTERFACE -Werror)
endif()
if(TESSARINE_SANITIZE)
  target_compile_options(tessarine_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tessarine_options INTERFACE -fsanitize=address,undefined)
endif()
