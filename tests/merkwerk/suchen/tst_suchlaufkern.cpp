// The search run on its own: a small card file, the tree over it, and a
// recording stand-in for the search dialog; no window.

#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/kartei.h"
#include "merkwerk/karteizugriff.h"
#include "merkwerk/programm.h"
#include "merkwerk/suchen/suchlauf.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Entry i holds card i; "haus" is in the terms of 1, 3, 5 and 7; entries 3
// and 4 form the branch below entry 2.
const std::vector<FixtureKarte> kKarten = {
    {"Haus", 1, "Wohnung"}, {"Garten", 1, "Beet"}, {"Haustür", 2, "Eingang"}, {"Dach", 2, "oben"},
    {"Rathaus", 1, "Amt"},  {"Baum", 1, "Holz"},   {"Hausbau", 1, "Bau"},
};

// Texts of the questions and messages the run puts through the scripted dialogs; the tests compare
// the recorded texts with these, in order.
const QString kWeiter = QStringLiteral("Nach nächstem Text/Wert suchen?");
const QString kKeine = QStringLiteral("Keine (weiteren) Datensätze gefunden!");
const QString kUngueltig = QStringLiteral("Ungültige Suchbedingung!");
const QString kAbbrechen = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");

// The tree context needs a display, but no window exists here, so each display call does nothing.
class Listenbild : public Baumanzeige {
  public:
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

// Records what the run shows and asks of its dialog; a find is written as
// "fund <current entry> <field> <pattern>".
class Protokoll : public Suchanzeige {
  public:
    // Keeps references only, so the tree context, the command state and the run must outlive the
    // record; Umgebung meets this by declaring them before it.
    explicit Protokoll(const Baumkontext& k, const Befehlszustand& befehl, const Suchlauf& lauf)
        : m_k(k), m_befehl(befehl), m_lauf(lauf) {}

    void LaufBeginnt() override { eintrag(QStringLiteral("beginnt")); }
    // Clearing the flag makes Sichtbar report a hidden dialog to the run.
    void Verbergen() override {
        sichtbar = false;
        eintrag(QStringLiteral("verbergen"));
    }
    void WiederZeigen() override {
        sichtbar = true;
        eintrag(QStringLiteral("zeigen"));
    }
    // Tests also set the flag directly to act as if the user had closed the dialog during a run.
    bool Sichtbar() const override { return sichtbar; }
    void HauptfensterAktivieren() override { eintrag(QStringLiteral("aktivieren")); }
    void HauptfensterZeichnen() override { eintrag(QStringLiteral("zeichnen")); }
    // The entry is read from the tree context at the moment of the find, so it is the card the run
    // has made current, e.g. "fund 3 Begriff haus".
    void FundMarkieren(const QString& feld, const QString& muster) override {
        eintrag(QStringLiteral("fund %1 %2 %3").arg(AktuellerEintrag(m_k)).arg(feld, muster));
    }
    // Calls the hook after recording, which lets a test act at the moment a card is read again.
    void KarteNeuLaden() override {
        eintrag(QStringLiteral("neu laden"));
        if (beimNeuLaden) beimNeuLaden();
    }

    // The entries of the finds, in order.
    QList<int> funde() const {
        // Takes the second space-separated word of each find line, e.g. "fund 5 Begriff AMT" gives
        // 5; the field and pattern words after it do not matter.
        QList<int> f;
        for (const QString& z : zeilen)
            if (z.startsWith(QLatin1String("fund "))) f << z.section(u' ', 1, 1).toInt();
        return f;
    }

    QStringList zeilen;
    bool sichtbar = true;
    // Only ever cleared, so a single step recorded outside the gate stays visible at the end of
    // the test.
    bool gateImmerGehalten = true; // every step ran with the gate held
    std::function<void()> beimNeuLaden;

  private:
    // Each recorded step checks that the command is marked busy and the run reports itself running
    // at that moment.
    void eintrag(const QString& z) {
        zeilen << z;
        if (!m_befehl.beschaeftigt || !m_lauf.laeuft()) gateImmerGehalten = false;
    }
    const Baumkontext& m_k;
    const Befehlszustand& m_befehl;
    const Suchlauf& m_lauf;
};

// Members are built in declaration order and each takes references to those above it (zugriff to
// p.kartei, k to zugriff and bild, lauf and anzeige to k and p), so reordering them would hand
// over members not yet built.
struct Umgebung {
    TestDienste t;
    QTemporaryDir dir;
    Programm p;
    Listenbild bild;
    KarteiZugriff zugriff{p.kartei, [] { return false; }};
    Baumkontext k{zugriff, bild};
    Suchlauf lauf{p.kartei, k, p.befehl, p.abbruch};
    Protokoll anzeige{k, p.befehl, lauf};

    // vorher may change the card file before it is opened.
    explicit Umgebung(const std::function<void(const QString&)>& vorher = {}) {
        // The fixture file is created first; vorher then runs before the file is opened, e.g.
        // beschaedigteKartei passes IndexVerbiegen here.
        const QString pfad = dir.filePath(QStringLiteral("merkwerk.mdb"));
        FixtureKarteiAnlegen(pfad, kKarten);
        if (vorher) vorher(pfad);
        p.kartei.programmordner = dir.path() + QLatin1Char('/');
        // qFatal ends the whole test program, since no test can run without the card file.
        if (!KarteiOeffnen(p.kartei, pfad)) qFatal("fixture card file does not open");
        // Set before the tree is loaded; it is larger than the seven fixture cards.
        k.liste.seitengroesse = 10;
        BaumLaden(k, *p.kartei.db);
    }

    // Looks up the field's position once and takes its name and type from the field info at that
    // position; direction, all-fields and replace stay as Suchauftrag defaults until a test sets
    // them.
    Suchauftrag auftrag(const QString& feldname, const QString& suchtext) {
        const Tabelle& t = *p.kartei.karten;
        Suchauftrag a;
        a.feld.position = t.FeldPosition(feldname);
        a.feld.name = t.FeldInfo(a.feld.position).name;
        a.feld.typ = t.FeldInfo(a.feld.position).typ;
        a.suchtext = suchtext;
        return a;
    }
    // Makes the given entry current, the starting point of the next run.
    void Gehe(int eintrag) { ListeFuellen(k, eintrag, 0); }
    int aktuell() const { return AktuellerEintrag(k); }
    // Seeks each card 1 to 7 in turn, so the table's current record moves; called only after the
    // run has ended.
    QStringList Begriffe() {
        Tabelle& karten = *p.kartei.karten;
        QStringList b;
        for (int i = 1; i <= int(kKarten.size()); ++i) {
            karten.Seek(i);
            b << karten.Wert(QStringLiteral("Begriff")).toString();
        }
        return b;
    }
    QStringList texte() const { return t.dialoge.texte(); }
};

// Expected terms after replacing "Haus" case-insensitively in the given cards, e.g. ({1, 5},
// "Zelt") gives "Zelt" and "RatZelt"; an empty list gives the fixture terms unchanged.
QStringList Ersetzt(const QList<int>& karten, const QString& durch) {
    QStringList b;
    for (int i = 0; i < int(kKarten.size()); ++i) {
        QString begriff = kKarten[i].begriff;
        if (karten.contains(i + 1))
            begriff.replace(QStringLiteral("Haus"), durch, Qt::CaseInsensitive);
        b << begriff;
    }
    return b;
}

} // namespace

// Each test calls Suchlauf::Ausfuehren directly with the recording display and queued dialog
// answers.
class TstSuchlaufKern : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void suchen_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sinkend");
        QTest::addColumn<bool>("alleFelder");
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QList<int>>("funde");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("zuletzt");
        using A = QList<bool>;
        using L = QList<int>;
        using T = QStringList;
        // Ascending begins with the first card whatever the current one is.
        QTest::newRow("aufsteigend")
            << 6 << "haus" << false << false << 1 << A{true, true, true, true} << L{1, 3, 5, 7}
            << T{kWeiter, kWeiter, kWeiter, kWeiter, kKeine} << 7;
        // The run starts at entry 1, yet the first find is 7: descending begins with the last
        // card, and the run ends on card 1.
        QTest::newRow("sinkend") << 1 << "haus" << true << false << 1 << A{true, true, true, true}
                                 << L{7, 5, 3, 1} << T{kWeiter, kWeiter, kWeiter, kWeiter, kKeine}
                                 << 1;
        // The No at the second find ends the run without the "none found" message; card 3 stays
        // current.
        QTest::newRow("nein haelt an") << 6 << "haus" << false << false << 1 << A{true, false}
                                       << L{1, 3} << T{kWeiter, kWeiter} << 3;
        // From entry 2 the branch holds entries 3 and 4, so only card 3 matches and the search
        // then reports no more.
        QTest::newRow("aktueller ast")
            << 2 << "haus" << false << false << 3 << A{true} << L{3} << T{kWeiter, kKeine} << 3;
        // Nothing within the range: the current card stays.
        QTest::newRow("nur ausserhalb")
            << 2 << "rat" << false << false << 3 << A{} << L{} << T{kKeine} << 2;
        // "AMT" occurs only in card 5's other field ("Amt"), so the find proves that all fields
        // are searched and that case is ignored.
        QTest::newRow("alle felder")
            << 1 << "AMT" << false << true << 1 << A{true} << L{5} << T{kWeiter, kKeine} << 5;
    }

    // Answers are queued before the run starts; the checks confirm each one was used, every step
    // ran inside the gate, and plain searching wrote no card.
    void suchen() {
        QFETCH(int, start);
        QFETCH(QString, text);
        QFETCH(bool, sinkend);
        QFETCH(bool, alleFelder);
        QFETCH(int, bereich);
        QFETCH(QList<bool>, antworten);
        QFETCH(QList<int>, funde);
        QFETCH(QStringList, texte);
        QFETCH(int, zuletzt);
        Umgebung u;
        u.Gehe(start);
        // The range is set on the tree list itself, the same setting the dialog works with.
        u.k.liste.bereich = Bereich(bereich);
        Suchauftrag a = u.auftrag(QStringLiteral("Begriff"), text);
        a.sinkend = sinkend;
        a.alleFelder = alleFelder;
        for (bool ja : antworten)
            u.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);

        u.lauf.Ausfuehren(a, u.anzeige);

        QCOMPARE(u.anzeige.funde(), funde);
        QCOMPARE(u.texte(), texte);
        QCOMPARE(u.aktuell(), zuletzt);
        QVERIFY(u.t.dialoge.alleAntwortenVerbraucht());
        QVERIFY(u.anzeige.gateImmerGehalten);
        QVERIFY(!u.p.befehl.beschaeftigt);
        QVERIFY(!u.lauf.laeuft());
        QCOMPARE(u.Begriffe(), Ersetzt({}, {}));
    }

    // What the dialog relies on: it is hidden and the main window active
    // before every question, it shows again after a Yes, and at the end the
    // last find is read again and the main window redrawn.
    void ablauf() {
        Umgebung u;
        u.t.dialoge.Antwort(Knopf::Ja);
        u.t.dialoge.Antwort(Knopf::Nein);
        u.lauf.Ausfuehren(u.auftrag(QStringLiteral("Begriff"), QStringLiteral("haus")), u.anzeige);
        // The No at find 3 ends the run: the last find is read again, then the dialog is hidden,
        // the main window activated once more and finally redrawn.
        QCOMPARE(u.anzeige.zeilen,
                 (QStringList{"beginnt", "fund 1 Begriff haus", "verbergen", "aktivieren", "zeigen",
                              "fund 3 Begriff haus", "verbergen", "aktivieren", "neu laden",
                              "verbergen", "aktivieren", "zeichnen"}));
    }

    // Yes replaces, No passes, Cancel stops at the card it shows.
    void ersetzenMitBestaetigung() {
        Umgebung u;
        Suchauftrag a = u.auftrag(QStringLiteral("Begriff"), QStringLiteral("HAUS"));
        a.ersetzen = true;
        a.ersatztext = QStringLiteral("Maus");
        for (Knopf k : {Knopf::Ja, Knopf::Nein, Knopf::Abbrechen})
            u.t.dialoge.Antwort(k);
        u.lauf.Ausfuehren(a, u.anzeige);
        QCOMPARE(
            u.texte(),
            QStringList(3, QStringLiteral("In Feld 'Begriff' Wert 'HAUS' durch 'Maus' ersetzen?")));
        // The first question offers Yes, No and Cancel; only card 1 changes, since No passes card
        // 3 and Cancel stops at card 5, which stays current.
        QCOMPARE(u.t.dialoge.eintraege()[0].knoepfe, Knoepfe::JaNeinAbbrechen);
        QCOMPARE(u.anzeige.funde(), (QList<int>{1, 3, 5}));
        QCOMPARE(u.Begriffe(), Ersetzt({1}, QStringLiteral("Maus")));
        QCOMPARE(u.aktuell(), 5);
        QVERIFY(!u.p.befehl.beschaeftigt);
    }

    // Without confirmation every find is replaced after a pause; closing
    // the dialog ends the run at the next find, and an abort request asks
    // first.
    void ersetzenOhneBestaetigung_data() {
        QTest::addColumn<QString>("eingriff");
        QTest::addColumn<QList<int>>("ersetzt");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("zuletzt");
        using L = QList<int>;
        QTest::newRow("bis zum ende") << "" << L{1, 3, 5, 7} << QStringList{} << 7;
        // The hook hides the dialog at the first reload; the run notices at find 3 and stops there
        // before replacing it, so card 3 is current and unchanged.
        QTest::newRow("dialog geschlossen") << "schliessen" << L{1} << QStringList{} << 3;
        // The abort flag is set at the first reload; the question is answered Yes, so the run
        // stops on card 1 after one replacement.
        QTest::newRow("abbrechen ja") << "abbrechen ja" << L{1} << QStringList{kAbbrechen} << 1;
        QTest::newRow("abbrechen nein")
            << "abbrechen nein" << L{1, 3, 5, 7} << QStringList{kAbbrechen} << 7;
    }

    // erstes makes the hook act only at the first card reload, i.e. after the first replacement.
    void ersetzenOhneBestaetigung() {
        QFETCH(QString, eingriff);
        QFETCH(QList<int>, ersetzt);
        QFETCH(QStringList, texte);
        QFETCH(int, zuletzt);
        Umgebung u;
        Suchauftrag a = u.auftrag(QStringLiteral("Begriff"), QStringLiteral("haus"));
        a.ersetzen = true;
        a.ohneBestaetigung = true;
        a.ersatztext = QStringLiteral("Zelt");
        bool erstes = true;
        u.anzeige.beimNeuLaden = [&] {
            if (!erstes) return;
            erstes = false;
            if (eingriff == QLatin1String("schliessen")) u.anzeige.sichtbar = false;
            if (eingriff.startsWith(QLatin1String("abbrechen"))) u.p.abbruch.gesetzt = true;
        };
        if (eingriff.startsWith(QLatin1String("abbrechen")))
            u.t.dialoge.Antwort(eingriff.endsWith(QLatin1String("ja")) ? Knopf::Ja : Knopf::Nein);

        u.lauf.Ausfuehren(a, u.anzeige);

        QCOMPARE(u.Begriffe(), Ersetzt(ersetzt, QStringLiteral("Zelt")));
        QCOMPARE(u.texte(), texte);
        QCOMPARE(u.aktuell(), zuletzt);
        // Each replacement comes after a redraw of the main window.
        QCOMPARE(u.anzeige.zeilen.count(QStringLiteral("zeichnen")), ersetzt.size() + 1);
        // The abort flag must be cleared again whichever answer was given.
        QVERIFY(!u.p.abbruch.gesetzt);
        QVERIFY(!u.p.befehl.beschaeftigt);
        QVERIFY(!u.lauf.laeuft());
    }

    // The engine finds the card file damaged at the first replacement: one
    // message that names the repair program, and the run stops there.
    void beschaedigteKartei() {
        // IndexVerbiegen runs on the fixture file before it is opened.
        Umgebung u(IndexVerbiegen);
        Suchauftrag a = u.auftrag(QStringLiteral("Begriff"), QStringLiteral("haus"));
        a.ersetzen = true;
        a.ohneBestaetigung = true;
        a.ersatztext = QStringLiteral("Zelt");
        u.lauf.Ausfuehren(a, u.anzeige);
        QCOMPARE(u.texte().size(), 1);
        QVERIFY2(u.texte()[0].contains(QStringLiteral("mit dem Programm dbkompakt")),
                 qPrintable(u.texte()[0]));
        // Card 1 is found and marked, yet every term stays as in the fixture.
        QCOMPARE(u.anzeige.funde(), QList<int>{1});
        QCOMPARE(u.Begriffe(), Ersetzt({}, QStringLiteral("Zelt")));
        QVERIFY(!u.p.befehl.beschaeftigt);
        QVERIFY(!u.lauf.laeuft());
    }

    // No condition: an empty text, or a date field with a text that is no
    // date (its error goes to the handler first).
    void ohneBedingung_data() {
        // fehlerort is the module text expected at the start of the error message; empty means no
        // error precedes the "invalid condition" message.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fehlerort");
        QTest::newRow("leer") << "Begriff"
                              << ""
                              << "";
        QTest::newRow("kein datum") << "DatumErfasst"
                                    << "31.2.98"
                                    << "4_141";
    }

    void ohneBedingung() {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, fehlerort);
        Umgebung u;
        u.Gehe(6);
        // The error handler asks a question first, answered here with Ignorieren.
        if (!fehlerort.isEmpty()) u.t.dialoge.Antwort(Knopf::Ignorieren);
        u.lauf.Ausfuehren(u.auftrag(feld, text), u.anzeige);
        const QStringList t = u.texte();
        QCOMPARE(t.last(), kUngueltig);
        if (!fehlerort.isEmpty()) {
            QCOMPARE(t.size(), 2);
            QVERIFY2(t[0].startsWith(QStringLiteral("Error in Module: ") + fehlerort),
                     qPrintable(t[0]));
        } else {
            QCOMPARE(t.size(), 1);
        }
        // The run hides the dialog and ends before any find, redraw or card reload.
        QCOMPARE(u.anzeige.zeilen, (QStringList{"beginnt", "verbergen"}));
        QCOMPARE(u.aktuell(), 6);
        QVERIFY(!u.p.befehl.beschaeftigt);
        QVERIFY(!u.lauf.laeuft());
    }

    // Without an open card file there is nothing to search.
    void keineKartei() {
        // The order is built while the file is open, since it needs the field info; the file is
        // closed afterwards.
        Umgebung u;
        Suchauftrag a = u.auftrag(QStringLiteral("Begriff"), QStringLiteral("haus"));
        u.zugriff.Schliessen();
        KarteiSchliessen(u.p.kartei);
        u.lauf.Ausfuehren(a, u.anzeige);
        // The run returns before announcing itself, so nothing is recorded or asked.
        QVERIFY(u.anzeige.zeilen.isEmpty());
        QVERIFY(u.texte().isEmpty());
        QVERIFY(!u.p.befehl.beschaeftigt);
    }
};

// No GUI application is created, matching a test that uses no window.
QTEST_GUILESS_MAIN(TstSuchlaufKern)
#include "tst_suchlaufkern.moc"
