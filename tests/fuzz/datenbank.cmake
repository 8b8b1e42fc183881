# Card file engine: damaged card files must never crash the engine, and the
# pattern match of the search must agree with a plain reference.
merkwerk_fuzz(fuzz_datenbank_datei SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_datenbank_datei.cpp
    LIBS plattform)
merkwerk_fuzz(fuzz_datenbank_muster SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_datenbank_muster.cpp
    LIBS plattform)
# Writes small card files as a starting corpus: fuzz_datenbank_saat <folder>.
add_executable(fuzz_datenbank_saat ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_datenbank_saat.cpp)
target_link_libraries(fuzz_datenbank_saat PRIVATE plattform SQLite::SQLite3)
