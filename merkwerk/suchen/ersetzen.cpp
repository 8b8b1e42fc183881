/*
 * Prepares the replacement value for the type of the search field and writes it into the current
 * card. For text fields the field's formatting string is kept in step with the text. That string
 * is a chain of records, each a two-byte position, a length byte and that many bytes of data. Its
 * positions are moved past the replaced occurrence, or cut back to the records at position 0 when
 * the whole text changes.
 */
#include "ersetzen.h"

#include "merkwerk/rtf/rtfcodec.h"
#include "suchwerte.h"

#include <algorithm>

Ersatzwert ErsatzwertBilden(const Suchfeld& feld, Vergleich modus, const QString& suchtext,
                            const QString& ersatztext, const QStringList& tabellenfelder,
                            const QDate& heute) {
    Ersatzwert e;
    // The formatting field is found case-insensitively and keeps the table's spelling; the last
    // match wins.
    const QString formatfeld = feld.name + QStringLiteral("RTF");
    for (const QString& name : tabellenfelder) {
        if (name.compare(formatfeld, Qt::CaseInsensitive) == 0) e.formatfeld = name;
    }
    // "*NULL*" empties the field only in whole-field mode; in the other modes it is handled as an
    // ordinary replacement text.
    if (modus == Vergleich::GesamtesFeld && ersatztext == SchluesselNull) {
        e.aufNull = true;
        e.gezeigt = SchluesselNull;
        return e;
    }
    switch (feld.typ) {
    case FeldTyp::JaNein: {
        // A word that is neither yes nor no gives Nein.
        const bool ja = JaNeinWort(ersatztext).value_or(false);
        e.wert = ja;
        e.gezeigt = ja ? QStringLiteral("Ja") : QStringLiteral("Nein");
        break;
    }
    case FeldTyp::Integer16:
    case FeldTyp::Integer32:
    case FeldTyp::Single: {
        const QString zahl = ZahlNormalisieren(ersatztext);
        double wert = zahl.toDouble();
        if (zahl.isEmpty()) {
            // Without a number the field keeps the number searched for.
            QString s = suchtext;
            // Only the first comma becomes a point before the leading number is read.
            const qsizetype komma = s.indexOf(u',');
            if (komma >= 0) s[komma] = u'.';
            wert = FuehrenderWert(s);
        }
        e.wert = wert;
        e.gezeigt = ZahlText(wert);
        break;
    }
    case FeldTyp::Datum: {
        const QDate datum = DatumNormalisieren(ersatztext, heute);
        e.wert = datum;
        e.gezeigt = DatumText(datum);
        break;
    }
    case FeldTyp::Text:
    case FeldTyp::Memo:
        e.wert = ersatztext;
        e.gezeigt = ersatztext;
        // alsText sends FeldErsetzen through TextErsetzen, so a partial match replaces only the
        // occurrence.
        e.alsText = true;
        break;
    }
    return e;
}

std::optional<QString> TextErsetzen(const QString& feldtext, const Ersetzung& e, int& stelle) {
    stelle = 0;
    const QString ersatz = e.ersatz.wert.toString();
    // A run for Null fields, or whole-field mode, writes the replacement as the entire field.
    if (e.gezeigterSuchwert == SchluesselNull || e.modus == Vergleich::GesamtesFeld) return ersatz;
    const qsizetype laenge = e.mustertext.size();
    if (e.modus == Vergleich::Feldanfang) {
        // The search matched the field start, so the first laenge characters are replaced without
        // a check: field "Haustür", pattern "haus", replacement "Garten" give "Gartentür".
        if (feldtext.size() < laenge) return std::nullopt;
        return ersatz + feldtext.mid(laenge);
    }
    // An empty pattern would match at 0 and insert the replacement in front.
    if (laenge == 0) return std::nullopt;
    // Case-insensitive like the LIKE that found the card; only the first occurrence is replaced.
    const qsizetype i = feldtext.indexOf(e.mustertext, 0, Qt::CaseInsensitive);
    if (i < 0) return std::nullopt;
    // Counted from 1: "Hauptbahnhof" with pattern "bahn" gives i = 5 and stelle 6.
    stelle = int(i) + 1;
    return feldtext.left(i) + ersatz + feldtext.mid(i + laenge);
}

namespace {

// Calls f(position, record bytes) for each record, a damaged last record
// (whose count runs past the end) with the bytes that are there, until f
// gives false; gives the length of the part passed. A tail too short for a
// record head is never passed.
template <class F> qsizetype SaetzeDurchgehen(const QByteArray& kette, F&& f) {
    qsizetype i = 0;
    while (i + 3 <= kette.size()) {
        const auto* b = reinterpret_cast<const unsigned char*>(kette.constData() + i);
        // The position is big-endian in bytes 0 and 1; byte 2 counts the data bytes after the
        // 3-byte head, clipped to what is left.
        const qsizetype laenge = std::min<qsizetype>(3 + b[2], kette.size() - i);
        if (!f(b[0] * 256 + b[1], kette.mid(i, laenge))) return i;
        i += laenge;
    }
    return i;
}

} // namespace

QByteArray FormatketteVerschieben(const QByteArray& formatkette, int stelle, int alteLaenge,
                                  int neueLaenge) {
    const int anfang = stelle - 1; // characters in front of the occurrence
    const int ende = anfang + alteLaenge;
    QByteArray neu;
    bool zuWeit = false;
    const qsizetype ganz = SaetzeDurchgehen(formatkette, [&](int pos, QByteArray satz) {
        // Example stelle 6, alteLaenge 4, neueLaenge 6: anfang 5, ende 9. Position 3 stays, 9
        // becomes 11, and 7 lies inside and stays 7. With neueLaenge 2, position 8 becomes min(8,
        // 7) = 7.
        if (pos >= ende)
            pos += neueLaenge - alteLaenge;
        else if (pos > anfang)
            pos = std::min(pos, anfang + neueLaenge);
        // Stopping here drops this record and every one after it.
        if (pos > FormatpositionMax) {
            zuWeit = true;
            return false;
        }
        satz[0] = char(pos / 256);
        satz[1] = char(pos % 256);
        neu += satz;
        return true;
    });
    // A tail too short for a record stays as it was.
    if (!zuWeit) neu += formatkette.mid(ganz);
    return neu;
}

QByteArray FormatketteAnfang(const QByteArray& formatkette) {
    const qsizetype laenge =
        SaetzeDurchgehen(formatkette, [](int pos, const QByteArray&) { return pos == 0; });
    return formatkette.left(laenge);
}

void FeldErsetzen(Tabelle& karten, const Ersetzung& e) {
    const Ersatzwert& ersatz = e.ersatz;
    karten.Aendern([&] {
        if (ersatz.aufNull) {
            karten.SetzeWert(e.feld.name, QVariant());
            if (!ersatz.formatfeld.isEmpty()) karten.SetzeWert(ersatz.formatfeld, QVariant());
        } else if (ersatz.alsText) {
            int stelle = 0;
            const auto neu = TextErsetzen(karten.Wert(e.feld.name).toString(), e, stelle);
            // A field that no longer holds the pattern is not written.
            if (!neu) return false;
            karten.SetzeWert(e.feld.name, *neu);
            // A Null formatting field stays Null.
            if (!ersatz.formatfeld.isEmpty() && !karten.Wert(ersatz.formatfeld).isNull()) {
                const QByteArray kette = karten.Bytes(ersatz.formatfeld);
                karten.SetzeBytes(
                    ersatz.formatfeld,
                    stelle > 0 ? FormatketteVerschieben(kette, stelle, int(e.mustertext.size()),
                                                        int(ersatz.wert.toString().size()))
                               : FormatketteAnfang(kette));
            }
        } else {
            karten.SetzeWert(e.feld.name, ersatz.wert);
        }
        return true;
    });
}
