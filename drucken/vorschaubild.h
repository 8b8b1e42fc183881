#pragma once

#include "drucken/vorschau.h"
#include "plattform/systemdrucker.h"

#include <QImage>
#include <QRect>

// A kept sheet as a picture: the paper, the printable area as a dotted
// frame, the drawings painted as the printer paints them, and a thin red
// corner at every box whose text lost lines.
QImage BlattBild(const Vorschaublatt& blatt, const Systemdrucker::Blattmasse& masse,
                 double pixelJeZoll);
