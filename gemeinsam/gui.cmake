# Widgets shared by the window programs: the file chooser panel.
add_library(gemeinsam_gui STATIC dateiauswahl.h dateiauswahl.cpp)
target_include_directories(gemeinsam_gui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gemeinsam_gui PUBLIC gemeinsam Qt6::Widgets)
