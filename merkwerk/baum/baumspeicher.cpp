#include "baumspeicher.h"

#include "baumliste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/datenbank.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

const QString Tabellenname = QStringLiteral("Baum");
const QString FeldName = QStringLiteral("Name");
const QString FeldInhalt = QStringLiteral("Inhalt");
const std::array<QString, 3> Namen = {QStringLiteral("Karte1"), QStringLiteral("Karte2"),
                                      QStringLiteral("Level")};

QByteArray* TextZuName(Baumtexte& t, const QString& name) {
    if (name == Namen[0]) return &t.karte1;
    if (name == Namen[1]) return &t.karte2;
    if (name == Namen[2]) return &t.level;
    return nullptr;
}

// Edits the rows of the three names, deletes rows of other names (rows
// without a name stay) and adds the rows that are missing.
void TexteSchreiben(Tabelle& t, const Baumtexte& texte, bool anhaengen) {
    const std::array<const QByteArray*, 3> neu = {&texte.karte1, &texte.karte2, &texte.level};
    std::array<bool, 3> gefunden = {false, false, false};
    for (t.MoveFirst(); !t.Eof(); t.MoveNext()) {
        const QVariant name = t.Wert(FeldName);
        if (name.isNull()) continue;
        const auto it = std::find(Namen.begin(), Namen.end(), name.toString());
        if (it == Namen.end()) {
            t.Delete();
            continue;
        }
        const auto nr = std::size_t(it - Namen.begin());
        gefunden[nr] = true;
        t.Aendern([&] {
            t.SetzeBytes(FeldInhalt, anhaengen ? t.Bytes(FeldInhalt) + *neu[nr] : *neu[nr]);
        });
    }
    for (std::size_t nr = 0; nr < Namen.size(); ++nr) {
        if (gefunden[nr]) continue;
        t.Hinzufuegen([&] {
            t.SetzeWert(FeldName, Namen[nr]);
            t.SetzeBytes(FeldInhalt, *neu[nr]);
        });
    }
}

} // namespace

void BaumLaden(Baumkontext& k, Datenbank& db) {
    k.baum.Leeren();
    k.liste.fehlendGemeldet.clear(); // keys of another card file
    Baumtexte texte;
    // One step for the whole walk: a retry reads the table again from its
    // first row.
    Schritt(Orte::BaumLaden, [&] {
        texte = {};
        const auto tabelle = db.TabelleOeffnen(Tabellenname);
        for (tabelle->MoveFirst(); !tabelle->Eof(); tabelle->MoveNext()) {
            const QVariant name = tabelle->Wert(FeldName);
            if (name.isNull() || tabelle->Wert(FeldInhalt).isNull()) continue;
            if (QByteArray* text = TextZuName(texte, name.toString())) {
                *text = tabelle->Bytes(FeldInhalt);
            }
        }
    });
    BaumDekodieren(texte, k.baum);

    ScrollbereichZuruecksetzen(k);
    if (k.baum.anzahl > 0) {
        ListeFuellen(k, 1, 0);
    } else {
        k.liste.zeilen.clear();
        k.liste.auswahl = -1;
        k.anzeige.ListeAnzeigen();
    }
}

void BaumSichern(Datenbank& db, const Baumtexte& texte, bool anhaengen) {
    // The three texts only make sense together: they are written in one
    // transaction, so that a failure or a kill leaves the old tree or the
    // new one, never texts of different lengths. A retry writes all again.
    Schritt(Orte::BaumSichern, [&] { BaumtexteSchreiben(db, texte, anhaengen); });
    QCoreApplication::processEvents();
}

void BaumtexteSchreiben(Datenbank& db, const Baumtexte& texte, bool anhaengen) {
    const auto t = db.TabelleOeffnen(Tabellenname);
    db.Atomar([&] { TexteSchreiben(*t, texte, anhaengen); });
}
