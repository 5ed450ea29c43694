# The WebAssembly toolchain searches only its own system root, so the header-only nlohmann JSON library
# of the build machine is brought in through a folder that holds nothing but its headers.
find_path(TESSARINE_HOST_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(tessarine_json_include ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${tessarine_json_include})
file(CREATE_LINK ${TESSARINE_HOST_NLOHMANN_DIR}/nlohmann ${tessarine_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${tessarine_json_include})
