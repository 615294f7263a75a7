# The dxflib peer of bench/run (included by bench/CMakeLists.txt); Debian's
# libdxflib-dev, installed by scripts/install-deps.
find_path(DXFLIB_INCLUDE dxflib/dl_dxf.h REQUIRED)
find_library(DXFLIB_LIBRARY dxflib REQUIRED)
add_executable(peer_dxflib ${CMAKE_CURRENT_LIST_DIR}/peer_dxflib.cpp)
target_include_directories(peer_dxflib PRIVATE ${DXFLIB_INCLUDE})
target_link_libraries(peer_dxflib PRIVATE ${DXFLIB_LIBRARY})
