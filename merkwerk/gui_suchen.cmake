# Search and replace: the dialog and its commands use the search library.
target_link_libraries(merkwerk_gui PUBLIC merkwerk_suchen)
