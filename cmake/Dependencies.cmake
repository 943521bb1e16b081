# Every library comes from Debian's packages (tools/setup installs them).
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)

# Bullet: module mode only (the CONFIG file gives relative paths).
find_package(Bullet REQUIRED)
add_library(qorvan_bullet INTERFACE)
target_include_directories(qorvan_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(qorvan_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(qorvan::bullet ALIAS qorvan_bullet)

# Recast/Detour ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)
add_library(qorvan_recast INTERFACE)
target_include_directories(qorvan_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(qorvan_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_TILECACHE_LIB} ${DETOUR_LIB} ${RECAST_LIB})
add_library(qorvan::recast ALIAS qorvan_recast)

if(QORVAN_BUILD_APP)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  # libimgui.a already holds the SDL2 and OpenGL3 backends; an IMPORTED STATIC
  # target keeps it ahead of SDL2 on the link line (--as-needed).
  find_library(IMGUI_LIB NAMES libimgui.a imgui REQUIRED)
  add_library(qorvan_imgui STATIC IMPORTED)
  set_target_properties(qorvan_imgui PROPERTIES IMPORTED_LOCATION ${IMGUI_LIB})
  target_include_directories(qorvan_imgui SYSTEM INTERFACE /usr/include/imgui)
  target_link_libraries(qorvan_imgui INTERFACE SDL2::SDL2 PkgConfig::STB PkgConfig::EPOXY)
endif()
