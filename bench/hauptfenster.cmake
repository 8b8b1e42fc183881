# The main window on 32000 cards: start to the first card, a page of the list,
# the long navigation commands and saving the tree, beside bare lookups.
add_executable(bench_hauptfenster ${CMAKE_CURRENT_LIST_DIR}/bench_hauptfenster.cpp
    ${PROJECT_SOURCE_DIR}/tests/testsupport/kartenfixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/testsupport/skriptdialoge.cpp
    ${PROJECT_SOURCE_DIR}/tests/testsupport/testdienste.cpp)
target_include_directories(bench_hauptfenster PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_hauptfenster PRIVATE merkwerk_gui SQLite::SQLite3)
