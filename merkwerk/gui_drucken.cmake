# Card printing: the print panel drives the print engine on the real printer.
target_link_libraries(merkwerk_gui PUBLIC drucken plattform_druck)
