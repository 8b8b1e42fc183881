# Search and replace: shifting and cutting a Formatkette from the card file.
merkwerk_fuzz(fuzz_suchen_formatkette SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_suchen_formatkette.cpp
              LIBS merkwerk_suchen)
