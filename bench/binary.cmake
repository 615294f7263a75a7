# The converter that gives bench/run its binary DXF workloads (included by
# bench/CMakeLists.txt).
add_executable(to_binary ${CMAKE_CURRENT_LIST_DIR}/to_binary.cpp)
target_include_directories(to_binary PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(to_binary PRIVATE qrv_dxf)
