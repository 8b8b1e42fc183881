// The review schedule through the main window: the check item, a week of
// ratings on the program's clock with the due cards in their order, the
// test without the schedule, and a card file whose schedule is damaged.

#include "merkwerk/befehle_lernplan.h"
#include "merkwerk/befehle_test.h"
#include "merkwerk/lernplan/lernplaneinstellungen.h"
#include "merkwerk/lernplanfenster.h"
#include "merkwerk/lernstandfenster.h"
#include "merkwerk/testpanel.h"
#include "testsupport/programmlauf.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {

const std::vector<FixtureKarte> kKarten = {
    {"Tier", 1, "Lebewesen"}, {"Hund", 2, "bellt"},  {"Katze", 2, "miaut"}, {"Maus", 2, "piepst"},
    {"Pflanze", 1, "wächst"}, {"Rose", 2, "duftet"}, {"Stein", 1, "liegt"},
};
const QDateTime kMontag(QDate(2026, 3, 16), QTime(8, 0));

struct Lauf : Programmlauf {
    Testbefehle* test = nullptr;
    QDateTime jetzt = kMontag;

    Lauf() : Programmlauf(kKarten) {}

    bool Starten() {
        if (!Programmlauf::Starten()) return false;
        test = haupt->findChild<Testbefehle*>();
        if (!test) return false;
        test->lernplan().UhrSetzen([this] { return jetzt; });
        return true;
    }
    QAction* befehl(const char* name) { return haupt->befehl(QString::fromLatin1(name)); }
    void ausloesen(const char* name) { befehl(name)->trigger(); }
    int aktuell() const { return haupt->lst->currentItem()->data(Qt::UserRole).toInt(); }
    // Draws; the entry shown, 0 when a message came instead.
    int ziehen() {
        t.dialoge.leeren();
        ausloesen("mnuTestNaechste");
        return t.dialoge.texte().isEmpty() ? aktuell() : 0;
    }
    void bewerten(bool ja) {
        ausloesen("mnuTestLoesung");
        test->Bewerten(ja ? Testpanel::Ja : Testpanel::Nein);
        jetzt = jetzt.addSecs(60);
    }
    int testAnzahl(int nr) {
        Tabelle& k = *p->kartei.karten;
        k.Seek(nr);
        return k.Wert(QStringLiteral("TestAnzahl")).toInt();
    }
};

QString Keine(const char* datum) {
    return QStringLiteral("Heute ist im gewählten Bereich keine Karte mehr fällig. "
                          "Nächste fällige Karte: %1.")
        .arg(QLatin1String(datum));
}

} // namespace

class TestLernplanbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void checkItem() {
        Lauf l;
        QVERIFY(l.Starten());
        QAction* a = l.befehl("mnuLernplan");
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("&Lernplan (fällige Karten)"));
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
        auto* bereich = l.haupt->findChild<QMenu*>(QStringLiteral("mnuBereich"));
        QVERIFY(bereich && bereich->actions().contains(a));

        a->trigger();
        QVERIFY(a->isChecked());
        QVERIFY(l.test->lernplan().an());
        // Not while a test runs, as the other items of the submenu.
        l.ausloesen("mnuTestBegriff");
        a->trigger();
        QVERIFY(a->isChecked());
        QVERIFY(l.test->lernplan().an());
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{QStringLiteral("Bitte zuvor Testmodus ausschalten!")});
        l.ausloesen("mnuTestAus");
        a->trigger();
        QVERIFY(!a->isChecked());
        QVERIFY(!l.test->lernplan().an());
    }

    // Twenty ratings over four days of the program's clock: new cards in
    // tree order, a card answered "Nein" after the rest of the day, the
    // weakest of cards due the same day first, and the next due date when
    // the day is done. The design's statistics follow every rating.
    void eineWoche() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuLernplan");
        l.ausloesen("mnuTestDefinition");
        struct Schritt {
            int tag;
            int karte; // 0: no card due
            bool ja = true;
            const char* naechste = nullptr;
        };
        const Schritt schritte[] = {
            {0, 1, false},
            {0, 2},
            {0, 3},
            {0, 4, false},
            {0, 5},
            {0, 6},
            {0, 7},
            {0, 1},
            {0, 4},
            {0, 0, true, "17.03.26"},
            {1, 1},
            {1, 4, false},
            {1, 4},
            {1, 0, true, "18.03.26"},
            {2, 4},
            {2, 2},
            {2, 3},
            {2, 5},
            {2, 6},
            {2, 7},
            {2, 0, true, "19.03.26"},
            {3, 4},
            {3, 1},
            {3, 0, true, "21.03.26"},
            {4, 0, true, "21.03.26"},
        };
        std::map<int, int> bewertungen;
        int gezogen = 0;
        for (const Schritt& s : schritte) {
            l.jetzt.setDate(kMontag.date().addDays(s.tag));
            const QString ort = QStringLiteral("Schritt %1, Tag %2").arg(++gezogen).arg(s.tag);
            QCOMPARE(l.ziehen(), s.karte);
            if (!s.karte) {
                QCOMPARE(l.t.dialoge.texte(), QStringList{Keine(s.naechste)});
                continue;
            }
            QVERIFY2(l.haupt->rtf[1]->text().isEmpty(), qPrintable(ort));
            l.bewerten(s.ja);
            QCOMPARE(l.testAnzahl(s.karte), ++bewertungen[s.karte]);
            QCOMPARE(l.p->test, Testmodus::Definition);
        }
        auto db = l.p->kartei.db.get();
        int protokoll = 0;
        db->Auswahl(ProtokollTabelle, {QStringLiteral("Note")}, {}, {}, [&](const QVariantList&) {
            ++protokoll;
            return true;
        });
        QCOMPARE(protokoll, 20);

        // On day 4 the forecast has card 4 due tomorrow, card 1 in five days
        // and the other five in nine; recalled today 97.0 %, worked out from
        // the stabilities of the week.
        l.ausloesen("mnuLernstand");
        auto* fenster = l.haupt->findChild<Lernstandfenster*>();
        QVERIFY(fenster && fenster->chtVorschau->isVisible());
        auto* reihe = qobject_cast<QBarSeries*>(fenster->chtVorschau->chart()->series().value(0));
        QVERIFY(reihe);
        QList<qreal> erwartet(VorschauTage, 0);
        erwartet[1] = 1;
        erwartet[5] = 1;
        erwartet[9] = 5;
        QList<qreal> balken;
        for (int i = 0; i < reihe->barSets().first()->count(); ++i)
            balken << reihe->barSets().first()->at(i);
        QCOMPARE(balken, erwartet);
        QCOMPARE(fenster->lblBehalten->text(),
                 QStringLiteral("Lernplan: heute voraussichtlich gewusst 97.0 % der Karten des "
                                "Bereichs (0 Karten noch ohne Lernplan zählen als nicht gewusst)"));
        QCOMPARE(fenster->chtVorschau->chart()->title(),
                 QStringLiteral("Lernplan: fällige Karten je Tag (später: 0, neu: 0)"));

        // Off, the charts are as they were.
        l.ausloesen("mnuTestAus");
        l.ausloesen("mnuLernplan");
        l.ausloesen("mnuLernstand");
        QVERIFY(!fenster->chtVorschau->isVisible());
        QVERIFY(!fenster->lblBehalten->isVisible());
    }

    // Deleting a rated card deletes its schedule.
    void loeschenNimmtPlanMit() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuLernplan");
        l.ausloesen("mnuTestBegriff");
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(l.ziehen(), i + 1);
            l.bewerten(true);
        }
        l.ausloesen("mnuTestAus");
        QCOMPARE(l.aktuell(), 7);
        l.t.dialoge.Antwort(Knopf::Ja);
        l.ausloesen("mnuLoeschen");
        QCOMPARE(l.t.dialoge.texte().last(), QStringLiteral("Karte löschen?"));
        const Planlesung p = PlaeneLesen(*l.p->kartei.db, 1, 7, kMontag.date(), {});
        QCOMPARE(p.plaene.size(), size_t(6));
        QVERIFY(!p.plaene.count(7));
    }

    // The settings come from the program folder at start and go back there;
    // with four grades the panel offers "Schwer" and "Leicht", which count
    // as right in the statistics and reach the schedule as such.
    void einstellungenUndVierNoten() {
        Lauf l;
        const QString datei = l.pfad(LernplanEinstellungsdatei);
        QVERIFY(EinstellungenSchreiben(datei, {true, 80, false}));
        QVERIFY(l.Starten());
        QVERIFY(l.befehl("mnuLernplan")->isChecked());
        QCOMPARE(l.test->lernplan().optionen().behalten, 0.8);
        QCOMPARE(l.befehl("mnuLernplanEinstellungen")->text(),
                 QStringLiteral("Lernplan-&Einstellungen..."));

        l.ausloesen("mnuLernplanEinstellungen");
        Lernplanfenster* w = l.test->lernplan().fenster();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->spnBehalten->value(), 80);
        QVERIFY(!w->chkVierNoten->isChecked());
        w->spnBehalten->setValue(85);
        w->chkVierNoten->setChecked(true);
        w->cmdOK->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(EinstellungenLesen(datei), (Lernplaneinstellungen{true, 85, true}));
        QCOMPARE(l.test->lernplan().optionen().behalten, 0.85);

        // "Abbrechen" keeps what was there.
        l.ausloesen("mnuLernplanEinstellungen");
        w->spnBehalten->setValue(70);
        w->cmdAbbrechen->click();
        QCOMPARE(EinstellungenLesen(datei).behalten, 85);

        auto* panel = l.meldungen->findChild<Testpanel*>(QStringLiteral("pic1"));
        l.ausloesen("mnuTestBegriff");
        const struct {
            int knopf;
            int richtige, falsche, note;
        } folge[] = {
            {Testpanel::Schwer, 1, 0, 2}, {Testpanel::Leicht, 1, 0, 4}, {Testpanel::Nein, 0, 1, 1}};
        QStringList noten;
        for (const auto& f : folge) {
            const int karte = l.ziehen();
            l.ausloesen("mnuTestLoesung");
            for (int k : {Testpanel::Nein, Testpanel::Schwer, Testpanel::Ja, Testpanel::Leicht})
                QVERIFY(panel->cmdTest[k]->isVisible());
            QVERIFY(panel->cmdTest[Testpanel::Nein]->x() < panel->cmdTest[Testpanel::Schwer]->x());
            QVERIFY(panel->cmdTest[Testpanel::Schwer]->x() < panel->cmdTest[Testpanel::Ja]->x());
            QVERIFY(panel->cmdTest[Testpanel::Ja]->x() < panel->cmdTest[Testpanel::Leicht]->x());
            QCOMPARE(panel->cmdTest[Testpanel::Schwer]->text(), QStringLiteral("Schwer"));
            QCOMPARE(panel->cmdTest[Testpanel::Leicht]->text(), QStringLiteral("Leicht"));
            panel->cmdTest[f.knopf]->click();
            Tabelle& k = *l.p->kartei.karten;
            k.Seek(karte);
            QCOMPARE(k.Wert(QStringLiteral("TestRichtige")).toInt(), f.richtige);
            QCOMPARE(k.Wert(QStringLiteral("TestFalsche")).toInt(), f.falsche);
            noten << QString::number(f.note);
        }
        QStringList protokoll;
        l.p->kartei.db->Auswahl(ProtokollTabelle, {QStringLiteral("Note")}, {}, {},
                                [&](const QVariantList& z) {
                                    protokoll << z[0].toString();
                                    return true;
                                });
        QCOMPARE(protokoll, noten);

        // Without the schedule the panel is the usual one.
        l.ausloesen("mnuTestAus");
        l.ausloesen("mnuLernplan");
        QCOMPARE(EinstellungenLesen(datei), (Lernplaneinstellungen{false, 85, true}));
        l.ausloesen("mnuTestBegriff");
        l.ausloesen("mnuTestLoesung");
        QVERIFY(!panel->cmdTest[Testpanel::Schwer]->isVisible());
        QVERIFY(!panel->cmdTest[Testpanel::Leicht]->isVisible());
        panel->cmdTest[Testpanel::Abbrechen]->click();
    }

    // Without the schedule a rating leaves the card file as it was built.
    void ohneLernplan() {
        Lauf l;
        QVERIFY(l.Starten());
        l.ausloesen("mnuTestBegriff");
        l.ziehen();
        l.bewerten(true);
        QCOMPARE(l.testAnzahl(l.aktuell()), 1);
        QCOMPARE(l.p->kartei.db->Tabellen(),
                 (QStringList{QStringLiteral("Merkwerk"), QStringLiteral("Baum")}));
    }

    // A table of the schedule's name that is of no use: one message, then
    // the test draws and rates as without the schedule.
    void beschaedigt() {
        Lauf l;
        {
            auto db = Datenbank::Oeffnen(l.pfad(QStringLiteral("merkwerk.mdb")));
            db->TabelleAnfuegen({LernplanTabelle, {{QStringLiteral("Notiz"), FeldTyp::Text}}});
        }
        QVERIFY(l.Starten());
        l.test->zufall().Saat(5);
        Zufallsgenerator zweitstimme(5);
        l.ausloesen("mnuLernplan");
        l.ausloesen("mnuTestBegriff");
        for (int runde = 0; runde < 3; ++runde) {
            l.t.dialoge.leeren();
            l.ausloesen("mnuTestNaechste");
            QCOMPARE(l.aktuell(), EintragZiehen(zweitstimme, {1, 7}));
            QCOMPARE(l.t.dialoge.texte(),
                     runde == 0 ? QStringList{LernplanSchadenText()} : QStringList{});
            const int vorher = l.testAnzahl(l.aktuell());
            l.bewerten(runde != 1);
            QCOMPARE(l.testAnzahl(l.aktuell()), vorher + 1);
            QVERIFY(l.t.dialoge.texte().size() <= 1);
        }
    }
};

QTEST_MAIN(TestLernplanbefehle)
#include "tst_lernplanbefehle.moc"
