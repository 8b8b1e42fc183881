# The recording printer draws on the printer interface (Qt Gui types).
target_link_libraries(testsupport PUBLIC Qt6::Gui)
