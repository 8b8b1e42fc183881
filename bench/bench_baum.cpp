// The tree list on a full tree of 32000 entries over several levels: a page
// costs its 40 term lookups and little more; walks over the tree are linear.
// Terms come from memory or from a real card file.

#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "plattform/datenbank.h"

#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Page size given to the list in Kontext, and the number of lookups per round in vierzigAbfragen;
// listeFuellen checks that a page holds exactly this many rows.
constexpr int Seite = 40;

// Terms in a vector indexed by key: a keyed lookup that costs next to nothing.
class Speicherkarten : public Kartenzugriff, public Baumanzeige {
  public:
    // Indexed by card number, so slot 0 stays unused. Begriff does no bounds check, so callers
    // must stay within 1..BaumMaximum.
    std::vector<QString> begriffe;
    std::optional<QString> Begriff(qint32 nr) override { return begriffe[nr]; }
    // The other overrides do nothing or give fixed answers, so in these benchmarks only Begriff
    // costs time.
    bool PlatzPruefen() override { return true; }
    qint32 KarteAnlegen(const QString&) override { return 0; }
    void KarteLoeschen(qint32) override {}
    bool BegriffVerborgen() const override { return false; }
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

// Terms by Seek on the card table's key index, as the program reads them.
class Dateikarten : public Speicherkarten {
  public:
    // Not owned: it points at BenchBaum::karten, which initTestCase opens and indexes before
    // setting this pointer.
    Tabelle* karten = nullptr;
    std::optional<QString> Begriff(qint32 nr) override {
        // Seek uses the Laufnummer index set in initTestCase. A missing key gives nullopt; field 0
        // is Begriff, the first field declared for the table.
        karten->Seek(nr);
        if (karten->NoMatch()) return std::nullopt;
        return karten->Wert(0).toString();
    }
};

// Levels 1 2 3 4 4 3 2 3 2, over and over: 32000 entries, all open.
void Aufbauen(BaumZustand& baum) {
    // Nine levels repeat: entry i gets muster[(i - 1) % 9], so entries 1, 10, 19 and so on are the
    // level-1 roots.
    static const int muster[] = {1, 2, 3, 4, 4, 3, 2, 3, 2};
    // Starts from an empty tree, so the appended entries are numbered from 1.
    baum.Leeren();
    for (int i = 1; i <= BaumMaximum; ++i) {
        EintragAnhaengen(baum, i, muster[(i - 1) % 9], true);
    }
}

} // namespace

class BenchBaum : public QObject {
    Q_OBJECT
    QTemporaryDir ordner;
    std::unique_ptr<Datenbank> db;
    std::unique_ptr<Tabelle> karten;
    Speicherkarten speicher;
    Dateikarten datei;

    // Returns a raw pointer that callers wrap in unique_ptr. The chosen object serves as both
    // Kartenzugriff and Baumanzeige: the row "Kartei" picks the file source, any other value picks
    // memory.
    Baumkontext* Kontext(const QByteArray& quelle) {
        Speicherkarten& k = quelle == "Kartei" ? datei : speicher;
        auto* kontext = new Baumkontext(k, k);
        Aufbauen(kontext->baum);
        kontext->liste.seitengroesse = Seite;
        return kontext;
    }

    void Quellen() {
        QTest::addColumn<QByteArray>("quelle");
        QTest::newRow("Speicher") << QByteArray("Speicher");
        QTest::newRow("Kartei") << QByteArray("Kartei");
    }

  private Q_SLOTS:
    void initTestCase() {
        // The size BaumMaximum + 1 lets begriffe[i] hold the term of card i.
        speicher.begriffe.resize(BaumMaximum + 1);
        for (int i = 1; i <= BaumMaximum; ++i) {
            speicher.begriffe[i] = QStringLiteral("Begriff der Karte %1").arg(i);
        }
        // The file lives in the temporary folder and goes away with it.
        db = Datenbank::Erstellen(ordner.filePath(QStringLiteral("bench.mdb")),
                                  QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        db->TabelleAnfuegen({QStringLiteral("Merkwerk"),
                             {{QStringLiteral("Begriff"), FeldTyp::Text, 125},
                              {QStringLiteral("Definition"), FeldTyp::Memo, 0},
                              {QStringLiteral("Laufnummer"), FeldTyp::Integer32, 0, true}}});
        db->IndexAnfuegen(QStringLiteral("Merkwerk"),
                          {QStringLiteral("Laufnummer"), QStringLiteral("Laufnummer"), true, true});
        db->TabelleAnfuegen({QStringLiteral("Baum"),
                             {{QStringLiteral("Name"), FeldTyp::Text, 50},
                              {QStringLiteral("Inhalt"), FeldTyp::Memo, 0},
                              {QStringLiteral("Laufnummer"), FeldTyp::Integer32, 0, true}}});
        karten = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        // All 32000 inserts run in one transaction, committed once at the end.
        db->TransaktionBeginnen();
        for (int i = 1; i <= BaumMaximum; ++i) {
            karten->AddNew();
            // Only Begriff and Definition are set; Laufnummer is left to the table.
            karten->SetzeWert(0, speicher.begriffe[i]);
            karten->SetzeWert(1, QStringLiteral("Eine Definition von mittlerer Länge."));
            karten->Update();
        }
        db->TransaktionBestaetigen();
        // Seek in Dateikarten needs this index, so datei is wired up only after it is set.
        karten->IndexSetzen(QStringLiteral("Laufnummer"));
        datei.karten = karten.get();
    }

    void listeFuellen_data() { Quellen(); }
    void listeFuellen() {
        QFETCH(QByteArray, quelle);
        std::unique_ptr<Baumkontext> k(Kontext(quelle));
        // Each round moves the start by 997 (1, 998, 1995, …) and the modulo wraps it back, so
        // pages come from all over the tree.
        int erster = 1;
        QBENCHMARK {
            ListeFuellen(*k, erster, 0);
            erster = erster % 31000 + 997;
        }
        QCOMPARE(int(k->liste.zeilen.size()), Seite);
    }

    // The same 40 lookups without the list around them.
    void vierzigAbfragen_data() { Quellen(); }
    void vierzigAbfragen() {
        QFETCH(QByteArray, quelle);
        // Calls go through the base reference, so the virtual Begriff picks the memory or file
        // override.
        Kartenzugriff& k = quelle == "Kartei" ? static_cast<Kartenzugriff&>(datei) : speicher;
        int erster = 1;
        // The lengths are summed and checked so that every lookup's result is used.
        qsizetype summe = 0;
        QBENCHMARK {
            for (int i = erster; i < erster + Seite; ++i)
                summe += k.Begriff(i)->size();
            erster = erster % 31000 + 997;
        }
        QVERIFY(summe > 0);
    }

    void letzteKarte_data() {
        QTest::addColumn<bool>("offen");
        QTest::newRow("alle Aeste offen") << true;
        QTest::newRow("alle Aeste geschlossen") << false;
    }
    void letzteKarte() {
        QFETCH(bool, offen);
        std::unique_ptr<Baumkontext> k(Kontext("Speicher"));
        // The list is filled once before the jump, so LetzteKarte starts from a set-up list.
        ListeFuellen(*k, 1, 0);
        if (!offen) AlleAesteSchliessen(*k);
        QBENCHMARK {
            LetzteKarte(*k);
        }
        // When closed, the last visible entry is the last level-1 root: (i - 1) % 9 == 0 gives 9 ×
        // 3555 + 1 = 31996 when BaumMaximum is 32000.
        QCOMPARE(k->baum[AktuellerEintrag(*k)].Laufnummer, qint16(offen ? BaumMaximum : 31996));
    }

    void alleAesteOeffnen() {
        std::unique_ptr<Baumkontext> k(Kontext("Speicher"));
        ListeFuellen(*k, 1, 0);
        QBENCHMARK {
            AlleAesteOeffnen(*k);
        }
        // After opening, even the last entry, at level 4, must be visible.
        QVERIFY(k->baum[BaumMaximum].Sichtbar);
    }

    void baumSichern() {
        std::unique_ptr<Baumkontext> k(Kontext("Speicher"));
        QBENCHMARK {
            BaumSichern(*db, k->baum);
        }
    }

    void baumLaden() {
        std::unique_ptr<Baumkontext> k(Kontext("Kartei"));
        // Saved once first, so every timed BaumLaden reads the whole tree back; the count must
        // match again.
        BaumSichern(*db, k->baum);
        QBENCHMARK {
            BaumLaden(*k, *db);
        }
        QCOMPARE(k->baum.anzahl, BaumMaximum);
    }
};

QTEST_GUILESS_MAIN(BenchBaum)
#include "bench_baum.moc"
