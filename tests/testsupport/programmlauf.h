#pragma once

// One run of the card program in a folder of its own, driven through its
// main window, with a few readers of what the card file and the tree hold.

#include "merkwerk/aufbau.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/programm.h"
#include "plattform/richtextfeld.h"
#include "testsupport/fenster.h"
#include "testsupport/kartenfixture.h"
#include "testsupport/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// 15 cards: two chapters with sections and cards, and three lone chapters.
// Card i (from 1) has the key i.
inline std::vector<FixtureKarte> Fixture15() {
    return {
        {"Kapitel A", 1},    {"Abschnitt A1", 2}, {"Karte A1a", 3}, {"Karte A1b", 3},
        {"Abschnitt A2", 2}, {"Karte A2a", 3},    {"Kapitel B", 1}, {"Abschnitt B1", 2},
        {"Karte B1a", 3},    {"Karte B1b", 3},    {"Karte B1c", 3}, {"Abschnitt B2", 2},
        {"Kapitel C", 1},    {"Kapitel D", 1},    {"Kapitel E", 1},
    };
}

// The tree as "key:level" words, e.g. "1:1 2:2 3:3".
inline QString BaumAlsText(const BaumZustand& b) {
    QStringList w;
    for (int i = 1; i <= b.anzahl; ++i)
        w << QStringLiteral("%1:%2").arg(b[i].Laufnummer).arg(b[i].Ebene);
    return w.join(QLatin1Char(' '));
}

// The card program's window on a card file of its own, driven by tests.
struct Programmlauf {
    TestDienste t;
    QTemporaryDir dir;
    std::unique_ptr<Programm> p;
    std::unique_ptr<frmMessages> meldungen;
    std::unique_ptr<frmMain> haupt;

    // With fixture false the folder starts empty.
    explicit Programmlauf(bool fixture = true) {
        if (fixture) FixtureKarteiAnlegen(pfad(QStringLiteral("merkwerk.mdb")), Fixture15());
    }
    explicit Programmlauf(const std::vector<FixtureKarte>& karten) {
        FixtureKarteiAnlegen(pfad(QStringLiteral("merkwerk.mdb")), karten);
    }

    QString pfad(const QString& name) const { return dir.filePath(name); }

    // The start up to the first card on the screen; the info panel is
    // still up and no event has run since.
    bool Hochfahren() {
        p = std::make_unique<Programm>();
        meldungen = std::make_unique<frmMessages>();
        haupt = HauptfensterAufbauen(*p, *meldungen);
        return haupt->Starten(dir.path());
    }

    bool Starten() {
        if (!Hochfahren()) return false;
        // The info panel of the start goes by itself; the user waits for it.
        if (!QTest::qWaitFor([this] { return !meldungen->isVisible(); })) return false;
        QCoreApplication::processEvents(); // what the hiding left for the event loop
        Aktivieren(haupt.get());
        return true;
    }

    void Beenden() {
        t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(haupt->close());
        haupt.reset();
        meldungen.reset();
        p.reset();
    }

    template <class T> T* kind(const char* name) {
        return haupt->findChild<T*>(QString::fromLatin1(name));
    }
    template <class T> T* panel(const char* name) {
        return meldungen->findChild<T*>(QString::fromLatin1(name));
    }
    QListWidget* lst() { return haupt->lst; }
    QString begriff() { return haupt->rtf[0]->text(); }
    QString anzahl() { return kind<QLabel>("lblAnzahl")->text(); }
    QString baum() { return BaumAlsText(haupt->baum().baum); }
    Baumkontext& kontext() { return haupt->baum(); }

    QStringList zeilen() {
        QStringList z;
        for (int i = 0; i < lst()->count(); ++i)
            z << lst()->item(i)->text();
        return z;
    }
    QString auswahl() {
        return lst()->currentItem() ? lst()->currentItem()->text().trimmed() : QString();
    }

    void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        lst()->setFocus();
        QTest::keyClick(lst(), Qt::Key(key), mod);
    }

    // Selects the line that shows this term (after all branches were opened
    // when it lies deeper).
    void waehlen(const QString& text) {
        const auto treffer = lst()->findItems(text, Qt::MatchEndsWith);
        QVERIFY2(treffer.size() == 1, qPrintable(text));
        lst()->setCurrentItem(treffer[0]);
        QCOMPARE(begriff(), text);
    }

    // The row of a card through a cursor of its own; empty when missing.
    QVariantList karte(qint32 laufnummer) {
        auto t = p->kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->Seek(laufnummer);
        QVariantList werte;
        if (t->NoMatch()) return werte;
        for (int i = 0; i < t->FeldAnzahl(); ++i)
            werte << t->Wert(i);
        return werte;
    }
    // Opens the file chooser with a command, types the name and presses OK.
    void dateiWaehlen(const char* befehl, const QString& name) {
        haupt->befehl(QString::fromLatin1(befehl))->trigger();
        QVERIFY(meldungen->isVisible());
        panel<QLineEdit>("txtDatei")->setText(name);
        panel<QPushButton>("cmdDatei1")->click();
        QVERIFY(!meldungen->isVisible());
    }

    long kartenZahl() {
        return p->kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount();
    }
};

// Changes fields of a card in a card file that no program holds open.
template <class F> void KarteAendern(const QString& pfad, qint32 laufnummer, F aendern) {
    auto db = Datenbank::Oeffnen(pfad);
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    t->IndexSetzen(QStringLiteral("Laufnummer"));
    t->Seek(laufnummer);
    t->Edit();
    aendern(*t);
    t->Update();
    t.reset();
    db->Schliessen();
}
