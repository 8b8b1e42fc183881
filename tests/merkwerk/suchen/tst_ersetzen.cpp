// Replacing a field's content: the new text, the adjusted formatting and
// the write into the card row.

#include "merkwerk/kartei.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "merkwerk/suchen/ersetzen.h"
#include "testsupport/testdienste.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A Formatkette with one record per position: a bold code, or the font
// table record where the position is negative (at 0).
QByteArray Kette(const QList<int>& positionen) {
    // Records go into the chain in list order, and Positionen reads the same chain back, so a test
    // can write both the input and the expected result as lists of positions.
    QByteArray k;
    for (int p : positionen) {
        if (p < 0)
            FormatsatzAnfuegen(k,
                               QByteArray("\x90"
                                          "0\\fswiss Arial"),
                               0);
        else
            FormatsatzAnfuegen(k, QByteArray(1, char(Formatcode::Fett)), quint16(p));
    }
    return k;
}

// Reads every record with FormatsaetzeLesen and keeps only its position, so the tests compare
// where formats begin rather than their codes; the font table record reads back as 0.
QList<int> Positionen(const QByteArray& kette) {
    QList<Formatsatz> saetze;
    FormatsaetzeLesen(kette, saetze);
    QList<int> p;
    for (const Formatsatz& s : saetze)
        p << s.position;
    return p;
}

// Builds a text replacement on field position 0, where the search text also serves as the shown
// search value and the stored and shown replacement are equal. Only "Begriff" gets a format field
// ("BegriffRTF"); for any other field, formatfeld keeps the default of a new Ersetzung.
Ersetzung Textersetzung(Vergleich modus, const QString& such, const QString& ersatz,
                        const QString& feld = QStringLiteral("Begriff")) {
    Ersetzung e;
    e.feld = {feld, 0, FeldTyp::Text};
    e.modus = modus;
    e.mustertext = such;
    e.gezeigterSuchwert = such;
    e.ersatz.wert = ersatz;
    e.ersatz.gezeigt = ersatz;
    e.ersatz.alsText = true;
    if (feld == QLatin1String("Begriff")) e.ersatz.formatfeld = QStringLiteral("BegriffRTF");
    return e;
}

} // namespace

class TstErsetzen : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // Created in initTestCase inside the temporary directory; m_karten is the Merkwerk table with
    // the Laufnummer index set, so Seek takes the keys that Karte returns.
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Tabelle> m_karten;

    // A new card with that term and Formatkette; gives its key.
    qint32 Karte(const QString& begriff, const QByteArray& kette, bool ketteNull = false) {
        // With ketteNull the format field is never written and stays null, which
        // formatNurWennErsetzt relies on. Quelle "Duden" and TestAnzahl 5 are the values that
        // abgelehnt expects to survive a failed replacement.
        m_karten->AddNew();
        m_karten->SetzeWert(QStringLiteral("Begriff"), begriff);
        if (!ketteNull) m_karten->SetzeBytes(QStringLiteral("BegriffRTF"), kette);
        m_karten->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("Duden"));
        m_karten->SetzeWert(QStringLiteral("TestAnzahl"), 5);
        m_karten->Update();
        const auto nr = qint32(m_karten->LetzterNeuerSchluessel());
        // The closing Seek leaves the cursor on the new card, and the tests call FeldErsetzen on
        // m_karten right after Karte with the cursor still there.
        m_karten->Seek(nr);
        return nr;
    }

  private slots:
    void initTestCase() {
        m_db = Datenbank::Erstellen(m_ordner.filePath(QStringLiteral("ersetzen.mdb")),
                                    KarteiGebietsschema);
        KarteiSchemaAnlegen(*m_db);
        m_karten = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        m_karten->IndexSetzen(QStringLiteral("Laufnummer"));
    }

    // Each row gives a mode, the shown search value, the field's content, the search text and the
    // replacement. neu is the expected result, or "-" where TextErsetzen returns no value, and
    // stelle is the place it reports. In partial rows stelle counts from 1: "haus" begins at the
    // eighth character of "Das Rathaus", hence 8, and at the first of "haus haus", hence 1.
    // Whole-field and field-start rows report 0.
    void text_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("such");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<QString>("neu"); // "-": the field stays
        QTest::addColumn<int>("stelle");
        QTest::newRow("ganzes feld") << 1 << "haus"
                                     << "Haustür"
                                     << "haus"
                                     << "Maus"
                                     << "Maus" << 0;
        // "*ALL*" as the shown value replaces the whole content, whatever the field holds.
        QTest::newRow("all") << 1 << "*ALL*"
                             << "Haustür"
                             << "*ALL*"
                             << "Maus"
                             << "Maus" << 0;
        // The "*NULL*" row starts from an empty field and yields the replacement as the new
        // content.
        QTest::newRow("null gesucht") << 3 << "*NULL*"
                                      << ""
                                      << ""
                                      << "neu"
                                      << "neu" << 0;
        // The start comparison ignores case: "HAUS" takes the first four letters of "Haustür",
        // leaving "Maustür".
        QTest::newRow("feldanfang") << 2 << "HAUS"
                                    << "Haustür"
                                    << "HAUS"
                                    << "Maus"
                                    << "Maustür" << 0;
        // The field "ha" is too short for "h*s", so nothing is replaced. Even so, stelle comes
        // back as 0 rather than the -1 the test starts with, so TextErsetzen writes it even
        // without a result.
        QTest::newRow("feldanfang zu kurz") << 2 << "h*s"
                                            << "ha"
                                            << "h*s"
                                            << "x"
                                            << "-" << 0;
        QTest::newRow("teil ohne gross klein") << 3 << "HAUS"
                                               << "Das Rathaus"
                                               << "HAUS"
                                               << "burg"
                                               << "Das Ratburg" << 8;
        // Only the first occurrence changes, so "haus haus" becomes "x haus".
        QTest::newRow("nur erstes vorkommen") << 3 << "haus"
                                              << "haus haus"
                                              << "haus"
                                              << "x"
                                              << "x haus" << 1;
        // Case folding covers umlauts: "ÄPFEL" matches "äpfel" at character 5 of "Bratäpfel".
        QTest::newRow("umlaut gross") << 3 << "ÄPFEL"
                                      << "Bratäpfel"
                                      << "ÄPFEL"
                                      << "birnen"
                                      << "Bratbirnen" << 5;
        // The run matches patterns; the replacement looks for the text.
        QTest::newRow("muster kein vorkommen") << 3 << "h?us"
                                               << "Haus"
                                               << "h?us"
                                               << "Maus"
                                               << "-" << 0;
    }

    void text() {
        QFETCH(int, modus);
        QFETCH(QString, gezeigt);
        QFETCH(QString, feld);
        QFETCH(QString, such);
        QFETCH(QString, ersatz);
        QFETCH(QString, neu);
        QFETCH(int, stelle);
        // modus is cast to Vergleich as given. gezeigterSuchwert is then set from its own column,
        // separately from the search text that Textersetzung put there.
        Ersetzung e = Textersetzung(Vergleich(modus), such, ersatz);
        e.gezeigterSuchwert = gezeigt;
        int ist = -1;
        const auto ergebnis = TextErsetzen(feld, e, ist);
        // A missing result becomes "-", which matches the rows that expect the field to stay as it
        // was.
        QCOMPARE(ergebnis.value_or(QStringLiteral("-")), neu);
        QCOMPARE(ist, stelle);
    }

    // FormatketteVerschieben takes the 1-based place of the occurrence, the old length and the new
    // length. Records before the occurrence or at its start stay. Records behind its end move by
    // new minus old. Records inside it stay, unless they lie past the end of the new text; then
    // they are pulled back to that end.
    void verschieben_data() {
        QTest::addColumn<QList<int>>("vorher");
        QTest::addColumn<int>("stelle");
        QTest::addColumn<int>("alt");
        QTest::addColumn<int>("neu");
        QTest::addColumn<QList<int>>("nachher");
        using L = QList<int>;
        // Place 4 with length 2 covers 0-based characters 3 and 4. The record at 2 lies before it
        // and stays; the one at 10 moves by 3 - 2 to 11.
        QTest::newRow("zwei durch drei ab 4") << L{0, 2, 10} << 4 << 2 << 3 << L{0, 2, 11};
        // The font table record and the bold record both sit at 0 and stay. The record at 7 lies
        // behind the three replaced characters and moves by 2 to 9.
        QTest::newRow("schrifttabelle bleibt") << L{-1, 0, 7} << 1 << 3 << 5 << L{0, 0, 9};
        QTest::newRow("am anfang des vorkommens") << L{3} << 4 << 2 << 5 << L{3};
        // The format that begins behind the old text begins behind the new.
        QTest::newRow("direkt dahinter waechst") << L{0, 5} << 4 << 2 << 3 << L{0, 6};
        // The old text covers characters 0 to 3. The record at 4 moves by 1 - 4 to 1, and the one
        // at 6 moves to 3.
        QTest::newRow("direkt dahinter schrumpft") << L{0, 4, 6} << 1 << 4 << 1 << L{0, 1, 3};
        // The records at 2 and 3 lie inside the four old characters but past the single new one,
        // so both are pulled back to 1; the one at 6 moves to 3.
        QTest::newRow("innen bleibt im ersatz") << L{0, 2, 3, 6} << 1 << 4 << 1 << L{0, 1, 1, 3};
        // The record at 2 lies inside the three old characters and still within the six new ones,
        // so it stays.
        QTest::newRow("innen beim wachsen") << L{0, 2} << 1 << 3 << 6 << L{0, 2};
        // 65000 moved by 999 comes to 65999, beyond the quint16 that Kette stores positions in, so
        // that record is dropped and {0} remains.
        QTest::newRow("jenseits der hoechsten stelle") << L{0, 65000} << 1 << 1 << 1000 << L{0};
    }

    void verschieben() {
        QFETCH(QList<int>, vorher);
        QFETCH(int, stelle);
        QFETCH(int, alt);
        QFETCH(int, neu);
        const QByteArray k = FormatketteVerschieben(Kette(vorher), stelle, alt, neu);
        // The size check below allows only one difference: the row that drops its last record must
        // come out exactly 4 bytes shorter.
        QTEST(Positionen(k), "nachher");
        // The codes travel with their records.
        QCOMPARE(k.size(), Kette(vorher).size() - (vorher.last() == 65000 ? 4 : 0));
    }

    // FormatketteAnfang keeps only the records at position 0 that lead the chain. In {-1, 0, 3, 0}
    // the font table and the first bold record stay, while the record at 0 after the 3 is dropped.
    // A chain starting at 4, or an empty one, gives an empty chain.
    void anfang_data() {
        QTest::addColumn<QList<int>>("vorher");
        QTest::addColumn<QList<int>>("nachher");
        using L = QList<int>;
        QTest::newRow("nur die an stelle 0") << L{0, 5} << L{0};
        QTest::newRow("schrifttabelle und plain") << L{-1, 0, 3, 0} << L{0, 0};
        QTest::newRow("keiner an 0") << L{4} << L{};
        QTest::newRow("leer") << L{} << L{};
    }

    void anfang() {
        QFETCH(QList<int>, vorher);
        QTEST(Positionen(FormatketteAnfang(Kette(vorher))), "nachher");
    }

    // A damaged last record moves like the others and keeps its bytes.
    void beschaedigteKette() {
        // The four raw bytes behind the two-record chain read back through Positionen as a third
        // record at position 9.
        const QByteArray kette = Kette({0, 6}) + QByteArray("\x00\x09\x05\xfe", 4);
        // With place 1, old length 2 and new length 4, the records at 6 and 9 lie behind the
        // occurrence and both move by 2, to 8 and 11; the damaged record's other bytes come out
        // unchanged.
        const QByteArray k = FormatketteVerschieben(kette, 1, 2, 4);
        QCOMPARE(Positionen(k), (QList<int>{0, 8, 11}));
        QCOMPARE(k, Kette({0, 8}) + QByteArray("\x00\x0b\x05\xfe", 4));
        // A damaged record standing alone at position 0 passes FormatketteAnfang as it is.
        QCOMPARE(FormatketteAnfang(QByteArray("\x00\x00\x05\xfe", 4)),
                 QByteArray("\x00\x00\x05\xfe", 4));
    }

    // The formatting of a term follows its text through a replacement.
    void formatBleibtBeimText() {
        QString klartext;
        QByteArray kette;
        // RTFZerlegen splits the RTF into plain text and a Formatkette: "ab" is plain and "cd" is
        // bold from character 2. The paragraph end leaves "\r\n" in the text.
        RTFZerlegen(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                                   "\\plain\\f0\\fs20 ab\\plain\\f0\\fs20\\b cd\r\n\\par }"),
                    klartext, kette);
        const qint32 nr = Karte(klartext, kette);
        // Replacing "AB" without regard to case by the three characters "xyz" lengthens the text
        // by 1. The bold record therefore moves from 2 to 3 and still starts at "cd".
        FeldErsetzen(*m_karten, Textersetzung(Vergleich::TeilDesFeldes, QStringLiteral("AB"),
                                              QStringLiteral("xyz")));
        m_karten->Seek(nr);
        QCOMPARE(m_karten->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("xyzcd\r\n"));
        // RTFAufbauen rebuilds RTF from the stored text and chain. The expected fragment shows
        // "xyz" in the plain format and "cd" still bold.
        const QString rtf = RTFAufbauen(m_karten->Wert(QStringLiteral("Begriff")).toString(),
                                        m_karten->Bytes(QStringLiteral("BegriffRTF")), true);
        QVERIFY2(rtf.contains(QLatin1String("\\fs20 xyz\\plain\\f0\\fs20\\b cd")), qPrintable(rtf));
    }

    void ganzesFeldBehaeltAnfangsformat() {
        // A whole-field replacement keeps only the leading records at position 0, here the font
        // table and the first bold record, just as FormatketteAnfang does. The record at 5 is
        // dropped.
        const qint32 nr = Karte(QStringLiteral("Haus und Hof"), Kette({-1, 0, 5}));
        FeldErsetzen(*m_karten,
                     Textersetzung(Vergleich::GesamtesFeld, QStringLiteral("haus und hof"),
                                   QStringLiteral("Garten")));
        m_karten->Seek(nr);
        QCOMPARE(m_karten->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Garten"));
        QCOMPARE(m_karten->Bytes(QStringLiteral("BegriffRTF")), Kette({-1, 0}));
    }

    // A field that the replacement does not reach keeps its formatting, and
    // a missing one stays missing.
    void formatNurWennErsetzt() {
        // "h?us" is looked for as literal text, which "Haus" does not contain. Nothing is written,
        // and the chain comes back byte for byte.
        const qint32 nr = Karte(QStringLiteral("Haus"), Kette({0, 2}));
        FeldErsetzen(*m_karten, Textersetzung(Vergleich::TeilDesFeldes, QStringLiteral("h?us"),
                                              QStringLiteral("x")));
        m_karten->Seek(nr);
        QCOMPARE(m_karten->Bytes(QStringLiteral("BegriffRTF")), Kette({0, 2}));

        // This card has no format value at all. The replacement writes the text but does not
        // create a chain.
        const qint32 ohne = Karte(QStringLiteral("Haus"), {}, true);
        FeldErsetzen(*m_karten, Textersetzung(Vergleich::GesamtesFeld, QStringLiteral("haus"),
                                              QStringLiteral("Maus")));
        m_karten->Seek(ohne);
        QCOMPARE(m_karten->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Maus"));
        QVERIFY(m_karten->Wert(QStringLiteral("BegriffRTF")).isNull());
    }

    void aufNull() {
        const qint32 nr = Karte(QStringLiteral("Haus"), Kette({0}));
        // The replacement carries no text. aufNull without alsText sets both the field and its
        // format field to null, while other fields of the card, such as Quelle, keep their values.
        Ersetzung e = Textersetzung(Vergleich::GesamtesFeld, QStringLiteral("*ALL*"), {});
        e.ersatz.alsText = false;
        e.ersatz.aufNull = true;
        FeldErsetzen(*m_karten, e);
        m_karten->Seek(nr);
        QVERIFY(m_karten->Wert(QStringLiteral("Begriff")).isNull());
        QVERIFY(m_karten->Wert(QStringLiteral("BegriffRTF")).isNull());
        QCOMPARE(m_karten->Wert(QStringLiteral("Quelle")).toString(), QStringLiteral("Duden"));
    }

    // Non-text fields get the replacement converted to their type: the double 7.0 is stored in the
    // Integer16 field as the integer 7, while a date and a yes/no value come back as given.
    void werte_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QVariant>("gespeichert");
        QTest::newRow("zahl") << "TestAnzahl" << int(FeldTyp::Integer16) << QVariant(7.0)
                              << QVariant(7);
        QTest::newRow("datum") << "DatumErfasst" << int(FeldTyp::Datum)
                               << QVariant(QDate(2005, 4, 3)) << QVariant(QDate(2005, 4, 3));
        QTest::newRow("ja nein") << "Markiert" << int(FeldTyp::JaNein) << QVariant(true)
                                 << QVariant(true);
    }

    void werte() {
        QFETCH(QString, feld);
        QFETCH(int, typ);
        QFETCH(QVariant, wert);
        const qint32 nr = Karte(QStringLiteral("x"), {});
        // Only field and value are set; modus, search text and format field keep the defaults of a
        // new Ersetzung.
        Ersetzung e;
        e.feld = {feld, 0, FeldTyp(typ)};
        e.ersatz.wert = wert;
        FeldErsetzen(*m_karten, e);
        m_karten->Seek(nr);
        QTEST(m_karten->Wert(feld), "gespeichert");
    }

    // A value the field cannot take raises the engine's error and leaves
    // the card as it was.
    void abgelehnt_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<int>("fehler");
        // 99999 fails in the Integer16 field TestAnzahl with DbFehler::Ueberlauf, and 51
        // characters fail in Quelle with DbFehler::FeldZuKlein.
        QTest::newRow("zahl zu gross")
            << "TestAnzahl" << int(FeldTyp::Integer16) << QVariant(99999.0) << DbFehler::Ueberlauf;
        QTest::newRow("text zu lang") << "Quelle" << int(FeldTyp::Text)
                                      << QVariant(QString(51, u'x')) << DbFehler::FeldZuKlein;
    }

    void abgelehnt() {
        QFETCH(QString, feld);
        QFETCH(int, typ);
        QFETCH(QVariant, wert);
        QFETCH(int, fehler);
        const qint32 nr = Karte(QStringLiteral("Haus"), Kette({0, 2}));
        // Textersetzung gets a field other than Begriff, so no format field is set. The type is
        // then taken from the row, and only the text row keeps alsText.
        Ersetzung e =
            Textersetzung(Vergleich::GesamtesFeld, QStringLiteral("*ALL*"), wert.toString(), feld);
        e.feld.typ = FeldTyp(typ);
        e.ersatz.alsText = e.feld.typ == FeldTyp::Text;
        e.ersatz.wert = wert;
        // FeldErsetzen must throw, and QFAIL marks a run that returns normally. The caught Fehler
        // carries the engine's error number in nummer.
        try {
            FeldErsetzen(*m_karten, e);
            QFAIL("no error");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, fehler);
        }
        // After the error, the card still shows the values Karte wrote, and BegriffRTF is still
        // the original chain.
        m_karten->Seek(nr);
        QCOMPARE(m_karten->Wert(QStringLiteral("TestAnzahl")), QVariant(5));
        QCOMPARE(m_karten->Wert(QStringLiteral("Quelle")), QVariant(QStringLiteral("Duden")));
        QCOMPARE(m_karten->Bytes(QStringLiteral("BegriffRTF")), Kette({0, 2}));
        // The cursor takes the next edit as if nothing had happened.
        m_karten->Edit();
        m_karten->SetzeWert(QStringLiteral("Siehe"), QStringLiteral("weiter"));
        m_karten->Update();
    }
};

QTEST_GUILESS_MAIN(TstErsetzen)
#include "tst_ersetzen.moc"
