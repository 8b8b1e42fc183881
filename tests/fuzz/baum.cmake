# The stored tree texts: any bytes decode within the tree's limits, and the
# list commands and stack moves then run on whatever tree came out.
merkwerk_fuzz(fuzz_baumtexte SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_baumtexte.cpp
              LIBS merkwerk_baum)
