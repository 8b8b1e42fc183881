# Card file engine.
merkwerk_test(tst_datenbank SOURCES tst_datenbank.cpp tst_datenbank_hilfe.h
    LIBS plattform SQLite::SQLite3 LABELS plattform)
merkwerk_test(tst_datenbank_suche SOURCES tst_datenbank_suche.cpp tst_datenbank_hilfe.h
    LIBS plattform SQLite::SQLite3 LABELS plattform)
merkwerk_test(tst_datenbank_datei SOURCES tst_datenbank_datei.cpp tst_datenbank_hilfe.h
    LIBS plattform SQLite::SQLite3 LABELS plattform)
merkwerk_test(tst_datenbank_prozesse SOURCES tst_datenbank_prozesse.cpp tst_datenbank_hilfe.h
    LIBS plattform SQLite::SQLite3 LABELS plattform)
