/*
 * Checks a value typed into a card field and turns it into what gets written, choosing the
 * conversion by the stored field's type: dates, numbers and yes/no words go through the
 * conversions of feldumwandlung, and texts and memos are cut to their size. The result carries the
 * value, a message for the user and whether to write at all. Only a refused yes/no word clears the
 * write flag; a date that cannot be read throws out of here.
 */
#include "feldpruefung.h"

#include "feldnamen.h"
#include "feldumwandlung.h"
#include "merkwerk/rtf/rtfcodec.h"

namespace {

const QString kFehlerhaft = QStringLiteral("Fehlerhafte Eingabe!");
const QString kZuLang = QStringLiteral("Maximale Eingabelänge überschritten!");

} // namespace

Feldeingabe FeldeingabePruefen(int feld, const FeldDefinition& def, const QString& eingabe,
                               const QDate& heute, QChar systemDezimal,
                               const std::function<QString()>& begriffText) {
    // Starts as the input unchanged, with no message and to be written; each case replaces only
    // what it must, so a Text field of size 10 given "Hallo" is written as typed.
    Feldeingabe e{eingabe, {}, true};
    switch (def.typ) {
    case FeldTyp::Datum:
        e.wert = DatumUmwandeln(eingabe, heute);
        break;
    case FeldTyp::Integer16:
    case FeldTyp::Integer32:
    case FeldTyp::Single: {
        bool fehlerhaft = false;
        e.wert = ZahlPruefen(eingabe, systemDezimal, fehlerhaft);
        // A bad number is still written, as its valid leading part, together with the message:
        // "12a" is written as "12".
        if (fehlerhaft) e.meldung = kFehlerhaft;
        break;
    }
    case FeldTyp::JaNein: {
        const auto jn = JaNeinUmwandeln(eingabe);
        // An unknown word leaves the field as it is: schreiben is false and only the message comes
        // back.
        if (!jn) return {eingabe, kFehlerhaft, false};
        e.wert = *jn;
        break;
    }
    case FeldTyp::Text: {
        // The term is measured as it will be stored: its plain text.
        const bool begriff = feld == Kartenfeld::BegriffRTF;
        QString klartext = eingabe;
        QByteArray kette;
        // Only the term is reduced from RTF to plain text for measuring. Other text fields, and a
        // term that is not RTF, are measured as typed.
        if (begriff && IstRTF(eingabe)) RTFZerlegen(eingabe, klartext, kette);
        if (klartext.size() > def.groesse) {
            e.meldung = kZuLang;
            // A term over the limit is cut from the plain text that begriffText gives, not from
            // its RTF. A term that fits keeps its RTF in wert.
            if (begriff) klartext = begriffText();
            e.wert = klartext.left(def.groesse);
        }
        break;
    }
    case FeldTyp::Memo:
        if (eingabe.size() > kMemoGrenze) {
            // Only the first kMemoGrenze characters stay, followed by a '}', so the written value
            // is one character longer than the limit.
            e.wert = eingabe.left(kMemoGrenze) + QLatin1Char('}');
            e.meldung = kZuLang;
        }
        break;
    }
    return e;
}
