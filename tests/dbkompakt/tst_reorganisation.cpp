// The compaction run without its window: what it does to a card file, where
// it writes, and what stays on disk when a step fails.

#include "dbkompakt/reorganisation.h"
#include "karteiinhalt.h"
#include "plattform/karteisperre.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace karteiinhalt;
using Reorganisation::Schritt;

Q_DECLARE_METATYPE(Reorganisation::Schritt)

namespace {

constexpr int Karten = 1000;

} // namespace

class TstReorganisation : public QObject {
    Q_OBJECT

    QTemporaryDir m_vorlagen;
    QString m_gesund;      // the fixture with a third of its cards deleted
    QString m_beschaedigt; // the same with a page of cards zeroed

    // A copy of a fixture under a new name; its folders are made.
    static void Kopieren(const QString& vorlage, const QString& ziel) {
        QVERIFY(QDir().mkpath(QFileInfo(ziel).absolutePath()));
        QVERIFY(QFile::copy(vorlage, ziel));
    }

  private slots:
    void initTestCase() {
        m_gesund = m_vorlagen.filePath(QStringLiteral("gesund.mdb"));
        KarteiMitLueckenAnlegen(m_gesund, Karten);
        m_beschaedigt = m_vorlagen.filePath(QStringLiteral("beschaedigt.mdb"));
        Kopieren(m_gesund, m_beschaedigt);
        SeiteNullen(m_beschaedigt);
    }

    // Whatever the path looks like, the file is compacted in its own place
    // and nothing is left anywhere else.
    void erfolg_data() {
        QTest::addColumn<QString>("datei");   // the card file, below the test folder
        QTest::addColumn<QString>("eingabe"); // what is typed; empty: the file's path
        QTest::newRow("einfach") << "kartei.mdb"
                                 << "";
        QTest::newRow("Punkt im Ordnernamen") << "MY.DIR/KARTEI.MDB"
                                              << "";
        QTest::newRow("mehrere Punkte") << "a.b/karte.v2.mdb"
                                        << "";
        QTest::newRow("Name endet auf 1") << "KARTE1.MDB"
                                          << "";
        QTest::newRow("Leerzeichen um den Pfad") << "kartei.mdb"
                                                 << "  %1  ";
        QTest::newRow("symbolischer Verweis") << "echt/kartei.mdb"
                                              << "verweis.mdb";
    }
    void erfolg() {
        QFETCH(QString, datei);
        QFETCH(QString, eingabe);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(datei);
        Kopieren(m_gesund, pfad);
        if (eingabe == QLatin1String("verweis.mdb")) {
            QVERIFY(QFile::link(pfad, dir.filePath(eingabe)));
            eingabe = dir.filePath(eingabe);
        } else {
            eingabe = eingabe.isEmpty() ? pfad : eingabe.arg(pfad);
        }
        const QStringList inhalt = Inhalt(pfad);
        QVERIFY(inhalt.size() > Karten / 2);
        const qint64 groesse = QFileInfo(pfad).size();
        QVERIFY(FreieSeiten(pfad) > 0);
        const QStringList oben = Ordner(dir.path());
        const QStringList daneben = Ordner(QFileInfo(pfad).absolutePath());

        // Before the check the compacted file lies beside the card file,
        // and nothing was written anywhere else.
        const QString ordner = QFileInfo(pfad).absolutePath();
        QStringList waehrend, obenWaehrend;
        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(eingabe, [&](Schritt s) {
            if (s != Schritt::Pruefen) return;
            waehrend = Ordner(ordner);
            obenWaehrend = Ordner(dir.path());
        });
        QVERIFY2(e.erfolg, qPrintable(e.fehler.text));
        QVERIFY2(
            !waehrend
                 .filter(QRegularExpression(QLatin1Char('^') +
                                            QRegularExpression::escape(QFileInfo(pfad).fileName()) +
                                            QStringLiteral("\\.mwtmp-\\w{6}$")))
                 .isEmpty(),
            qPrintable(waehrend.join(u' ')));
        if (ordner != dir.path()) QCOMPARE(obenWaehrend, oben);
        QVERIFY(!e.repariert);
        QVERIFY(!e.sicherungBehalten);
        QCOMPARE(e.sicherung, QString());
        QCOMPARE(Inhalt(pfad), inhalt);
        QCOMPARE(Integritaet(pfad), QStringLiteral("ok"));
        QVERIFY(QFileInfo(pfad).size() < groesse);
        QCOMPARE(FreieSeiten(pfad), 0);
        QCOMPARE(Ordner(dir.path()), oben);
        QCOMPARE(Ordner(QFileInfo(pfad).absolutePath()), daneben);
        QVERIFY(QFileInfo(eingabe.trimmed()).exists());
    }

    // Failures found before the file is touched leave everything as it was.
    // A damaged file without "." in its name shows that no repair ran.
    void fehlerVorher_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("vorlage"); // "gesund", "beschaedigt", "Ordner" or none
        QTest::newRow("Name ohne Punkt") << "kartei"
                                         << "beschaedigt";
        QTest::newRow("Punkt nur im Ordnernamen") << "my.dir/kartei"
                                                  << "beschaedigt";
        QTest::newRow("Datei fehlt") << "kartei.mdb"
                                     << "";
        QTest::newRow("Ordner fehlt") << "fehlt/kartei.mdb"
                                      << "";
        QTest::newRow("Ordner statt Datei") << "kartei.mdb"
                                            << "Ordner";
        QTest::newRow("Pfad endet mit Schrägstrich") << "kartei.mdb/"
                                                     << "Ordner";
    }
    void fehlerVorher() {
        QFETCH(QString, datei);
        QFETCH(QString, vorlage);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(datei);
        if (vorlage == QLatin1String("Ordner"))
            QVERIFY(QDir().mkpath(pfad));
        else if (!vorlage.isEmpty())
            Kopieren(vorlage == QLatin1String("gesund") ? m_gesund : m_beschaedigt, pfad);
        const QByteArray vorher = Lesen(pfad);
        const QStringList ordner = Ordner(QFileInfo(pfad).absolutePath());

        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad);
        QVERIFY(!e.erfolg);
        QVERIFY(!e.fehler.text.isEmpty());
        QCOMPARE(Lesen(pfad), vorher);
        QCOMPARE(Ordner(QFileInfo(pfad).absolutePath()), ordner);
    }

    // A failure at any step: the card file is complete under its name (the
    // original, or the repaired file with the original as backup beside it),
    // and neither the temporary file nor the lock file stays.
    void fehlerInEinemSchritt_data() {
        QTest::addColumn<Schritt>("schritt");
        QTest::addColumn<bool>("beschaedigt");
        const std::pair<const char*, Schritt> schritte[] = {
            {"Sperren", Schritt::Sperren},           {"Journal", Schritt::Journal},
            {"Sichern", Schritt::Sichern},           {"Reparieren", Schritt::Reparieren},
            {"Komprimieren", Schritt::Komprimieren}, {"Pruefen", Schritt::Pruefen},
            {"Ersetzen", Schritt::Ersetzen},
        };
        for (const auto& [name, schritt] : schritte) {
            QTest::addRow("%s, gesund", name) << schritt << false;
            QTest::addRow("%s, beschaedigt", name) << schritt << true;
        }
    }
    void fehlerInEinemSchritt() {
        QFETCH(Schritt, schritt);
        QFETCH(bool, beschaedigt);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        Kopieren(beschaedigt ? m_beschaedigt : m_gesund, pfad);
        const QByteArray original = Lesen(pfad);
        const QStringList lesbar = Lesbar(pfad, QStringLiteral("Merkwerk"));

        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad, [&](Schritt s) {
            if (s == schritt) throw Fehler{1, QStringLiteral("eingeschleust")};
        });
        QVERIFY(!e.erfolg);
        QCOMPARE(e.schritt, schritt);
        QCOMPARE(e.fehler.text, QStringLiteral("eingeschleust"));

        const bool repariert = beschaedigt && schritt > Schritt::Reparieren;
        QCOMPARE(e.repariert, repariert);
        QCOMPARE(e.sicherungBehalten, repariert);
        QStringList erwartet{QStringLiteral("kartei.mdb")};
        if (repariert) {
            erwartet << QFileInfo(e.sicherung).fileName();
            erwartet.sort();
            QCOMPARE(Lesen(e.sicherung), original);
            QCOMPARE(Integritaet(pfad), QStringLiteral("ok"));
            const QStringList jetzt = Inhalt(pfad);
            for (const QString& zeile : lesbar)
                QVERIFY2(jetzt.contains(zeile), qPrintable(zeile.left(60)));
        } else {
            QCOMPARE(Lesen(pfad), original);
        }
        QCOMPARE(Ordner(dir.path()), erwartet);
    }

    // A compacted file that fails the integrity check never takes the card
    // file's place.
    void kaputteKopieWirdNichtEingesetzt() {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        Kopieren(m_gesund, pfad);
        const QByteArray original = Lesen(pfad);
        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad, [&](Schritt s) {
            if (s != Schritt::Pruefen) return;
            const QStringList neu = QDir(dir.path()).entryList({QStringLiteral("*.mwtmp-*")});
            QCOMPARE(neu.size(), 1);
            SeiteNullen(dir.filePath(neu[0]));
        });
        QVERIFY(!e.erfolg);
        QCOMPARE(e.schritt, Schritt::Pruefen);
        QCOMPARE(Lesen(pfad), original);
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
    }

    // What a killed run leaves (a compacted file nobody holds any more, its
    // journal, an unlocked lock file) does not block the next run, which
    // clears it.
    void reste() {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        Kopieren(m_gesund, pfad);
        const QStringList inhalt = Inhalt(pfad);
        Schreiben(pfad + QStringLiteral(".mwtmp-Ab3xY9"), "halb geschrieben");
        Schreiben(pfad + QStringLiteral(".mwtmp-Ab3xY9-journal"), "Journal");
        Schreiben(Karteisperre::Sperrdatei(pfad), QByteArray());

        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad);
        QVERIFY2(e.erfolg, qPrintable(e.fehler.text));
        QCOMPARE(Inhalt(pfad), inhalt);
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
    }

    // Files beside the card file that the run did not make stay as they
    // were: a user's own backup, and names the run might take for its own.
    // A backup the run keeps gets a name nobody else uses, so that a second
    // repair keeps the first one too.
    void fremdeDateienBleiben_data() {
        QTest::addColumn<bool>("beschaedigt");
        QTest::newRow("gesund") << false;
        QTest::newRow("beschaedigt, zweimal") << true;
    }
    void fremdeDateienBleiben() {
        QFETCH(bool, beschaedigt);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        const QString vorlage = beschaedigt ? m_beschaedigt : m_gesund;
        Kopieren(vorlage, pfad);
        const QByteArray original = Lesen(pfad);
        const std::pair<QString, QByteArray> fremde[] = {
            {QStringLiteral("kartei.mdb.bak"), "eigene Sicherung"},
            {QStringLiteral("kartei.mdb.kompakt"), "eigene Notiz"},
            {QStringLiteral("kartei.mdb.old"), "noch eine"},
        };
        QStringList vorhanden{QStringLiteral("kartei.mdb")};
        for (const auto& [name, inhalt] : fremde) {
            Schreiben(dir.filePath(name), inhalt);
            vorhanden << name;
        }
        // Backups of an earlier run under the names of the next seconds.
        const QDateTime jetzt = QDateTime::currentDateTime();
        for (int s = 0; s < 3; ++s) {
            const QString name = Reorganisation::Sicherungsname(pfad, jetzt.addSecs(s));
            Schreiben(name, "frühere Sicherung");
            vorhanden << QFileInfo(name).fileName();
        }

        for (int lauf = 1; lauf <= (beschaedigt ? 2 : 1); ++lauf) {
            if (lauf == 2) {
                QVERIFY(QFile::remove(pfad));
                Kopieren(vorlage, pfad);
            }
            const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad);
            QVERIFY2(e.erfolg, qPrintable(e.fehler.text));
            for (const auto& [name, inhalt] : fremde)
                QCOMPARE(Lesen(dir.filePath(name)), inhalt);
            for (int s = 0; s < 3; ++s)
                QCOMPARE(Lesen(Reorganisation::Sicherungsname(pfad, jetzt.addSecs(s))),
                         QByteArray("frühere Sicherung"));
            QStringList neu = Ordner(dir.path());
            for (const QString& name : std::as_const(vorhanden))
                QVERIFY2(neu.removeOne(name), qPrintable(name));
            QCOMPARE(neu.size(), beschaedigt ? 1 : 0);
            if (!beschaedigt) break;
            static const QRegularExpression sicherung(QStringLiteral(
                "^kartei\\.mdb\\.\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(-\\d+)?\\.bak$"));
            QVERIFY2(sicherung.match(neu[0]).hasMatch(), qPrintable(neu[0]));
            QCOMPARE(e.sicherung, dir.filePath(neu[0]));
            QCOMPARE(Lesen(e.sicherung), original);
            vorhanden << neu[0];
        }
    }

    // A journal left beside the card file by a writer that died: a hot one
    // is played back (the cards of the last commit are there), a dead one
    // with its header zeroed is ignored; either way the run goes through and
    // no journal stays.
    void journal_data() {
        QTest::addColumn<bool>("heiss");
        QTest::newRow("tot, Kopf genullt") << false;
        QTest::newRow("heiss") << true;
    }
    void journal() {
        QFETCH(bool, heiss);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        const QString journal = pfad + QStringLiteral("-journal");
        AbgebrochenesSchreiben(m_gesund, pfad);
        QVERIFY(Lesen(pfad) != Lesen(m_gesund));
        QByteArray j = Lesen(journal);
        QVERIFY(j.size() > 512 && j[0] != 0);
        if (!heiss) {
            // Committed after all: the file as it was, the header of its
            // journal zeroed.
            QVERIFY(QFile::remove(pfad));
            Kopieren(m_gesund, pfad);
            j.replace(0, 512, QByteArray(512, '\0'));
            Schreiben(journal, j);
        }

        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad);
        QVERIFY2(e.erfolg, qPrintable(e.fehler.text));
        QCOMPARE(Inhalt(pfad), Inhalt(m_gesund));
        QCOMPARE(Integritaet(pfad), QStringLiteral("ok"));
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
    }

    // The repair had to rebuild the file: the result holds every card a
    // scan can read from the damaged file, and the damaged original stays
    // as the backup.
    void beschaedigteDatei() {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        Kopieren(m_beschaedigt, pfad);
        const QByteArray original = Lesen(pfad);
        const QStringList lesbar = Lesbar(pfad, QStringLiteral("Merkwerk"));
        QVERIFY(lesbar.size() > Karten / 2);

        const Reorganisation::Ergebnis e = Reorganisation::Ausfuehren(pfad);
        QVERIFY2(e.erfolg, qPrintable(e.fehler.text));
        QVERIFY(e.repariert && e.sicherungBehalten);
        QCOMPARE(Integritaet(pfad), QStringLiteral("ok"));
        const QStringList jetzt = Inhalt(pfad);
        for (const QString& zeile : lesbar)
            QVERIFY2(jetzt.contains(zeile), qPrintable(zeile.left(60)));
        QCOMPARE(Lesen(e.sicherung), original);
        QCOMPARE(Ordner(dir.path()),
                 QStringList({QStringLiteral("kartei.mdb"), QFileInfo(e.sicherung).fileName()}));
    }
};

QTEST_GUILESS_MAIN(TstReorganisation)
#include "tst_reorganisation.moc"
