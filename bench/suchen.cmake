# Search run: a compare-mode-3 search over 32,000 definitions beside the same
# pattern match as one bare SQLite query.
add_executable(bench_suchen ${CMAKE_CURRENT_LIST_DIR}/bench_suchen.cpp)
target_link_libraries(bench_suchen PRIVATE merkwerk_suchen merkwerk_kern SQLite::SQLite3 Qt6::Core)
