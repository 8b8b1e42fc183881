# 32,000 cards printed to PDF with the default front-side and table-of-contents
# reports, against a bare QPainter loop drawing the same strings.
add_executable(bench_drucken ${CMAKE_CURRENT_LIST_DIR}/bench_drucken.cpp)
target_link_libraries(bench_drucken PRIVATE drucken plattform_druck)
