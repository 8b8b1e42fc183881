#pragma once

// Card data and status side for print tests, built in code.

#include "drucken/druck.h"
#include "plattform/fehler.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

// A card: fields missing from `felder` are Null.
struct Testkarte {
    QHash<QString, QString> felder;
    QHash<QString, QByteArray> ketten;
    bool markiert = false;
};

class TestQuelle : public Druckquelle {
  public:
    std::map<int, Testkarte> karten; // by Laufnummer
    std::vector<int> eintraege;      // entry i (1-based) holds card eintraege[i - 1]
    QString grafikordner;
    bool testdruck = false;
    QStringList beschriftungen; // captions by object index; "Objekt i" beyond
    QDate heute{1998, 3, 12};

    int defektBei = 0; // looking up this entry finds the card file damaged
    int aktuell = 0;   // Laufnummer of the current card
    int gemerkt = 0;
    std::vector<int> gesucht; // entries looked up, in order

    // n cards numbered 1..n, one entry each, with a term and a definition.
    static TestQuelle MitKarten(int n) {
        TestQuelle q;
        for (int i = 1; i <= n; ++i) {
            Testkarte k;
            k.felder[QStringLiteral("Laufnummer")] = QString::number(i);
            k.felder[QStringLiteral("Begriff")] = QStringLiteral("Begriff ") + QString::number(i);
            k.felder[QStringLiteral("Definition")] =
                QStringLiteral("Definition ") + QString::number(i);
            q.karten[i] = k;
            q.eintraege.push_back(i);
        }
        return q;
    }

    Testkarte& karte() { return karten.at(aktuell); }

    bool KarteSuchen(int eintrag) override {
        gesucht.push_back(eintrag);
        if (eintrag == defektBei)
            throw Fehler{3049, QStringLiteral("Die Datenbank 'a.mdb' ist beschädigt.")};
        if (eintrag < 1 || eintrag > int(eintraege.size())) return false;
        const int nummer = eintraege[size_t(eintrag) - 1];
        if (!karten.count(nummer)) return false;
        aktuell = nummer;
        return true;
    }

    std::optional<QString> Feld(const QString& name) override {
        const auto bekannt = std::find_if(kFelder.begin(), kFelder.end(), [&](const QString& f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (bekannt == kFelder.end()) {
            throw Fehler{3265, QStringLiteral("Element in dieser Auflistung nicht gefunden")};
        }
        if (!karten.count(aktuell)) return std::nullopt;
        const auto& felder = karten.at(aktuell).felder;
        const auto it = felder.find(*bekannt);
        if (it == felder.end()) return std::nullopt;
        return *it;
    }

    QByteArray Formatkette(const QString& name) override {
        if (!karten.count(aktuell)) return {};
        return karten.at(aktuell).ketten.value(name);
    }

    bool Markiert() override { return karten.count(aktuell) && karten.at(aktuell).markiert; }
    QStringList Feldnamen() override { return kFelder; }

    QString BaumZeile(int eintrag) override {
        KarteSuchen(eintrag);
        return QStringLiteral("Zeile ") + QString::number(eintrag);
    }
    QString BaumPfad(int eintrag) override {
        KarteSuchen(eintrag);
        return QStringLiteral("Pfad ") + QString::number(eintrag);
    }

    QString Grafikordner() override { return grafikordner; }
    void KarteMerken() override { gemerkt = aktuell; }
    void KarteWiederherstellen() override { aktuell = gemerkt; }
    QDate Heute() override { return heute; }
    bool Testdruck() override { return testdruck; }
    QString Beschriftung(int objekt) override {
        return objekt < beschriftungen.size() ? beschriftungen[objekt]
                                              : QStringLiteral("Objekt ") + QString::number(objekt);
    }

    inline static const QStringList kFelder = {
        QStringLiteral("Begriff"),       QStringLiteral("Definition"),
        QStringLiteral("Quelle"),        QStringLiteral("Siehe"),
        QStringLiteral("Grafik"),        QStringLiteral("DatumErfasst"),
        QStringLiteral("Teststufe"),     QStringLiteral("TestAnzahl"),
        QStringLiteral("TestRichtige"),  QStringLiteral("TestFalsche"),
        QStringLiteral("TestQuote"),     QStringLiteral("TestAktiv"),
        QStringLiteral("TestDatum"),     QStringLiteral("Markiert"),
        QStringLiteral("Laufnummer"),    QStringLiteral("BegriffRTF"),
        QStringLiteral("DefinitionRTF"),
    };
};

// Records what the engine tells the status side; raises the abort request
// at the n-th look after a sheet.
class TestRueckmeldung : public Druckrueckmeldung {
  public:
    QStringList fortschritt;
    int begonnen = 0;
    int beendet = 0;
    int seitenFertig = 0;
    int abbruchBeiBlick = 0; // 0: never
    int blicke = 0;

    void DruckBegonnen(const QString& text) override {
        ++begonnen;
        fortschritt << text;
    }
    void FortschrittZeigen(const QString& text) override { fortschritt << text; }
    bool AbbruchAngefordert() override { return ++blicke == abbruchBeiBlick; }
    void AbbruchZuruecksetzen() override {}
    void SeiteFertig() override { ++seitenFertig; }
    void DruckBeendet() override { ++beendet; }
};

// A report read from its lines (page line first).
inline Reportdefinition Report(const QStringList& zeilen) {
    return ReportLesen(zeilen.join(QStringLiteral("\r\n"))).definition;
}
