// Temporary files beside a file: taking its place in one step, and the
// cleaning of leftovers that no process holds any more.

#include "tst_datenbank_hilfe.h"

#include "plattform/zwischendatei.h"
#include "testsupport/fremdesperre.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace hilfe;

namespace {

// Reads the whole file. A file that cannot be opened yields the marker "<fehlt>", so a failed
// comparison shows that the file is gone rather than an empty content.
QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Hidden files are listed too, so leftovers whose names start with a dot would also show. Names
// are sorted, which lets the checks compare against sorted lists.
QStringList Dateien(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TstZwischendatei : public QObject {
    Q_OBJECT

  private slots:
    void uebernehmen() {
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("merkwerk.dat"));
        {
            Zwischendatei z(ziel);
            QVERIFY(z.Offen());
            // The temporary lies in the target's folder under the target's name plus ".mwtmp-" and
            // a suffix. The cleanup tests below build their leftovers on this pattern.
            QVERIFY(QFileInfo(z.Pfad()).fileName().startsWith(u"merkwerk.dat.mwtmp-"));
            QVERIFY(z.Schreiben("eins\r\n"));
            QVERIFY(z.Uebernehmen(false));
        }
        QCOMPARE(Inhalt(ziel), QByteArray("eins\r\n"));
        // The target gets mode 0600 here so that the replacement further down can be checked to
        // show exactly that mode.
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);

        {
            // Without replacing, an existing target stays as it is.
            Zwischendatei z(ziel);
            QVERIFY(z.Schreiben("zwei\r\n"));
            QVERIFY(!z.Uebernehmen(false));
            // The refusal is put down to the existing target, not to a write or rename error.
            QVERIFY(z.ZielVorhanden());
        }
        QCOMPARE(Inhalt(ziel), QByteArray("eins\r\n"));
        // Only the target is left, so the refused temporary was removed when its Zwischendatei
        // went out of scope.
        QCOMPARE(Dateien(ordner.path()), QStringList{"merkwerk.dat"});

        {
            Zwischendatei z(ziel);
            QVERIFY(z.Schreiben("drei\r\n"));
            QVERIFY(z.Uebernehmen(true));
        }
        QCOMPARE(Inhalt(ziel), QByteArray("drei\r\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(ziel).constData(), &st), 0);
        // Masking with 0777 keeps only the permission bits. The replaced file must show the 0600
        // given to the earlier target.
        QCOMPARE(st.st_mode & 0777, 0600u);

        {
            // Given up: nothing is left.
            Zwischendatei z(ziel);
            QVERIFY(z.Schreiben("vier\r\n"));
        }
        QCOMPARE(Dateien(ordner.path()), QStringList{"merkwerk.dat"});
        QCOMPARE(Inhalt(ziel), QByteArray("drei\r\n"));

        // A target in a missing folder does not throw: the object stays closed and carries a
        // non-empty error text.
        Zwischendatei ohneOrdner(ordner.filePath(QStringLiteral("fehlt/merkwerk.dat")));
        QVERIFY(!ohneOrdner.Offen());
        QVERIFY(!ohneOrdner.Fehlertext().isEmpty());
    }

    // Leftovers of killed runs go, with their journals; files a writer
    // holds, and files of other names, stay. Opening, repairing and
    // compacting a card file clean its folder.
    void aufraeumen_data() {
        QTest::addColumn<QString>("anlass");
        QTest::newRow("allein") << "allein";
        QTest::newRow("oeffnen") << "oeffnen";
        QTest::newRow("reparieren") << "reparieren";
        QTest::newRow("komprimieren") << "komprimieren";
    }

    void aufraeumen() {
        QFETCH(QString, anlass);
        QTemporaryDir ordner;
        const auto pfad = [&](const char* name) { return ordner.filePath(QLatin1String(name)); };
        KarteiErstellen(pfad("karten.mdb"))->Schliessen();
        // The names cover a leftover with its journal, a lone leftover, a lone journal, a held
        // leftover with its journal, a short suffix and a plain file. "notiz.mwtmp-kurz" must
        // stay, so not every "mwtmp-" name counts as a leftover.
        for (const char* name :
             {"karten.mdb.mwtmp-Ab3xY9", "karten.mdb.mwtmp-Ab3xY9-journal", "ziel.mdb.mwtmp-000000",
              "weg.mdb.mwtmp-qqqqqq-journal", "gehalten.mdb.mwtmp-h4lt3n",
              "gehalten.mdb.mwtmp-h4lt3n-journal", "notiz.mwtmp-kurz", "notiz.txt"})
            Schreiben(pfad(name), "x");
        // A folder with a leftover name. Only files are cleaned, so it stays.
        QVERIFY(QDir().mkdir(pfad("ordner.mwtmp-abcdef")));
        // Holds an exclusive flock on this leftover as another program's writer would, so it and
        // its journal must stay.
        FremdeSperre sperre(pfad("gehalten.mdb.mwtmp-h4lt3n"));
        // A temporary this process still has open; its file must survive the cleaning.
        Zwischendatei eigene(pfad("eigen.mdb"));
        QVERIFY(eigene.Offen());

        // The 2 counts karten.mdb.mwtmp-Ab3xY9 and ziel.mdb.mwtmp-000000. The journals removed
        // along with them, including the lone one of weg, do not add to the count.
        if (anlass == u"allein") QCOMPARE(ZwischendateienAufraeumen(ordner.path()), 2);
        if (anlass == u"oeffnen") Datenbank::Oeffnen(pfad("karten.mdb"));
        if (anlass == u"reparieren") Datenbank::Reparieren(pfad("karten.mdb"));
        if (anlass == u"komprimieren")
            Datenbank::Komprimieren(pfad("karten.mdb"), pfad("klein.mdb"));

        QStringList bleiben{"gehalten.mdb.mwtmp-h4lt3n",
                            "gehalten.mdb.mwtmp-h4lt3n-journal",
                            "karten.mdb",
                            "notiz.mwtmp-kurz",
                            "notiz.txt",
                            QFileInfo(eigene.Pfad()).fileName()};
        if (anlass == u"komprimieren") bleiben << "klein.mdb";
        bleiben.sort();
        QCOMPARE(Dateien(ordner.path()), bleiben);
        QVERIFY(QFileInfo(pfad("ordner.mwtmp-abcdef")).isDir());
    }

    // A card file whose own name looks like a leftover is the file being
    // worked on: opening, repairing and compacting it keep it (and the
    // compacted copy of such a name), while leftovers beside it still go.
    void karteiMitMusterNamen_data() {
        QTest::addColumn<QString>("anlass");
        QTest::newRow("oeffnen") << "oeffnen";
        QTest::newRow("reparieren") << "reparieren";
        QTest::newRow("komprimieren") << "komprimieren";
    }
    void karteiMitMusterNamen() {
        QFETCH(QString, anlass);
        QTemporaryDir ordner;
        const QString kartei = ordner.filePath(QStringLiteral("karten.mdb.mwtmp-abcdef"));
        const QString ziel = ordner.filePath(QStringLiteral("klein.mdb.mwtmp-zzzzzz"));
        KarteiErstellen(kartei)->Schliessen();
        Schreiben(ordner.filePath(QStringLiteral("rest.mdb.mwtmp-000000")), "x");
        // The bytes are compared afterwards, so the card file must be neither removed nor
        // rewritten by the operation.
        const QByteArray vorher = Inhalt(kartei);

        if (anlass == u"oeffnen")
            QVERIFY(Datenbank::Oeffnen(kartei)->Tabellen().contains(u"Merkwerk"));
        if (anlass == u"reparieren") Datenbank::Reparieren(kartei);
        if (anlass == u"komprimieren") Datenbank::Komprimieren(kartei, ziel);

        QCOMPARE(Inhalt(kartei), vorher);
        QStringList bleiben{QStringLiteral("karten.mdb.mwtmp-abcdef")};
        if (anlass == u"komprimieren") bleiben << QStringLiteral("klein.mdb.mwtmp-zzzzzz");
        QCOMPARE(Dateien(ordner.path()), bleiben);
        if (anlass == u"komprimieren")
            QVERIFY(Datenbank::Oeffnen(ziel)->Tabellen().contains(u"Merkwerk"));
    }

    // The file a caller is about to write stays even when its name looks
    // like a leftover, and so do its other names and, when the caller names
    // a journal, that journal.
    void aufraeumenAusserZiel() {
        QTemporaryDir ordner;
        const auto pfad = [&](const char* name) { return ordner.filePath(QLatin1String(name)); };
        Schreiben(pfad("bericht.rtf.mwtmp-abcdef"), "x");
        Schreiben(pfad("rest.rtf.mwtmp-000000"), "x");
        // A symbolic link: another name of the file that will be excluded.
        QVERIFY(QFile::link(pfad("bericht.rtf.mwtmp-abcdef"), pfad("verweis.rtf.mwtmp-zzzzzz")));
        // A hard link: a second directory entry for the same file.
        QCOMPARE(::link(QFile::encodeName(pfad("bericht.rtf.mwtmp-abcdef")).constData(),
                        QFile::encodeName(pfad("zweiter.rtf.mwtmp-yyyyyy")).constData()),
                 0);
        // Only rest.rtf.mwtmp-000000 goes. The excluded file keeps its symbolic and its hard link.
        QCOMPARE(ZwischendateienAufraeumen(ordner.path(), pfad("bericht.rtf.mwtmp-abcdef")), 1);
        QCOMPARE(Dateien(ordner.path()),
                 (QStringList{"bericht.rtf.mwtmp-abcdef", "verweis.rtf.mwtmp-zzzzzz",
                              "zweiter.rtf.mwtmp-yyyyyy"}));

        Schreiben(pfad("alt.mdb.mwtmp-Ab3xY9"), "x");
        Schreiben(pfad("alt.mdb.mwtmp-Ab3xY9-journal"), "x");
        // With the journal named as the target, the three earlier names are plain leftovers:
        // bericht, zweiter and alt give 3. alt goes even though its journal, the target, stays.
        QCOMPARE(ZwischendateienAufraeumen(ordner.path(), pfad("alt.mdb.mwtmp-Ab3xY9-journal")), 3);
        QCOMPARE(Dateien(ordner.path()), QStringList{"alt.mdb.mwtmp-Ab3xY9-journal"});
        // verweis now points at a removed file. QDir::Files does not list such a broken link, yet
        // the link itself is still there.
        QVERIFY(QFileInfo(pfad("verweis.rtf.mwtmp-zzzzzz")).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TstZwischendatei)
#include "tst_zwischendatei.moc"
