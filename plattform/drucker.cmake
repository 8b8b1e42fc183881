# The real printer: the system's default printer through Qt PrintSupport
# (which pulls in widgets), or a PDF when there is none. Only programs and
# tests that really print link it; the print engine sees plattform/drucker.h.
add_library(plattform_druck STATIC
    drucker.h
    systemdrucker.h systemdrucker.cpp
)
target_include_directories(plattform_druck PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(plattform_druck PUBLIC plattform Qt6::Gui PRIVATE Qt6::PrintSupport)
