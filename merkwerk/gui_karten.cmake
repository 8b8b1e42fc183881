# The file chooser panel of the card file and picture commands.
target_link_libraries(merkwerk_gui PUBLIC gemeinsam_gui)
