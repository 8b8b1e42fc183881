#pragma once

#include "plattform/rtfformat.h"

#include <QTextBlock>
#include <QTextDocument>

// A readable picture of a document: every run as "[font size attributes]text",
// paragraphs separated by "|". Attributes: b i u, ^n / vn raised or lowered
// by n twips, #rrggbb for any colour but black. Runs of equal format merge,
// however Qt splits them.
inline QString Abbild(const QTextDocument& dok) {
    const QFont grund = dok.defaultFont();
    QString s;
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next()) {
        if (b != dok.begin()) s += u'|';
        bool erster = true;
        richtext::Zeichenformat vorher;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const richtext::Zeichenformat z = richtext::FormatAuslesen(fr.charFormat(), grund);
            if (erster || !(z == vorher)) {
                s += u'[' + z.schrift + u' ' + QString::number(z.punkte);
                if (z.fett) s += QLatin1String(" b");
                if (z.kursiv) s += QLatin1String(" i");
                if (z.unterstrichen) s += QLatin1String(" u");
                if (z.versatz > 0) s += QLatin1String(" ^") + QString::number(z.versatz);
                if (z.versatz < 0) s += QLatin1String(" v") + QString::number(-z.versatz);
                if (z.farbe != qRgb(0, 0, 0))
                    s += QLatin1String(" #") +
                         QString::number(z.farbe & 0xFFFFFF, 16).rightJustified(6, u'0');
                s += u']';
                vorher = z;
                erster = false;
            }
            s += fr.text();
        }
    }
    return s;
}

#include "plattform/richtextfeld.h"

#include <QRandomGenerator>

// Fills the field the way a user would: runs typed one after the other,
// each with its own formatting set at the caret. Text of every kind the card
// keeps: umlauts, braces, backslashes before letters, tabs, paragraph ends,
// characters outside code page 1252.
inline void ZufallsDokument(Richtextfeld& feld, QRandomGenerator& z) {
    static const QStringList kSchriften = {
        QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")};
    static const QStringList kStuecke = {
        QStringLiteral("a"),          QStringLiteral("Wort"),   QStringLiteral(" "),
        QStringLiteral("  "),         QStringLiteral("ä"),      QStringLiteral("Öß"),
        QStringLiteral("€"),          QStringLiteral("{"),      QStringLiteral("}"),
        QStringLiteral("\\"),         QStringLiteral("\\par "), QStringLiteral("\\tab "),
        QStringLiteral("\\u12?"),     QStringLiteral("\\'41"),  QStringLiteral("\t"),
        QStringLiteral("\n"),         QStringLiteral("α"),      QStringLiteral("Ж"),
        QStringLiteral("\U0001F600"), QStringLiteral("•"),      QStringLiteral("?"),
        QStringLiteral(";}}"),
    };
    feld.setText(QString());
    const int laeufe = z.bounded(1, 12);
    for (int l = 0; l < laeufe; ++l) {
        feld.setSelStart(feld.text().size());
        feld.setSelFontName(kSchriften[z.bounded(int(kSchriften.size()))]);
        feld.setSelFontSize(z.bounded(4, 31));
        feld.setSelBold(z.bounded(2));
        feld.setSelItalic(z.bounded(2));
        feld.setSelUnderline(z.bounded(2));
        const int versatz = z.bounded(4);
        feld.setSelCharOffset(versatz == 0   ? 10 * z.bounded(1, 17)
                              : versatz == 1 ? -10 * z.bounded(1, 17)
                                             : 0);
        feld.setSelColor(richtext::Farbwert(richtext::kFarbliste[z.bounded(16)]));
        QString text;
        const int stuecke = z.bounded(0, 6);
        for (int s = 0; s < stuecke; ++s)
            text += kStuecke[z.bounded(int(kStuecke.size()))];
        feld.insertPlainText(text);
    }
}
