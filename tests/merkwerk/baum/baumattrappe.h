#pragma once

// A card table in a map and a main window that records what it was told,
// plus builders and pictures of small trees for the tree tests.

#include "merkwerk/baum/baumliste.h"

#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class Attrappe : public Kartenzugriff, public Baumanzeige {
  public:
    std::map<qint32, std::optional<QString>> karten; // key -> term (nullopt: Null)
    bool platz = true;
    qint32 naechsterSchluessel = 100;
    bool verborgen = false;
    int abfragen = 0;
    std::vector<int> gezeigt; // entries passed to KarteAnzeigen
    std::vector<qint32> geloescht;

    std::optional<QString> Begriff(qint32 laufnummer) override {
        ++abfragen;
        const auto it = karten.find(laufnummer);
        if (it == karten.end()) return std::nullopt;
        return it->second.value_or(QString());
    }
    bool PlatzPruefen() override { return platz; }
    qint32 KarteAnlegen(const QString& begriff) override {
        karten[naechsterSchluessel] = begriff;
        return naechsterSchluessel++;
    }
    void KarteLoeschen(qint32 laufnummer) override {
        karten.erase(laufnummer);
        geloescht.push_back(laufnummer);
    }
    bool BegriffVerborgen() const override { return verborgen; }

    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int eintrag) override { gezeigt.push_back(eintrag); }
};

// Builds a tree from words like "1v 2 3v": the level, "v" for a visible
// entry. Entry i gets card i with the term "K<i>".
inline void Aufbauen(Baumkontext& k, Attrappe& a, const QString& beschreibung) {
    k.baum.Leeren();
    a.karten.clear();
    const QStringList woerter = beschreibung.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& w : woerter) {
        const int i = ++k.baum.anzahl;
        k.baum[i].Laufnummer = qint16(i);
        k.baum[i].Ebene = qint16(QStringView(w).left(w.size() - (w.endsWith('v') ? 1 : 0)).toInt());
        k.baum[i].Sichtbar = w.endsWith('v');
        a.karten[i] = QStringLiteral("K%1").arg(i);
    }
}

// The whole entry array as "card:level" words, "v" after a visible entry.
inline QString Bild(const BaumZustand& baum) {
    QStringList w;
    for (int i = 1; i <= baum.anzahl; ++i) {
        w << QStringLiteral("%1:%2%3")
                 .arg(baum[i].Laufnummer)
                 .arg(baum[i].Ebene)
                 .arg(baum[i].Sichtbar ? QStringLiteral("v") : QString());
    }
    return w.join(QLatin1Char(' '));
}

// The page as its entries, the selected one in brackets: "1 2 [5] 6".
inline QString Seitenbild(const Baumkontext& k) {
    QStringList w;
    for (int z = 0; z < int(k.liste.zeilen.size()); ++z) {
        const QString e = QString::number(k.liste.zeilen[z].eintrag);
        w << (z == k.liste.auswahl ? QLatin1Char('[') + e + QLatin1Char(']') : e);
    }
    return w.join(QLatin1Char(' '));
}
