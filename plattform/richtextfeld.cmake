# RTF reader and writer on QTextDocument: Qt Gui only, no widgets.
add_library(plattform_rtfdokument STATIC
    rtfformat.h rtfformat.cpp
    rtfleser.h rtfleser.cpp
    rtfschreiber.h rtfschreiber.cpp
)
target_link_libraries(plattform_rtfdokument PUBLIC plattform Qt6::Gui)

# The rich-text field of the cards.
add_library(plattform_richtextfeld STATIC
    richtextfeld.h richtextfeld.cpp
)
target_link_libraries(plattform_richtextfeld PUBLIC plattform_rtfdokument Qt6::Widgets)
