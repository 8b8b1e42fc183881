# Compaction of 32,000 cards (30 % deleted) through the tool's window beside
# SQLite's bare VACUUM INTO, and kills at random moments of a run.
add_executable(bench_dbkompakt ${CMAKE_CURRENT_LIST_DIR}/bench_dbkompakt.cpp
    ${PROJECT_SOURCE_DIR}/tests/dbkompakt/karteiinhalt.cpp
    ${PROJECT_SOURCE_DIR}/tests/testsupport/kartenfixture.cpp)
target_include_directories(bench_dbkompakt PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_dbkompakt PRIVATE dbkompakt_gui merkwerk_kern SQLite::SQLite3)
