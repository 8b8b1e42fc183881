# The learning test's logic behind the menu "&Testen" and its rating panel.
target_link_libraries(merkwerk_gui PUBLIC merkwerk_testmodus)
