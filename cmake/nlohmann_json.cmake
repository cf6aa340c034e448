# The JSON library, header-only: found before the program and its tests use it.
find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND AND CMAKE_CROSSCOMPILING)
  # A header-only library: the build machine's headers serve a cross build,
  # seen through a folder of their own so that no other system header is.
  find_path(QUORVANE_NLOHMANN_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
            REQUIRED)
  set(third_party_dir ${CMAKE_BINARY_DIR}/third-party)
  file(MAKE_DIRECTORY ${third_party_dir})
  file(CREATE_LINK ${QUORVANE_NLOHMANN_HEADERS}/nlohmann ${third_party_dir}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${third_party_dir})
elseif(NOT nlohmann_json_FOUND)
  message(FATAL_ERROR "nlohmann-json3-dev is needed (apt-get install nlohmann-json3-dev)")
endif()
