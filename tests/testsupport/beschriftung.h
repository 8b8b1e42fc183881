#pragma once

// Finds captions that their control cuts off: labels, buttons, check and
// option buttons that show less than their whole text in the font, style
// and resolution of the moment.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

// The texts of the visible controls in `fenster` that do not fit, each with
// the room it has and the room it needs in pixels.
inline QStringList AbgeschnitteneTexte(const QWidget* fenster) {
    QStringList zu;
    auto melden = [&](const QString& text, int hat, int braucht) {
        if (braucht > hat) zu << QStringLiteral("%1 (%2 < %3)").arg(text).arg(hat).arg(braucht);
    };
    for (const QLabel* l : fenster->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(fenster) || l->text().isEmpty()) continue;
        const QRect r =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            melden(l->text(), r.height(), l->heightForWidth(l->width()));
            continue;
        }
        int breite = 0;
        for (const QString& zeile : l->text().split(QLatin1Char('\n')))
            breite = std::max(breite, l->fontMetrics().horizontalAdvance(zeile));
        melden(l->text(), r.width(), breite);
    }
    for (const QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(fenster) || b->text().isEmpty()) continue;
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        // The text stands in the button's contents: inside the frame of a
        // push button, right of the indicator of a check or option button.
        QStyle::SubElement inhalt = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(b))
            inhalt = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(b))
            inhalt = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton*>(b))
            continue;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect innen = b->style()->subElementRect(inhalt, &o, b);
        melden(b->text(), innen.width(), b->fontMetrics().horizontalAdvance(text));
    }
    return zu;
}
