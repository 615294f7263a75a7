# The benchmark of the module's per-segment work (included by bench/CMakeLists.txt).
add_executable(label_bench ${CMAKE_CURRENT_LIST_DIR}/label_bench.cpp)
target_include_directories(label_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(label_bench PRIVATE label_qrv_static qrv_host benchmark::benchmark)
set_target_properties(label_bench PROPERTIES ENABLE_EXPORTS ON)
