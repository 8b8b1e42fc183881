# The rich-text codec: RTF from the field, and any plain text with any
# Formatkette from the card file.
merkwerk_fuzz(fuzz_rtf_zerlegen SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rtf_zerlegen.cpp
              LIBS merkwerk_rtf)
merkwerk_fuzz(fuzz_rtf_aufbauen SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rtf_aufbauen.cpp
              LIBS merkwerk_rtf)
