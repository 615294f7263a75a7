# The benchmark of SVG pictures (included by bench/CMakeLists.txt).
add_executable(svg_bench ${CMAKE_CURRENT_LIST_DIR}/svg_bench.cpp)
target_include_directories(svg_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(svg_bench PRIVATE qrv_render benchmark::benchmark)
set_target_properties(svg_bench PROPERTIES ENABLE_EXPORTS ON)
