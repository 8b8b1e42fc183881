# The card program: its core without widgets, its windows, and the program.
set(kern_quellen
    feldnamen.h
    dateien.h dateien.cpp
    kartei.h kartei.cpp
    status.h status.cpp
    befehle.h befehle.cpp
    feldumwandlung.h feldumwandlung.cpp
    fensteranordnung.h fensteranordnung.cpp
    karteizugriff.h karteizugriff.cpp
)
add_library(merkwerk_kern STATIC ${kern_quellen})
target_include_directories(merkwerk_kern PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(merkwerk_kern PUBLIC plattform gemeinsam merkwerk_baum merkwerk_rtf Qt6::Core)

# Every other source of this folder belongs to the windows: forms, panels and
# the command files that hook the subsystems into the main window.
file(GLOB gui_quellen CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
foreach(q ${kern_quellen} main.cpp)
    list(REMOVE_ITEM gui_quellen ${CMAKE_CURRENT_SOURCE_DIR}/${q})
endforeach()
add_library(merkwerk_gui STATIC ${gui_quellen} hilfe/hilfe.qrc)
target_link_libraries(merkwerk_gui PUBLIC merkwerk_kern plattform_gui plattform_richtextfeld Qt6::Widgets)
# Subsystems add the libraries their command files need in gui_*.cmake.
file(GLOB gui_fragmente ${CMAKE_CURRENT_SOURCE_DIR}/gui_*.cmake)
foreach(f ${gui_fragmente})
    include(${f})
endforeach()

add_executable(merkwerk main.cpp)
target_compile_definitions(merkwerk PRIVATE MERKWERK_VERSION="${PROJECT_VERSION}")
target_link_libraries(merkwerk PRIVATE merkwerk_gui)
