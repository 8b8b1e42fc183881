// Damaged card files through the compaction tool's window: truncated,
// zeroed pages, flipped bytes in the header and in table pages, a foreign
// database, a text file. Never a crash or a hang; one of the two messages;
// the damaged original stays on disk (under its name or as the backup); and
// after success every card a plain scan can read from the damaged file is
// in the repaired one.

#include "fensterlauf.h"
#include "karteiinhalt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace karteiinhalt;

namespace {

enum class Art { Abschneiden, Nullen, Kippen, Fremd, Text };

// Where damage goes: a byte offset, or a page of a table or index.
struct Schaden {
    Art art;
    qint64 stelle = 0;       // bytes from the start (or from the page's start)
    const char* objekt = ""; // table or index whose middle leaf page is meant
    int seite = 0;           // else this page (from 1); -1 the last one
    int laenge = 1;          // bytes to flip (Kippen)
};

qint64 Seitengroesse(const QByteArray& b) {
    const int wert = (uchar(b[16]) << 8) | uchar(b[17]);
    return wert == 1 ? 65536 : wert;
}

QByteArray FremdeDatenbank(const QString& pfad) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(pfad).constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Vokabeln (wort TEXT, bedeutung TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                 "INSERT INTO Vokabeln SELECT 'Wort ' || i, printf('%.*c', i % 300, 'x') FROM n;"
                 "DELETE FROM Vokabeln WHERE rowid % 3 = 0;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return Lesen(pfad);
}

QByteArray Beschaedigen(const QString& vorlage, const QString& pfad, const Schaden& s) {
    if (s.art == Art::Fremd) return FremdeDatenbank(pfad);
    if (s.art == Art::Text) {
        Schreiben(pfad, QByteArray("Keine Datenbank, nur Text.\n").repeated(200));
        return Lesen(pfad);
    }
    QByteArray b = Lesen(vorlage);
    const qint64 groesse = Seitengroesse(b);
    qint64 seite = s.seite == -1 ? b.size() / groesse : s.seite;
    if (*s.objekt) {
        const QList<qint64> seiten = Seiten(vorlage, QString::fromLatin1(s.objekt), "leaf");
        seite = seiten.isEmpty() ? 0 : seiten[seiten.size() / 2];
    }
    const qint64 anfang = (seite > 0 ? (seite - 1) * groesse : 0) + s.stelle;
    switch (s.art) {
    case Art::Abschneiden:
        b.truncate(anfang);
        break;
    case Art::Nullen:
        b.replace(anfang, groesse, QByteArray(groesse, '\0'));
        break;
    case Art::Kippen:
        for (int i = 0; i < s.laenge; ++i)
            b[anfang + i] = char(~uchar(b[anfang + i]));
        break;
    default:
        break;
    }
    Schreiben(pfad, b);
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Schaden)

class TstDbkompaktKorpus : public QObject {
    Q_OBJECT

    QTemporaryDir m_vorlagen;
    QString m_kartei; // 1,000 cards, a third deleted

  private slots:
    void initTestCase() {
        m_kartei = m_vorlagen.filePath(QStringLiteral("vorlage.mdb"));
        KarteiMitLueckenAnlegen(m_kartei, 1000);
    }

    void korpus_data() {
        QTest::addColumn<Schaden>("schaden");
        QTest::addColumn<bool>("erfolg");
        using A = Art;
        // Truncations. A header that counts more pages than the file has
        // makes SQLite refuse the whole file (sqlite3 reads nothing of it
        // either), so the repair cannot start.
        QTest::newRow("abgeschnitten auf 100 Bytes") << Schaden{A::Abschneiden, 100} << false;
        QTest::newRow("abgeschnitten auf eine Seite") << Schaden{A::Abschneiden, 0, "", 2} << false;
        QTest::newRow("abgeschnitten in einer Seite")
            << Schaden{A::Abschneiden, 1234, "", 20} << false;
        QTest::newRow("abgeschnitten, letzte Seite fehlt")
            << Schaden{A::Abschneiden, 0, "", -1} << false;
        // Zeroed pages.
        QTest::newRow("Seite 1 genullt") << Schaden{A::Nullen, 0, "", 1} << false;
        QTest::newRow("Seite 2 genullt") << Schaden{A::Nullen, 0, "", 2} << true;
        QTest::newRow("Kartenseite genullt") << Schaden{A::Nullen, 0, "Merkwerk"} << true;
        QTest::newRow("Indexseite genullt") << Schaden{A::Nullen, 0, "mw_Merkwerk_Begriff"} << true;
        QTest::newRow("letzte Seite genullt") << Schaden{A::Nullen, 0, "", -1} << true;
        // The header.
        QTest::newRow("Kopf: Kennung") << Schaden{A::Kippen, 3} << false;
        QTest::newRow("Kopf: Seitengröße") << Schaden{A::Kippen, 16} << false;
        QTest::newRow("Kopf: Leseversion") << Schaden{A::Kippen, 19} << false;
        QTest::newRow("Kopf: Seitenzahl") << Schaden{A::Kippen, 31} << false;
        QTest::newRow("Kopf: Schemaformat") << Schaden{A::Kippen, 47} << false;
        QTest::newRow("Kopf: Kodierung") << Schaden{A::Kippen, 59} << false;
        // Pages of the card table.
        QTest::newRow("Kartenseite: Seitenart") << Schaden{A::Kippen, 0, "Merkwerk"} << true;
        QTest::newRow("Kartenseite: Zellenzahl") << Schaden{A::Kippen, 4, "Merkwerk"} << true;
        QTest::newRow("Kartenseite: Zellzeiger") << Schaden{A::Kippen, 9, "Merkwerk", 0, 2} << true;
        QTest::newRow("Kartenseite: Inhalt") << Schaden{A::Kippen, 2000, "Merkwerk", 0, 64} << true;
        QTest::newRow("Baumseite: Inhalt") << Schaden{A::Kippen, 2000, "Baum", 0, 16} << true;
        // Files of another kind.
        QTest::newRow("fremde Datenbank") << Schaden{A::Fremd} << true;
        QTest::newRow("Textdatei") << Schaden{A::Text} << false;
    }
    void korpus() {
        QFETCH(Schaden, schaden);
        QFETCH(bool, erfolg);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        const QByteArray beschaedigt = Beschaedigen(m_kartei, pfad, schaden);
        const QString tabelle =
            schaden.art == Art::Fremd ? QStringLiteral("Vokabeln") : QStringLiteral("Merkwerk");
        const QStringList lesbar = Lesbar(pfad, tabelle);
        const bool gesund = Integritaet(pfad) == QLatin1String("ok");

        Fensterlauf l;
        l.Starten(pfad);
        // A backup kept is named in the message.
        const QString bak = l.f.ergebnis.sicherung;
        const QString hinweis = bak.isEmpty() ? QString() : Sicherungshinweis(bak);
        QVERIFY2(l.dialoge.texte() ==
                     QStringList{(erfolg ? Erfolgsmeldung : Fehlermeldung) + hinweis},
                 qPrintable(QStringLiteral("%1: %2 (%3)")
                                .arg(l.dialoge.texte().join(u'|'), l.f.ergebnis.fehler.text)
                                .arg(l.f.ergebnis.fehler.nummer)));
        QCOMPARE(l.ende, std::optional<int>(erfolg ? 0 : 1));

        if (!erfolg) {
            QVERIFY(Lesen(pfad) == beschaedigt || Lesen(bak) == beschaedigt);
            QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.mwtmp-*")}).isEmpty());
            return;
        }
        QCOMPARE(Integritaet(pfad), QStringLiteral("ok"));
        const QStringList jetzt = Inhalt(pfad);
        int fehlend = 0;
        for (const QString& zeile : lesbar)
            fehlend += !jetzt.contains(zeile);
        QCOMPARE(fehlend, 0);
        QVERIFY(!jetzt.filter(QRegularExpression(QLatin1Char('^') + tabelle)).isEmpty());
        // The backup stays exactly when the repair had to rebuild the file.
        const QStringList erwartet =
            gesund ? QStringList{QStringLiteral("kartei.mdb")}
                   : QStringList{QStringLiteral("kartei.mdb"), QFileInfo(bak).fileName()};
        QCOMPARE(Ordner(dir.path()), erwartet);
        if (!gesund) QCOMPARE(Lesen(bak), beschaedigt);
    }
};

QTEST_MAIN(TstDbkompaktKorpus)
#include "tst_dbkompakt_korpus.moc"
