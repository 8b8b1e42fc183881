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

// An Edit or AddNew that failed half-way must not stay pending, or the
// retried step would find the cursor still editing.
template <class F> void Schreiben(Tabelle& t, F&& f) {
    try {
        f();
    } catch (const Fehler&) {
        try {
            t.CancelUpdate();
        } catch (const Fehler&) {
        }
        throw;
    }
}

} // namespace

void BaumLaden(Baumkontext& k, Datenbank& db) {
    k.baum.Leeren();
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
    const std::array<const QByteArray*, 3> neu = {&texte.karte1, &texte.karte2, &texte.level};
    std::array<bool, 3> gefunden = {false, false, false};

    std::unique_ptr<Tabelle> t;
    if (!Schritt(Orte::BaumSichern, [&] { t = db.TabelleOeffnen(Tabellenname); })) return;

    const bool zeilen = Schritt(Orte::BaumSichern, [&] { t->MoveFirst(); });
    while (zeilen) {
        bool ende = true;
        if (!Schritt(Orte::BaumSichern, [&] { ende = t->Eof(); }) || ende) break;
        Schritt(Orte::BaumSichern, [&] {
            const QVariant name = t->Wert(FeldName);
            if (name.isNull()) return;
            const auto it = std::find(Namen.begin(), Namen.end(), name.toString());
            if (it == Namen.end()) {
                t->Delete();
                return;
            }
            const auto nr = std::size_t(it - Namen.begin());
            gefunden[nr] = true;
            Schreiben(*t, [&] {
                t->Edit();
                t->SetzeBytes(FeldInhalt, anhaengen ? t->Bytes(FeldInhalt) + *neu[nr] : *neu[nr]);
                t->Update();
            });
        });
        // A cursor that cannot move on would bring the same row back forever.
        if (!Schritt(Orte::BaumSichern, [&] { t->MoveNext(); })) break;
    }

    for (std::size_t nr = 0; nr < Namen.size(); ++nr) {
        if (gefunden[nr]) continue;
        Schritt(Orte::BaumSichern, [&] {
            Schreiben(*t, [&] {
                t->AddNew();
                t->SetzeWert(FeldName, Namen[nr]);
                t->SetzeBytes(FeldInhalt, *neu[nr]);
                t->Update();
            });
        });
    }
    QCoreApplication::processEvents();
    t.reset();
}
