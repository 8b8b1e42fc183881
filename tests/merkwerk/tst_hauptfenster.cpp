#include "format/formatkette.h"
#include "merkwerk/karteneditor.h"
#include "testsupport/programmlauf.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include <cstdlib>

using Lauf = Programmlauf;

namespace {
QLineEdit* Feld(Lauf& l, int i) {
    return l.haupt->txt[i];
}

int FeldPosition(Lauf& l, const char* name) {
    return l.p->kartei.karten->FeldPosition(QString::fromLatin1(name));
}

// Types into a text box and leaves it with Tab, as a user would.
void Eingeben(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
}
} // namespace

class TestHauptfenster : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startZeigtErsteKarte() {
        Lauf l;
        QVERIFY(l.Starten());
        QCOMPARE(l.zeilen(), QStringList({"+ Kapitel A", "+ Kapitel B", "   Kapitel C",
                                          "   Kapitel D", "   Kapitel E"}));
        QCOMPARE(l.auswahl(), QStringLiteral("+ Kapitel A"));
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        QCOMPARE(Feld(l, 4)->text(), QStringLiteral("1"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 15"));
        QCOMPARE(l.kind<QLabel>("lblDatenbank")->text(), QStringLiteral("merkwerk.mdb"));
    }

    // The captions beside the one-line boxes stand on the line of the boxes'
    // text: the lowest dark row of either (no descenders here) is the same.
    void beschriftungAufDerTextzeile() {
        Lauf l;
        QVERIFY(l.Starten());
        QWidget* detail = Feld(l, 3)->parentWidget();
        const QImage bild = detail->grab().toImage();
        const auto unterkante = [&bild](QRect r) {
            for (int y = r.bottom(); y >= r.top(); --y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(bild.pixel(x, y)) < 100) return y;
            return -1;
        };
        for (const auto& [text, feld] : {std::pair{"Datum", 3}, std::pair{"Nr.", 4}}) {
            QLabel* beschriftung = nullptr;
            for (QLabel* b : detail->findChildren<QLabel*>())
                if (b->text() == QLatin1String(text)) beschriftung = b;
            QVERIFY(beschriftung);
            QLineEdit* box = Feld(l, feld);
            QVERIFY(!box->text().isEmpty());
            const int zeileBox = unterkante(box->geometry().adjusted(3, 3, -3, -3));
            const int zeileText = unterkante(beschriftung->geometry());
            QVERIFY2(
                std::abs(zeileBox - zeileText) <= 1,
                qPrintable(QStringLiteral("%1: %2 / %3").arg(text).arg(zeileText).arg(zeileBox)));
        }
    }

    void navigationMitTasten() {
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2); // open Kapitel A
        QCOMPARE(l.zeilen().mid(0, 4), QStringList({"-- Kapitel A", "        + Abschnitt A1",
                                                    "        + Abschnitt A2", "+ Kapitel B"}));
        l.taste(Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A1"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 2 von 15"));
        QCOMPARE(l.kind<QLabel>("lblBaum")->text(), QStringLiteral("Kapitel A"));
        l.taste(Qt::Key_Down);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A2"));
        l.taste(Qt::Key_F3);
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt A1"));
        l.taste(Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel E"));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 15 von 15"));
        l.taste(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        l.taste(Qt::Key_F2, Qt::ShiftModifier); // all branches open
        QCOMPARE(l.lst()->item(2)->text(), QStringLiteral("                   Karte A1a"));
        l.taste(Qt::Key_F2, Qt::ControlModifier); // all closed again
        QCOMPARE(l.zeilen().size(), 5);
    }

    void ebenenAnzahlFragen() {
        Lauf l;
        QVERIFY(l.Starten());
        l.t.dialoge.EingabeAntwort(QStringLiteral("2"));
        l.taste(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(
            l.t.dialoge.texte(),
            QStringList(QStringLiteral("Anzahl der zu öffnenden Ebenen in Baumstruktur eingeben")));
        QVERIFY(l.zeilen().contains(QStringLiteral("        + Abschnitt B1")));
        QVERIFY(!l.zeilen().join(QString()).contains(QStringLiteral("Karte A1a")));
    }

    void feldSpeichernUndNeuStart() {
        Lauf l;
        QVERIFY(l.Starten());
        Eingeben(Feld(l, 0), QStringLiteral("Lehrbuch S. 12"));
        Eingeben(Feld(l, 3), QStringLiteral("1.2.98"));
        Eingeben(Feld(l, 5), QStringLiteral("12a"));
        QCOMPARE(l.t.dialoge.texte(), QStringList(QStringLiteral("Fehlerhafte Eingabe!")));
        QCOMPARE(Feld(l, 3)->text(), QStringLiteral("01.02.98"));
        QCOMPARE(Feld(l, 5)->text(), QStringLiteral("12"));

        // The number is the card's key and stays as it is.
        l.t.dialoge.leeren();
        Eingeben(Feld(l, 4), QStringLiteral("99"));
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(QStringLiteral("Feld 'Laufnummer' kann nicht bearbeitet werden!")));
        QCOMPARE(Feld(l, 4)->text(), QStringLiteral("1"));

        // A term too long keeps its first 125 characters.
        l.t.dialoge.leeren();
        l.haupt->rtf[0]->setFocus();
        l.haupt->rtf[0]->selectAll();
        QTest::keyClicks(l.haupt->rtf[0], QString(130, QLatin1Char('x')));
        l.lst()->setFocus();
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(QStringLiteral("Maximale Eingabelänge überschritten!")));
        QCOMPARE(l.begriff(), QString(125, QLatin1Char('x')));
        QCOMPARE(l.lst()->item(0)->text(), QStringLiteral("+ ") + QString(125, QLatin1Char('x')));

        l.taste(Qt::Key_F2); // an open branch is not kept, the entries are
        l.Beenden();
        QVERIFY(l.Starten());
        QCOMPARE(Feld(l, 0)->text(), QStringLiteral("Lehrbuch S. 12"));
        QCOMPARE(Feld(l, 3)->text(), QStringLiteral("01.02.98"));
        QCOMPARE(Feld(l, 5)->text(), QStringLiteral("12"));
        QCOMPARE(l.begriff(), QString(125, QLatin1Char('x')));
        QCOMPARE(l.zeilen().size(), 5);
    }

    // The question comes before any save: "Ja" shows the stored values
    // again, and the card file never held the typed text.
    // A term changed and a command given: saving it finds the card file
    // damaged; one message, and the command does not run (the card stays,
    // and so does what the window shows of it).
    void beschaedigteKarteiBeimSpeichern() {
        Lauf l;
        IndexVerbiegen(l.pfad(QStringLiteral("merkwerk.mdb")));
        QVERIFY(l.Starten());
        l.haupt->rtf[0]->setFocus();
        QTest::keyClicks(l.haupt->rtf[0], QStringLiteral("neu "));
        QTest::keyClick(l.haupt->rtf[0], Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte().size(), 1);
        QVERIFY2(l.t.dialoge.texte()[0].contains(QStringLiteral("mit dem Programm dbkompakt")),
                 qPrintable(l.t.dialoge.texte()[0]));
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 1 von 15"));
        QCOMPARE(l.karte(1).value(0).toString(), QStringLiteral("Kapitel A"));
        // The window shows what the card file holds, not an empty card.
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel A"));
        QCOMPARE(l.auswahl(), QStringLiteral("+ Kapitel A"));
    }

    void escapeVerwirftAenderungen() {
        Lauf l;
        QVERIFY(l.Starten());
        const QVariantList vorher = l.karte(1);
        Feld(l, 1)->setFocus();
        QTest::keyClicks(Feld(l, 1), QStringLiteral("Tippfehler"));
        l.t.dialoge.Antwort(Knopf::Nein);
        QTest::keyClick(Feld(l, 1), Qt::Key_Escape);
        QCOMPARE(Feld(l, 1)->text(), QStringLiteral("Tippfehler"));
        QCOMPARE(l.karte(1), vorher);
        l.t.dialoge.Antwort(Knopf::Ja);
        QTest::keyClick(Feld(l, 1), Qt::Key_Escape);
        QCOMPARE(Feld(l, 1)->text(), QString());
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(2, QStringLiteral("Wollen Sie die Änderungen stornieren?")));
        l.lst()->setFocus(); // nothing left to save
        QCOMPARE(l.t.dialoge.texte().size(), 2);
        QCOMPARE(l.karte(1), vorher);
    }

    // "Nein" keeps the typed value, which is written once, when the box is
    // left.
    void escapeNeinSpeichertBeimVerlassen() {
        Lauf l;
        QVERIFY(l.Starten());
        sqlite3* db = l.p->kartei.db->Handle();
        const int vorher = sqlite3_total_changes(db);
        Feld(l, 0)->setFocus();
        QTest::keyClicks(Feld(l, 0), QStringLiteral("Lehrbuch"));
        l.t.dialoge.Antwort(Knopf::Nein);
        QTest::keyClick(Feld(l, 0), Qt::Key_Escape);
        QCOMPARE(sqlite3_total_changes(db), vorher);
        l.lst()->setFocus();
        QCOMPARE(sqlite3_total_changes(db), vorher + 1);
        QCOMPARE(l.karte(1).value(FeldPosition(l, "Quelle")).toString(),
                 QStringLiteral("Lehrbuch"));
        QCOMPARE(Feld(l, 0)->text(), QStringLiteral("Lehrbuch"));
    }

    // A box opened by the save takes the activation from the window on a
    // real desktop: the field is still saved once, with one message.
    void ungueltigesDatumEinFehlerfenster() {
        Lauf l;
        QVERIFY(l.Starten());
        const QVariantList vorher = l.karte(1);
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        Eingeben(Feld(l, 3), QStringLiteral("31.02.98"));
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList(QStringLiteral("Error in Module: 2_50\r\nError-Code: Typen "
                                            "unverträglich (13)")));
        QVERIFY(l.t.dialoge.alleAntwortenVerbraucht());
        QCOMPARE(l.karte(1), vorher);
        QCOMPARE(Feld(l, 3)->text(), QStringLiteral("01.12.26"));
    }

    // Closing while a long command runs would pull the card file from under
    // it: the close only raises the abort request.
    void schliessenWaehrendEinesBefehls() {
        Lauf l;
        QVERIFY(l.Starten());
        l.p->befehl.beschaeftigt = true;
        QVERIFY(!l.haupt->close());
        QVERIFY(l.p->abbruch.gesetzt);
        QVERIFY(l.p->kartei.offen());
        QVERIFY(l.t.dialoge.texte().isEmpty());
        l.p->befehl.beschaeftigt = false;
        l.Beenden();
    }

    // A definition too long to lay out at once (from a file made elsewhere)
    // shows its beginning read only, and nothing the field holds is ever
    // written back over the card.
    void grosseKarteTeilweise() {
        Lauf l;
        // CR LF straddles the limit, so the cut falls in front of it; the
        // records behind the cut are left out without a word.
        const QString text =
            QString(65534, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(4464, u'b');
        QByteArray kette;
        FormatsatzAnfuegen(kette, QByteArray(1, char(Formatcode::Fett)), 0);
        FormatsatzAnfuegen(kette, QByteArray(1, char(Formatcode::Kursiv)), 65534);
        FormatsatzAnfuegen(kette, QByteArray(1, char(Formatcode::Normal)), 65535);
        KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), 1, [&](Tabelle& t) {
            t.SetzeWert(QStringLiteral("Definition"), text);
            t.SetzeBytes(QStringLiteral("DefinitionRTF"), kette);
        });
        QVERIFY(l.Starten());
        Richtextfeld* def = l.haupt->rtf[1];
        QCOMPARE(def->text(), text.left(65534));
        QVERIFY(def->isReadOnly());
        def->setSelStart(100);
        QCOMPARE(def->selBold(), std::optional<bool>(true));
        QCOMPARE(l.kind<QLabel>("lblMeldung")->text(),
                 QStringLiteral("Definition zu lang: angezeigt werden die ersten 65.534 von "
                                "70.000 Zeichen, schreibgeschützt"));
        const QVariantList vorher = l.karte(1);

        // Keys, and a format change as a command would make it.
        def->setFocus();
        QTest::keyClicks(def, QStringLiteral("xy"));
        QTest::keyClick(def, Qt::Key_Delete);
        def->selectAll();
        def->setSelItalic(true);
        l.p->kartei.karteGeaendert = true;
        l.lst()->setFocus();
        QCOMPARE(l.karte(1), vorher);
        QVERIFY(l.t.dialoge.texte().isEmpty());

        // The next card (the branch is closed) is whole again and can be
        // edited.
        l.taste(Qt::Key_F4);
        QVERIFY(!def->isReadOnly());
        QCOMPARE(l.kind<QLabel>("lblMeldung")->text(), QString());
        def->setFocus();
        QTest::keyClicks(def, QStringLiteral("neu"));
        l.lst()->setFocus();
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel B"));
        QCOMPARE(l.karte(7).at(1).toString(), QStringLiteral("neu\r\n"));
        l.Beenden();
    }

    void listendarstellungZweimal() {
        Lauf l;
        QVERIFY(l.Starten());
        const QRect vorher = l.lst()->geometry();
        l.haupt->befehl(QStringLiteral("mnuListendarstellung"))->trigger();
        QVERIFY(l.lst()->geometry() != vorher);
        QVERIFY(l.kind<QWidget>("lin1")->isVisibleTo(l.haupt.get()));
        l.haupt->befehl(QStringLiteral("mnuListendarstellung"))->trigger();
        QCOMPARE(l.lst()->geometry(), vorher);
    }

    // A card whose stored formatting does not fit its text says so once a
    // session, however often it is shown and whichever of its fields is
    // damaged; another damaged card says so once too.
    void beschaedigteFormatierungEinmal() {
        Lauf l;
        const QByteArray kaputt("\x00\x00\x05\xfe", 4); // a record reaching past its end
        for (qint32 k : {3, 4}) {
            KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), k, [&](Tabelle& t) {
                t.SetzeWert(QStringLiteral("Definition"), QStringLiteral("Erklärung"));
                t.SetzeBytes(QStringLiteral("DefinitionRTF"), kaputt);
                if (k == 3) t.SetzeBytes(QStringLiteral("BegriffRTF"), kaputt);
            });
        }
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        const QString meldung = QStringLiteral("Fehler bei RTF-Codierung");
        l.waehlen(QStringLiteral("Karte A1a"));
        QCOMPARE(l.t.dialoge.texte(), QStringList{meldung});
        l.taste(Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Karte A1b"));
        QCOMPARE(l.t.dialoge.texte(), QStringList(2, meldung));
        for (int mal = 0; mal < 2; ++mal) {
            l.taste(Qt::Key_F3);
            QCOMPARE(l.begriff(), QStringLiteral("Karte A1a"));
            l.taste(Qt::Key_F4);
        }
        QCOMPARE(l.haupt->rtf[1]->text(), QStringLiteral("Erklärung"));
        QCOMPARE(l.t.dialoge.texte(), QStringList(2, meldung));
    }

    // A tree entry whose card is missing and cannot be replaced (the card
    // file's keys run beyond what the tree can hold) is reported once,
    // however often its line is built or selected.
    void fehlendeKarteEinmal() {
        Lauf l;
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(l.pfad(QStringLiteral("merkwerk.mdb")).toUtf8().constData(), &db),
                 SQLITE_OK);
        const int rc =
            sqlite3_exec(db,
                         "DELETE FROM \"Merkwerk\" WHERE \"Laufnummer\" = 3;"
                         "UPDATE sqlite_sequence SET seq = 40000 WHERE name = 'Merkwerk';",
                         nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(rc, SQLITE_OK);
        QVERIFY(l.Starten());
        QVERIFY(l.t.dialoge.texte().isEmpty());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        const QStringList einmal{QStringLiteral("Karte konnte nicht gefunden werden!")};
        QCOMPARE(l.t.dialoge.texte(), einmal);
        l.taste(Qt::Key_F4);
        l.taste(Qt::Key_F4); // the line of the missing card
        QCOMPARE(l.anzahl(), QStringLiteral("Karte: 3 von 15"));
        l.taste(Qt::Key_F4);
        l.taste(Qt::Key_F4, Qt::ControlModifier);
        l.taste(Qt::Key_F3, Qt::ControlModifier);
        l.taste(Qt::Key_F2, Qt::ControlModifier);
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(l.t.dialoge.texte(), einmal);
        QCOMPARE(l.kartenZahl(), 14);
    }

    // The window is taken down while a card field has the focus (as at the
    // end of a desktop session): the focus leaving the field reaches no
    // command half destroyed.
    void abbauMitFokusImFeld_data() {
        QTest::addColumn<QString>("feld");
        QTest::newRow("Begriff") << "rtf0";
        QTest::newRow("Definition") << "rtf1";
        QTest::newRow("Quelle") << "txt0";
        QTest::newRow("Markiert") << "chk1";
    }
    void abbauMitFokusImFeld() {
        QFETCH(QString, feld);
        Lauf l;
        QVERIFY(l.Starten());
        QWidget* w = l.haupt->findChild<QWidget*>(feld);
        QVERIFY(w);
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        l.haupt.reset();
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }
};

QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
