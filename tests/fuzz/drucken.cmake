# Report files and the print objects: any report text, and any plain text
# with any Formatkette, placeholder text or combination printed.
merkwerk_fuzz(fuzz_report SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_report.cpp LIBS drucken)
merkwerk_fuzz(fuzz_druckobjekte SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_druckobjekte.cpp LIBS drucken)
