// Plain text and Formatkette into RTF.

#include "rtfcodec.h"
#include "rtfeinheiten.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"

#include <vector>

using namespace rtfintern;

namespace {

// True when codes name colours and no font table record brings the colour
// table with it.
bool FarbeOhneSchrifttabelle(QByteArrayView kette, const std::vector<Formatsatzlage>& saetze) {
    bool farbe = false;
    for (const Formatsatzlage& satz : saetze) {
        for (char c : kette.sliced(satz.anfang, satz.laenge)) {
            const unsigned char code = static_cast<unsigned char>(c);
            if (code == Formatcode::Schrifttabelle) return false;
            if (code >= Formatcode::Farbe && code < Formatcode::Farbe + FarbAnzahl) farbe = true;
        }
    }
    return farbe;
}

QString Aufbauen(const QString& klartext, const QByteArray& formatkette, bool dokument,
                 const QString& anfang, bool& fehler) {
    QString aus;
    aus.reserve(klartext.size() + klartext.size() / 8 + formatkette.size() * 4 + 700);
    if (dokument) aus += u'{';
    Schreiber schreiber(aus);
    auto fertig = [&] {
        schreiber.Ende();
        if (dokument) aus += u'}';
        return aus;
    };
    if (formatkette.isEmpty()) {
        for (QChar c : klartext)
            schreiber.Einheit(AlsText(c.unicode()));
        return fertig();
    }

    Einheiten stueck;
    if (dokument)
        AsciiAnhaengen(stueck, RTFKopf().toStdString());
    else
        stueck = AusZwischenform(anfang);

    std::vector<Formatsatzlage> saetze;
    fehler = !FormatsaetzeFinden(formatkette, saetze);
    if (dokument && FarbeOhneSchrifttabelle(formatkette, saetze)) {
        // Without it, \cf would name colours of no table and read back black.
        QString tabelle;
        RTFFarbtabelle(tabelle);
        stueck += AusZwischenform(tabelle);
    }
    // A blank goes between control words and text, and only there: after a
    // group or between two pieces of text it would become text itself.
    bool trenner = EndetMitSteuerwort(stueck);
    schreiber.Alle(stueck);

    // The plain text is consumed through an offset, never cut from the front.
    const QStringView text(klartext);
    qsizetype gelesen = 0;
    auto textAnhaengen = [&](qsizetype anzahl) {
        if (anzahl <= 0) return;
        if (trenner) schreiber.Einheit(U' ');
        for (QChar c : text.sliced(gelesen, anzahl))
            schreiber.Einheit(AlsText(c.unicode()));
        gelesen += anzahl;
        trenner = false;
    };

    int aktuell = 0;
    for (const Formatsatzlage& satz : saetze) {
        const int d = satz.position - aktuell;
        if (d > 0) {
            const qsizetype uebrig = text.size() - gelesen;
            if (d > uebrig) fehler = true;
            textAnhaengen(qMin<qsizetype>(d, uebrig));
        }
        stueck.clear();
        bool steuerwort = false;
        if (CodesNachRTF(stueck, QByteArrayView(formatkette).sliced(satz.anfang, satz.laenge),
                         steuerwort)) {
            trenner = steuerwort;
            schreiber.Alle(stueck);
        }
        aktuell = satz.position;
    }
    textAnhaengen(text.size() - gelesen);
    // A control word at the very end needs its blank too, or a reader that
    // splits at blanks takes it for text.
    if (trenner) schreiber.Einheit(U' ');
    return fertig();
}

} // namespace

QString RTFAufbauen(const QString& klartext, const QByteArray& formatkette, bool dokument,
                    const QString& anfang) {
    bool fehler = false;
    QString rtf = Aufbauen(klartext, formatkette, dokument, anfang, fehler);
    if (fehler) dienste().dialoge->Meldung(RTFCodierungsfehler);
    return rtf;
}

QString RTFDokumentAufbauen(const QString& klartext, const QByteArray& formatkette,
                            bool& beschaedigt) {
    beschaedigt = false;
    return Aufbauen(klartext, formatkette, true, {}, beschaedigt);
}

void SonderzeichenMaskieren(QString& text) {
    Einheiten e;
    TextAnhaengen(e, text);
    text = NachZwischenform(e);
}

void RTFAbschliessen(QString& text, bool dokument) {
    text = Abschliessen(AusZwischenform(text), dokument);
}
