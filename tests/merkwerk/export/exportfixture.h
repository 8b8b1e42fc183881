#pragma once

// The open card file of the card program without its window: a card file
// in the folder "quelle", opened as the program opens it, its tree loaded,
// the status messages recorded. Helpers read and change card files from
// outside the program.

#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/kartei.h"
#include "merkwerk/karteizugriff.h"
#include "merkwerk/programm.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <functional>

class Listenbild : public Baumanzeige {
  public:
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

struct Umgebung {
    TestDienste t;
    QTemporaryDir dir;
    Programm p;
    Listenbild bild;
    KarteiZugriff zugriff{p.kartei, [] { return false; }};
    Baumkontext k{zugriff, bild};
    QStringList status;
    std::function<void(const QString&)> beiStatus;

    Umgebung() {
        QDir(dir.path()).mkpath(QStringLiteral("quelle/grafiken"));
        QDir(dir.path()).mkpath(QStringLiteral("ziel"));
        p.kartei.programmordner = dir.path() + QLatin1Char('/');
        p.kartei.meldungSetzen = [this](const QString& m) {
            status << m;
            if (beiStatus) beiStatus(m);
        };
    }

    QString pfad(const QString& relativ) const { return dir.filePath(relativ); }
    QString quelle() const { return pfad(QStringLiteral("quelle/merkwerk.mdb")); }

    // Opens the card file "quelle/merkwerk.mdb" and loads its tree onto a
    // page of that many lines.
    void Oeffnen(int seitengroesse = 10) {
        if (!KarteiOeffnen(p.kartei, quelle())) qFatal("source card file does not open");
        k.liste.seitengroesse = seitengroesse;
        BaumLaden(k, *p.kartei.db);
    }
};

// SQL on a card file, as another program would run it.
inline void SqlAusfuehren(const QString& pfad, const QByteArray& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* fehler = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &fehler);
    const QString text = QString::fromUtf8(fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw Fehler{rc, text};
}

// Replaces the stored tree of a card file by these entries.
inline void BaumSchreiben(const QString& pfad, const std::vector<std::pair<int, int>>& eintraege) {
    Baumtexte texte;
    for (const auto& [laufnummer, ebene] : eintraege)
        BaumtexteAnfuegen(texte, laufnummer, ebene);
    auto db = Datenbank::Oeffnen(pfad);
    BaumtexteSchreiben(*db, texte, false);
}

inline QByteArray DateiInhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The stored tree of a card file: "term/level" for each entry, the term
// read through the entry's card ("?" when there is none).
inline QStringList GespeicherterBaum(const QString& pfad) {
    auto db = Datenbank::Oeffnen(pfad);
    Baumtexte texte;
    auto baum = db->TabelleOeffnen(QStringLiteral("Baum"));
    for (baum->MoveFirst(); !baum->Eof(); baum->MoveNext()) {
        const QString name = baum->Wert(QStringLiteral("Name")).toString();
        const QByteArray inhalt = baum->Bytes(QStringLiteral("Inhalt"));
        if (name == u"Karte1") texte.karte1 = inhalt;
        if (name == u"Karte2") texte.karte2 = inhalt;
        if (name == u"Level") texte.level = inhalt;
    }
    BaumZustand b;
    BaumDekodieren(texte, b);
    auto karten = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    karten->IndexSetzen(QStringLiteral("Laufnummer"));
    QStringList ergebnis;
    for (int i = 1; i <= b.anzahl; ++i) {
        karten->Seek(b[i].Laufnummer);
        const QString begriff = karten->NoMatch()
                                    ? QStringLiteral("?")
                                    : karten->Wert(QStringLiteral("Begriff")).toString();
        ergebnis << begriff + QLatin1Char('/') + QString::number(b[i].Ebene);
    }
    return ergebnis;
}

inline long KartenAnzahl(const QString& pfad) {
    auto db = Datenbank::Oeffnen(pfad);
    return db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount();
}
