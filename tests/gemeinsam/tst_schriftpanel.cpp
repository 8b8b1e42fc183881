// The font panel: what it shows for the values it gets, the sample's
// place, the two exclusive boxes, what OK hands back, and that losing the
// activation applies nothing.

#include "gemeinsam/aktivierung.h"
#include "gemeinsam/schriftpanel.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

std::vector<Farbname> Farben() {
    std::vector<Farbname> f;
    const char* namen[16] = {"Schwarz",    "Blau",     "Zyan",       "Grün",
                             "Magenta",    "Rot",      "Gelb",       "Weiss",
                             "Dunkelblau", "Blaugrün", "Dunkelgrün", "Violett",
                             "Dunkelrot",  "Ocker",    "Dunkelgrau", "Hellgrau"};
    for (int i = 0; i < 16; ++i)
        f.push_back({QString::fromUtf8(namen[i]), qRgb(i * 10, 0, 0)});
    return f;
}

struct Fenster {
    QWidget fenster;
    Schriftpanel* panel;
    int ok = 0;
    int abbrechen = 0;
    Schriftwahl zuletzt;
    Fenster() : panel(new Schriftpanel(Farben(), QStringLiteral("Test: Schriftarten"), &fenster)) {
        panel->ok = [this](const Schriftwahl& w) {
            ++ok;
            zuletzt = w;
        };
        panel->abbrechen = [this] { ++abbrechen; };
        fenster.resize(panel->size());
    }
    QString schrift() const {
        // A family the system has, so that the list can select it.
        return panel->cboFontname->count() > 1 ? panel->cboFontname->itemText(1) : QString();
    }
};

} // namespace

class TestSchriftpanel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fuellen() {
        TestDienste t;
        Fenster f;
        Schriftwahl w;
        w.groesse = 14;
        w.fett = true;
        w.unterstrichen = true;
        w.versatz = -40;
        w.farbe = 5;
        f.panel->SchriftPanelOeffnen(w);
        QCOMPARE(f.panel->cboFontsize->count(), 27);
        QCOMPARE(f.panel->cboFontsize->itemText(0), QStringLiteral("4"));
        QCOMPARE(f.panel->cboFontColor->count(), 16);
        QCOMPARE(f.panel->cboFontsize->currentText(), QStringLiteral("14"));
        QCOMPARE(f.panel->cboFontColor->currentText(), QStringLiteral("Rot"));
        const bool erwartet[5] = {true, false, true, false, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.panel->chkAttribute[size_t(i)]->isChecked(), erwartet[i]);
        QCOMPARE(f.fenster.windowTitle(), QStringLiteral("Test: Schriftarten"));
        QCOMPARE(f.panel->vorschauY(), 180 + 7 * 10);
        // Filling neither applies nor asks anything.
        QCOMPARE(f.ok + f.abbrechen, 0);
        QVERIFY(t.dialoge.texte().isEmpty());

        // A size, colour or font the lists do not hold keeps their choice.
        const QString vorher = f.panel->cboFontname->currentText();
        w.name = QStringLiteral("Gibt es nicht");
        w.groesse = 31;
        w.farbe = -1;
        f.panel->SchriftPanelOeffnen(w);
        QCOMPARE(f.panel->cboFontname->currentText(), vorher);
        QCOMPARE(f.panel->cboFontsize->currentText(), QStringLiteral("14"));
        QCOMPARE(f.panel->cboFontColor->currentText(), QStringLiteral("Rot"));
        QCOMPARE(f.panel->cboFontsize->count(), 27); // the lists are filled once
    }

    // The fonts the reports and cards name are in the list, so that OK keeps
    // them.
    void alteSchriftnamen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Arial") << "Arial";
        QTest::newRow("Times New Roman") << "Times New Roman";
        QTest::newRow("Courier New") << "Courier New";
        QTest::newRow("leer ist Arial") << "";
    }
    void alteSchriftnamen() {
        QFETCH(QString, name);
        TestDienste t;
        Fenster f;
        Schriftwahl w;
        w.name = QStringLiteral("Gibt es nicht");
        f.panel->SchriftPanelOeffnen(w);
        w.name = name;
        f.panel->SchriftPanelOeffnen(w);
        QCOMPARE(f.panel->Ergebnis().name, name.isEmpty() ? QStringLiteral("Arial") : name);
    }

    // A 20-point sample raised lies at y = 80; OK raises by 100 twips, and
    // the panel opened with that shows "Hochgestellt".
    void hochgestelltRundlauf() {
        TestDienste t;
        Fenster f;
        f.fenster.show();
        Schriftwahl w;
        f.panel->SchriftPanelOeffnen(w);
        w.name = f.schrift();
        QVERIFY(!w.name.isEmpty());
        w.groesse = 20;
        w.farbe = 3;
        f.panel->SchriftPanelOeffnen(w);
        QCOMPARE(f.panel->vorschauY(), 180);
        QTest::mouseClick(f.panel->chkAttribute[Schriftpanel::Hochgestellt], Qt::LeftButton);
        QCOMPARE(f.panel->vorschauY(), 80);
        QTest::mouseClick(f.panel->cmdFont[1], Qt::LeftButton);
        QCOMPARE(f.ok, 1);
        QCOMPARE(f.zuletzt.versatz, 100);
        QCOMPARE(f.zuletzt.groesse, 20);
        QCOMPARE(f.zuletzt.name, w.name);
        QCOMPARE(f.zuletzt.farbe, 3);
        QVERIFY(!f.zuletzt.fett);

        Fenster neu;
        neu.panel->SchriftPanelOeffnen(f.zuletzt);
        QVERIFY(neu.panel->chkAttribute[Schriftpanel::Hochgestellt]->isChecked());
        QVERIFY(!neu.panel->chkAttribute[Schriftpanel::Tiefgestellt]->isChecked());
        QCOMPARE(neu.panel->vorschauY(), 80);
        QCOMPARE(neu.panel->Ergebnis().versatz, 100);
    }

    void ausschliesslich_data() {
        QTest::addColumn<int>("versatz");
        QTest::addColumn<int>("geklickt");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("y");
        QTest::newRow("hoch bei tief")
            << -50 << int(Schriftpanel::Hochgestellt) << "Tiefgestellt ist bereits aktiv!" << 230;
        QTest::newRow("tief bei hoch")
            << 50 << int(Schriftpanel::Tiefgestellt) << "Hochgestellt ist bereits aktiv!" << 130;
    }
    void ausschliesslich() {
        QFETCH(int, versatz);
        QFETCH(int, geklickt);
        QFETCH(QString, meldung);
        QFETCH(int, y);
        TestDienste t;
        Fenster f;
        f.fenster.show();
        Schriftwahl w;
        w.versatz = versatz;
        f.panel->SchriftPanelOeffnen(w);
        QTest::mouseClick(f.panel->chkAttribute[size_t(geklickt)], Qt::LeftButton);
        QCOMPARE(t.dialoge.texte(), QStringList{meldung});
        QVERIFY(!f.panel->chkAttribute[size_t(geklickt)]->isChecked());
        QCOMPARE(f.panel->vorschauY(), y);
        // Clearing the other box first lets the tick stay.
        t.dialoge.leeren();
        QTest::mouseClick(f.panel->chkAttribute[size_t(7 - geklickt)], Qt::LeftButton);
        QTest::mouseClick(f.panel->chkAttribute[size_t(geklickt)], Qt::LeftButton);
        QVERIFY(t.dialoge.texte().isEmpty());
        QVERIFY(f.panel->chkAttribute[size_t(geklickt)]->isChecked());
        QCOMPARE(f.panel->vorschauY(), geklickt == Schriftpanel::Hochgestellt ? 130 : 230);
    }

    void abbrechenUndFokus() {
        TestDienste t;
        Fenster f;
        f.fenster.show();
        QApplication::setActiveWindow(&f.fenster);
        f.panel->SchriftPanelOeffnen({});
        QCOMPARE(QApplication::focusWidget(), f.panel->cmdFont[0]);
        QTest::keyClick(f.panel->cmdFont[0], Qt::Key_Space);
        QCOMPARE(f.abbrechen, 1);
        QCOMPARE(f.ok, 0);
    }

    // Another window of the program takes the activation: the dialog hides
    // and nothing is applied.
    void aktivierungsverlust() {
        TestDienste t;
        Fenster f;
        BeiAktivierungsverlustVerbergen(&f.fenster);
        QWidget anderes;
        anderes.resize(200, 100);
        anderes.show();
        f.fenster.show();
        f.fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.fenster));
        Schriftwahl w;
        f.panel->SchriftPanelOeffnen(w);
        f.panel->cboFontsize->setCurrentIndex(10);
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        QTRY_VERIFY(!f.fenster.isVisible());
        QCOMPARE(f.ok, 0);
        QCOMPARE(f.abbrechen, 0);
    }

    // A window system may hand the activation back to the owner of a closing
    // menu after the menu's command has shown the dialog: the dialog has not
    // had the activation yet and stays; once it had it, it hides.
    void aktivierungErstNachDemZeigen() {
        TestDienste t;
        Fenster f;
        BeiAktivierungsverlustVerbergen(&f.fenster);
        QWidget menue;
        QWidget besitzer;
        for (QWidget* w : {&menue, &besitzer}) {
            w->resize(200, 100);
            w->show();
        }
        menue.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menue));
        // The owner's activation is on its way when the dialog shows.
        besitzer.activateWindow();
        f.fenster.show();
        f.fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.fenster));
        QVERIFY(f.fenster.isVisible());

        besitzer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&besitzer));
        QTRY_VERIFY(!f.fenster.isVisible());
    }
};

QTEST_MAIN(TestSchriftpanel)
#include "tst_schriftpanel.moc"
