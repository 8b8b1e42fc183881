#pragma once

// Tool tips of the card program: a control carries its tip in its tag, as
// "TT:[" followed by the text and "]", e.g. "TT:[Vorige Karte (F3)]".

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QObject;

// The tip text of a tag: what follows the first "TT:[" up to the first "]"
// behind it, or to the end when there is none; no value without "TT:[".
std::optional<QString> TippText(const QString& tag);

// The tag of a control, and its tag with that tip.
QString Tag(const QObject& control);
void TippSetzen(QObject& control, const QString& text);

// Where the tip window of that size goes for the pointer at zeiger (all in
// pixels): 6 to the right and 18 below the pointer, moved back left or up
// when it would reach past the right or bottom edge of the screen.
QPoint TippPosition(QPoint zeiger, QSize groesse, const QRect& bildschirm);
