# The fixture card files use the card file schema and the tree storage.
target_link_libraries(testsupport PUBLIC merkwerk_kern)
