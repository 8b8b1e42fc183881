/*
 * Replaces each case-sensitive occurrence of a string in place, scanning from left to right;
 * EntfernenAlle is the same with an empty replacement.
 */
#include "rtfcodec.h"

void ErsetzenAlle(QString& text, const QString& suche, const QString& ersatz) {
    if (suche.isEmpty()) return;
    qsizetype fund = text.indexOf(suche, 0, Qt::CaseSensitive);
    // Without a match the text stays as it is and no copy is made.
    if (fund < 0) return;
    QString ergebnis;
    ergebnis.reserve(text.size());
    qsizetype von = 0;
    while (fund >= 0) {
        ergebnis += QStringView(text).sliced(von, fund - von);
        ergebnis += ersatz;
        // The search resumes after the whole match, so matches never overlap: "aa" in "aaa" is
        // replaced once.
        von = fund + suche.size();
        fund = text.indexOf(suche, von, Qt::CaseSensitive);
    }
    ergebnis += QStringView(text).sliced(von);
    text = std::move(ergebnis);
}

void EntfernenAlle(QString& text, const QString& suche) {
    ErsetzenAlle(text, suche, QString());
}
