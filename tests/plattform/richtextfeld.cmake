merkwerk_test(tst_richtextfeld SOURCES tst_richtextfeld.cpp tst_richtextfeld_hilfen.h
              LIBS plattform_richtextfeld LABELS plattform)

# The round trip through the card codec, once the codec is part of the build.
if(TARGET merkwerk_rtf)
    merkwerk_test(tst_richtextfeld_rundlauf
                  SOURCES tst_richtextfeld_rundlauf.cpp tst_richtextfeld_hilfen.h
                  LIBS plattform_richtextfeld merkwerk_rtf LABELS plattform)
endif()
