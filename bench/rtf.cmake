# The rich-text codec: throughput at 1 KiB, 32 KiB and 1 MiB.
add_executable(bench_rtf ${CMAKE_CURRENT_LIST_DIR}/bench_rtf.cpp)
target_link_libraries(bench_rtf PRIVATE merkwerk_rtf)
