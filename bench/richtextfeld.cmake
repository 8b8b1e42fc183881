# The rich-text field: TextRTF read and written on a long definition.
add_executable(bench_richtextfeld ${CMAKE_CURRENT_LIST_DIR}/bench_richtextfeld.cpp)
target_link_libraries(bench_richtextfeld PRIVATE plattform_richtextfeld Qt6::Test)
