#pragma once

#include <QRect>
#include <QWidget>

// Window geometry of the design is in twips (1440 per inch); widgets are
// placed in pixels of the screen's logical resolution.
inline int TwipsNachPixel(int twips, const QWidget* w = nullptr) {
    const int dpi = w ? w->logicalDpiX() : 96;
    return (twips * dpi + (twips >= 0 ? 720 : -720)) / 1440;
}

inline int PixelNachTwips(int pixel, const QWidget* w = nullptr) {
    const int dpi = w ? w->logicalDpiX() : 96;
    return pixel * 1440 / dpi;
}

// Places a child widget by a rectangle given in twips.
inline void TwipsSetzen(QWidget* kind, int links, int oben, int breite, int hoehe) {
    const QWidget* bezug = kind->parentWidget() ? kind->parentWidget() : kind;
    kind->setGeometry(TwipsNachPixel(links, bezug), TwipsNachPixel(oben, bezug),
                      TwipsNachPixel(breite, bezug), TwipsNachPixel(hoehe, bezug));
}
