# Card file engine: adapter against bare SQLite statements.
add_executable(bench_datenbank ${CMAKE_CURRENT_SOURCE_DIR}/bench_datenbank.cpp)
target_link_libraries(bench_datenbank PRIVATE merkwerk_kern plattform SQLite::SQLite3 Qt6::Core)
