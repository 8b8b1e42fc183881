# The tree list on 32000 entries: a page, the long walks, saving and loading.
add_executable(bench_baum ${CMAKE_CURRENT_LIST_DIR}/bench_baum.cpp)
target_link_libraries(bench_baum PRIVATE merkwerk_baum Qt6::Test)
