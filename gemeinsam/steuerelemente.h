#pragma once

// Controls of the panels, placed in twips and named by their design names
// ("txtObj" and 2 give "txtObj2").

#include "gemeinsam/twips.h"

#include <QLabel>
#include <QString>

template <class W>
W* Steuerelement(QWidget* eltern, const QString& name, int links, int oben, int breite, int hoehe) {
    auto* w = new W(eltern);
    w->setObjectName(name);
    TwipsSetzen(w, links, oben, breite, hoehe);
    return w;
}

inline QString Name(const char* name, int index) {
    return QString::fromLatin1(name) + QString::number(index);
}

// A caption; one of more than one line height wraps.
inline QLabel* Beschriftung(QWidget* eltern, const QString& text, int links, int oben, int breite,
                            int hoehe = 240) {
    auto* l = new QLabel(text, eltern);
    TwipsSetzen(l, links, oben, breite, hoehe);
    l->setWordWrap(hoehe > 240);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
