# The card program: its core without widgets, its windows, and the program.
add_library(merkwerk_kern STATIC
    feldnamen.h
    dateien.h dateien.cpp
    kartei.h kartei.cpp
    status.h status.cpp
    befehle.h befehle.cpp
    feldumwandlung.h feldumwandlung.cpp
    fensteranordnung.h fensteranordnung.cpp
    karteizugriff.h karteizugriff.cpp
)
target_include_directories(merkwerk_kern PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(merkwerk_kern PUBLIC plattform gemeinsam merkwerk_baum merkwerk_rtf Qt6::Core)

add_library(merkwerk_gui STATIC
    programm.h
    frmmessages.h frmmessages.cpp
    statusleiste.h statusleiste.cpp
    frmmain.h frmmain.cpp frmmain_befehle.cpp
    karteneditor.h karteneditor.cpp
    symbole.h symbole.cpp
    hilfe/hilfe.qrc
)
target_link_libraries(merkwerk_gui PUBLIC merkwerk_kern plattform_gui plattform_richtextfeld Qt6::Widgets)

add_executable(merkwerk main.cpp)
target_compile_definitions(merkwerk PRIVATE MERKWERK_VERSION="${PROJECT_VERSION}")
target_link_libraries(merkwerk PRIVATE merkwerk_gui)
