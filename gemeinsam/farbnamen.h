#pragma once

#include "gemeinsam/schriftpanel.h"

#include <vector>

// The 16 named colours of the colour lists, in the order of the print
// engine's colour table.
const std::vector<Farbname>& Farbnamen();
