/*
 * Stores a tool tip inside a control's dynamic "Tag" property, reads it back out of a tag string,
 * and places the tip window near the pointer but inside the screen.
 */
#include "tooltipp.h"

#include <QObject>
#include <QVariant>

namespace {
const char* const kTagEigenschaft = "Tag";
const QString kAnfang = QStringLiteral("TT:[");
} // namespace

std::optional<QString> TippText(const QString& tag) {
    const qsizetype anfang = tag.indexOf(kAnfang);
    if (anfang < 0) return std::nullopt;
    const qsizetype text = anfang + kAnfang.size();
    // Example: "x TT:[Hilfe] y" gives anfang 2, text 6, ende 11, so the tip is "Hilfe".
    const qsizetype ende = tag.indexOf(u']', text);
    return ende < 0 ? tag.mid(text) : tag.mid(text, ende - text);
}

QString Tag(const QObject& control) {
    return control.property(kTagEigenschaft).toString();
}

void TippSetzen(QObject& control, const QString& text) {
    // Replaces the whole tag, so any other text it held is lost.
    control.setProperty(kTagEigenschaft, kAnfang + text + u']');
}

QPoint TippPosition(QPoint zeiger, QSize groesse, const QRect& bildschirm) {
    QPoint p = zeiger + QPoint(6, 18);
    const int rechts = bildschirm.left() + bildschirm.width();
    const int unten = bildschirm.top() + bildschirm.height();
    // Only the right and bottom edges are clamped. Example: pointer (1000,500), tip 100x40, screen
    // 0,0,1024,768 gives (1006,518), then x becomes 924.
    if (p.x() + groesse.width() > rechts) p.setX(rechts - groesse.width());
    if (p.y() + groesse.height() > unten) p.setY(unten - groesse.height());
    return p;
}
