/*
 * Tests the error handler: the message and buttons it shows, Retry, Ignore and Abort, the
 * per-command memory of ignored errors kept by Befehlsrahmen, damage to the card file, and the
 * exit taken when the handler's own dialog fails. Each test queues answers on the test dialog
 * service before the call and then checks the recorded dialog entries. Fehlerbehandlung returns
 * the user's choice, Schritt runs one step and reports whether it ran to its end, and ending the
 * program surfaces as a ProgrammBeendet exception.
 */
#include "gemeinsam/fehlerbehandlung.h"
#include "testsupport/testdienste.h"

#include <QTest>

namespace {
// The location and the message with its number in parentheses, joined by CRLF.
const QString kText =
    QStringLiteral("Error in Module: 2_42\r\nError-Code: Datei nicht gefunden (3024)");
const Fehler kFehler{3024, QStringLiteral("Datei nicht gefunden")};

// A dialog service whose boxes fail, to reach the handler's last resort.
class KaputteDialoge : public SkriptDialoge {
  public:
    // Only boxes with the plain OK button get through, so the handler's first error box throws,
    // and the base class records only the final exit message.
    Knopf Nachricht(const QString& text, Knoepfe k, Symbol s, int std, const QString& t) override {
        if (k != Knoepfe::OK) throw Fehler{5, QStringLiteral("Ungültiger Prozeduraufruf")};
        return SkriptDialoge::Nachricht(text, k, s, std, t);
    }
};
} // namespace

class TestFehlerbehandlung : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void meldungUndKnoepfe() {
        TestDienste t;
        t.dialoge.Antwort(Knopf::Ignorieren);
        QCOMPARE(Fehlerbehandlung(QStringLiteral("2_42"), kFehler), FehlerWahl::Ignorieren);
        QCOMPARE(t.dialoge.eintraege().size(), size_t(1));
        const auto& e = t.dialoge.eintraege()[0];
        QCOMPARE(e.text, kText);
        QCOMPARE(e.titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(e.knoepfe, Knoepfe::BeendenWiederholenIgnorieren);
        QCOMPARE(e.symbol, Symbol::Ausrufezeichen);
        QCOMPARE(e.standardKnopf, 2);
    }

    // Retry runs the failing step again each time, without limit; Ignore
    // leaves it undone and the caller goes on.
    void schrittWiederholenUndIgnorieren() {
        TestDienste t;
        for (int i = 0; i < 5; ++i)
            t.dialoge.Antwort(Knopf::Wiederholen);
        int versuche = 0;
        // Five Retry answers make five boxes; the sixth run does not throw, so versuche ends at 6
        // and Schritt returns true.
        QVERIFY(Schritt(QStringLiteral("7_200"), [&] {
            if (++versuche <= 5) throw kFehler;
        }));
        QCOMPARE(versuche, 6);
        QCOMPARE(t.dialoge.eintraege().size(), size_t(5));

        t.dialoge.Antwort(Knopf::Ignorieren);
        int wert = 1;
        // The assignment after the throw is never reached; Schritt returns false and wert stays 1.
        QVERIFY(!Schritt(QStringLiteral("7_200"), [&] {
            throw kFehler;
            wert = 2;
        }));
        QCOMPARE(wert, 1);
    }

    // Abort asks "Programm beenden?"; No shows the same error again.
    void beendenNeinZeigtDenselbenFehler() {
        TestDienste t;
        t.dialoge.Antwort(Knopf::Beenden);
        // Answers are used in order: Beenden asks the question, Nein shows the error again,
        // Ignorieren ends the call.
        t.dialoge.Antwort(Knopf::Nein);
        t.dialoge.Antwort(Knopf::Ignorieren);
        QCOMPARE(Fehlerbehandlung(QStringLiteral("2_42"), kFehler), FehlerWahl::Ignorieren);
        QCOMPARE(t.dialoge.texte(),
                 QStringList({kText, QStringLiteral("Programm beenden?"), kText}));
        const auto& frage = t.dialoge.eintraege()[1];
        QCOMPARE(frage.knoepfe, Knoepfe::JaNein);
        QCOMPARE(frage.symbol, Symbol::Frage);
        QCOMPARE(frage.standardKnopf, 1);
    }

    // Within one command an ignored error is not asked again at the same
    // location with the same number; Retry is not remembered, another
    // location or number asks, an inner frame shares the outer one's
    // memory, and the next command asks again.
    void einmalJeBefehl() {
        TestDienste t;
        const Fehler anderer{3265, QStringLiteral("Element nicht gefunden")};
        auto frage = [](const QString& ort, const Fehler& f) {
            return Fehlerbehandlung(ort, f) == FehlerWahl::Ignorieren;
        };
        {
            // Trace: Retry makes one box and is not remembered, so Ignore makes the second; the
            // inner frame and the lines after it ask nothing; another number and another location
            // add boxes three and four. After the frame closes, the same error asks again, making
            // five.
            const Befehlsrahmen befehl;
            t.dialoge.Antwort(Knopf::Wiederholen);
            QVERIFY(!frage(QStringLiteral("2_42"), kFehler));
            t.dialoge.Antwort(Knopf::Ignorieren);
            QVERIFY(frage(QStringLiteral("2_42"), kFehler));
            {
                const Befehlsrahmen innen;
                QVERIFY(frage(QStringLiteral("2_42"), kFehler));
            }
            QVERIFY(frage(QStringLiteral("2_42"), kFehler));
            t.dialoge.Antwort(Knopf::Ignorieren);
            QVERIFY(frage(QStringLiteral("2_42"), anderer));
            t.dialoge.Antwort(Knopf::Ignorieren);
            QVERIFY(frage(QStringLiteral("3_119"), kFehler));
            QCOMPARE(t.dialoge.eintraege().size(), size_t(4));
        }
        t.dialoge.Antwort(Knopf::Ignorieren);
        QVERIFY(frage(QStringLiteral("2_42"), kFehler));
        QCOMPARE(t.dialoge.eintraege().size(), size_t(5));
        // Every queued answer was used, so no box was skipped.
        QVERIFY(t.dialoge.alleAntwortenVerbraucht());
    }

    // Damage to the card file found while working: one message that names
    // the repair program, no question, and the command's remaining steps
    // are skipped; the next command works again.
    void beschaedigteKartei() {
        TestDienste t;
        const Fehler defekt{3049, QStringLiteral("Die Datenbank 'a.mdb' ist beschädigt.")};
        int schritte = 0;
        {
            // No answer is queued because the damage message has only an OK button.
            const Befehlsrahmen befehl;
            QVERIFY(!Schritt(QStringLiteral("2_50"), [&] {
                ++schritte;
                throw defekt;
            }));
            QVERIFY(BefehlAbgebrochen());
            // Once the command is aborted, later steps in the same frame return false without
            // running, so schritte stays 1.
            QVERIFY(!Schritt(QStringLiteral("2_51"), [&] { ++schritte; }));
        }
        QCOMPARE(schritte, 1);
        // Leaving the frame clears the abort, and the next step runs.
        QVERIFY(!BefehlAbgebrochen());
        QVERIFY(Schritt(QStringLiteral("2_51"), [&] { ++schritte; }));
        QCOMPARE(schritte, 2);
        QCOMPARE(t.dialoge.eintraege().size(), size_t(1));
        const auto& e = t.dialoge.eintraege()[0];
        QCOMPARE(e.text, QStringLiteral("Die Datenbank 'a.mdb' ist beschädigt.\r\nDer Befehl wurde "
                                        "abgebrochen. Bitte beenden Sie das Programm und "
                                        "reparieren Sie die Kartei mit dem Programm dbkompakt."));
        QCOMPARE(e.knoepfe, Knoepfe::OK);
        QCOMPARE(e.titel, QStringLiteral("Fehlermeldung"));
    }

    void beendenJaEndetSofort() {
        TestDienste t;
        t.dialoge.Antwort(Knopf::Beenden);
        t.dialoge.Antwort(Knopf::Ja);
        bool beendet = false;
        try {
            // Yes ends through the exception instead of a return value.
            Fehlerbehandlung(QStringLiteral("2_42"), kFehler);
        } catch (const ProgrammBeendet&) {
            beendet = true;
        }
        QVERIFY(beendet);
    }

    void fehlerImHandlerEndetMitMeldung() {
        TestDienste t;
        KaputteDialoge kaputt;
        // Takes the current services and replaces only the dialogs, so everything else stays as
        // TestDienste set it.
        Dienste d = dienste();
        d.dialoge = &kaputt;
        DiensteSetzen(d);
        bool beendet = false;
        try {
            Fehlerbehandlung(QStringLiteral("2_42"), kFehler);
        } catch (const ProgrammBeendet&) {
            beendet = true;
        }
        QVERIFY(beendet);
        QCOMPARE(kaputt.texte(),
                 QStringList(QStringLiteral("Innerhalb der Errorroutine ist selber ein Error "
                                            "aufgetreten! Das Programm wird verlassen!")));
    }
};

// No widgets are created here, so a non-GUI application object suffices.
QTEST_GUILESS_MAIN(TestFehlerbehandlung)
#include "tst_fehlerbehandlung.moc"
