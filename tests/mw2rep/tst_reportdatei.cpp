// The report's files: the question at start, new, open, save, save under,
// the end of the program, and what merkwerk reads and prints of a report
// built in the designer.

#include "drucken/reports.h"
#include "drucken/testquelle.h"
#include "entwurf.h"
#include "mw2rep/auswahl.h"
#include "mw2rep/objektbefehle.h"
#include "mw2rep/objektwerte.h"
#include "mw2rep/reportablauf.h"
#include "mw2rep/seitenwerte.h"
#include "mw2rep/testdruck.h"
#include "plattform/codepage1252.h"
#include "testsupport/aufzeichnungsdrucker.h"
#include "testsupport/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFrageStart =
    QStringLiteral("Wollen Sie auf einen bereits besthenden Report zurückgreifen?");
const QString kFehlerhaft =
    QStringLiteral("Datei nicht vorhanden oder fehlerhaft! Vorgang erneut auslösen?");
const QString kSpeichern = QStringLiteral("Report speichern?");

// The windows as the file commands see them: what was asked of them.
struct Fenster {
    QStringList auswahl; // chooser modes shown
    int gezeigt = 0;
    int beendet = 0;
    Oberflaeche ui;
    Fenster() {
        ui.dateiauswahl = [this](const QString& m) { auswahl << m; };
        ui.zeigen = [this] { ++gezeigt; };
        ui.beenden = [this] { ++beendet; };
        ui.ueberschreiben = [](const QString& pfad) {
            return !QFile::exists(pfad) ||
                   dienste().dialoge->Frage(QStringLiteral("Datei: '") + pfad +
                                            QStringLiteral("' existiert bereits! Soll die Datei "
                                                           "überschrieben werden?"));
        };
    }
};

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

Dateiziel Ziel(const QTemporaryDir& dir, const QString& name) {
    const QString ordner = dir.path() + QLatin1Char('/');
    return {ordner, name, ordner + name, QFile::exists(ordner + name)};
}

} // namespace

class TestReportdatei : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startFrage() {
        TestDienste t;
        Designer d;
        Fenster f;
        t.dialoge.Antwort(Knopf::Nein);
        ReportFrage(d, f.ui);
        QCOMPARE(t.dialoge.texte(), QStringList{kFrageStart});
        QCOMPARE(f.gezeigt, 1);
        QCOMPARE(d.report.name, QStringLiteral("Neuer Report"));
        QVERIFY(d.gespeichert);
        t.dialoge.Antwort(Knopf::Ja);
        ReportFrage(d, f.ui);
        QCOMPARE(f.auswahl, QStringList{QStringLiteral("open")});
        QCOMPARE(f.gezeigt, 1);
    }

    // A valid file becomes the report; a missing or damaged one asks and
    // changes nothing; No ends the program, Yes opens the chooser again.
    void oeffnen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("gueltig");
        const QByteArray kopf = "Merkwerk\r\nEtiketten\r\n";
        const QByteArray seite = "11906;16838;0;0;0;0;0;0;8;3;0;0;0;0;1;0;;\r\n";
        const QByteArray objekt = "1;2;3000;400;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Begriff;\r\n";
        QTest::newRow("gültig") << kopf + seite + objekt << true;
        QTest::newRow("ohne Objektzeile") << kopf + seite << false;
        QTest::newRow("Kopf in Kleinbuchstaben") << "merkwerk\r\nx\r\n" + seite + objekt << false;
        QTest::newRow("leere Seitenzeile") << kopf + "\r\n" + objekt << false;
        QTest::newRow("fehlt") << QByteArray() << false;
    }
    void oeffnen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gueltig);
        TestDienste t;
        QTemporaryDir dir;
        if (!inhalt.isEmpty()) QVERIFY(Schreiben(dir.filePath("etikett.rpt"), inhalt));
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        if (!gueltig) t.dialoge.Antwort(Knopf::Ja);
        DateiGewaehltOeffnen(d, f.ui, Ziel(dir, QStringLiteral("etikett.rpt")));
        if (gueltig) {
            QVERIFY(t.dialoge.texte().isEmpty());
            QCOMPARE(f.gezeigt, 1);
            QCOMPARE(d.report.name, QStringLiteral("Etiketten"));
            QCOMPARE(d.dateiname, QStringLiteral("etikett.rpt"));
            QCOMPARE(d.Wert(Seite::Zeilen), 8);
            QCOMPARE(d.zellRahmen.size(), size_t(24));
            QCOMPARE(d.namen[0], QStringLiteral("0: Feldobjekt (Begriff)"));
            return;
        }
        QCOMPARE(t.dialoge.texte(), QStringList{kFehlerhaft});
        QCOMPARE(f.auswahl, QStringList{QStringLiteral("open")});
        QCOMPARE(d.report.name, QStringLiteral("Neuer Report"));
        QVERIFY(d.dateiname.isEmpty());
        QCOMPARE(d.gespeicherterText, NeuerReportText());
        t.dialoge.Antwort(Knopf::Nein);
        OeffnenFehlgeschlagen(f.ui);
        QCOMPARE(f.beendet, 1);
    }

    void speichern() {
        TestDienste t;
        QTemporaryDir dir;
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        // Without changes nothing happens; without a file the chooser opens.
        ReportSpeichern(d, f.ui);
        QVERIFY(t.dialoge.texte().isEmpty());
        d.gespeichert = false;
        ReportSpeichern(d, f.ui);
        QCOMPARE(f.auswahl, QStringList{QStringLiteral("save")});

        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("neu.rpt")));
        QVERIFY(d.gespeichert);
        QCOMPARE(d.dateiname, QStringLiteral("neu.rpt"));
        QCOMPARE(Titel(d), dir.path() + QStringLiteral("/neu.rpt (Neuer Report)"));
        QCOMPARE(Lesen(dir.filePath("neu.rpt")),
                 QByteArray("Merkwerk\r\nNeuer Report\r\n"
                            "11906;16838;1134;1134;1134;1134;0;0;1;1;0;0;0;0;0;0;;\r\n"
                            "0;0;1440;360;0;0;0;1;0;120;12;0;0;0;0;0;0;Arial;Neues Objekt;\r\n"));

        // With a file: No keeps the change in memory and counts as saved.
        d.Aktuell().inhalt = QStringLiteral("Geändert");
        d.gespeichert = false;
        t.dialoge.Antwort(Knopf::Nein);
        ReportSpeichern(d, f.ui);
        QVERIFY(d.gespeichert);
        QVERIFY(!Lesen(dir.filePath("neu.rpt")).contains("Ge"));
        t.dialoge.leeren();
        t.dialoge.Antwort(Knopf::Ja);
        ProgrammBeenden(d, f.ui);
        QCOMPARE(t.dialoge.texte(), QStringList{QStringLiteral("Programm beenden?")});
        QCOMPARE(t.dialoge.eintraege()[0].standardKnopf, 1);
        QCOMPARE(t.dialoge.eintraege()[0].symbol, Symbol::Frage);
        QCOMPARE(f.beendet, 1);

        // Yes writes it; the program then ends without a further question.
        d.gespeichert = false;
        t.dialoge.leeren();
        t.dialoge.Antwort(Knopf::Ja);
        ProgrammBeenden(d, f.ui);
        QCOMPARE(t.dialoge.texte(), QStringList{kSpeichern});
        QCOMPARE(f.beendet, 2);
        QVERIFY(cp1252::Dekodieren(Lesen(dir.filePath("neu.rpt")))
                    .contains(QStringLiteral("Geändert")));
    }

    // Save under an existing name asks first; No leaves file and report.
    void speichernUnter() {
        TestDienste t;
        QTemporaryDir dir;
        QVERIFY(Schreiben(dir.filePath("alt.rpt"), "anderes"));
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        d.gespeichert = false;
        t.dialoge.Antwort(Knopf::Nein);
        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("alt.rpt")));
        QCOMPARE(Lesen(dir.filePath("alt.rpt")), QByteArray("anderes"));
        QVERIFY(d.dateiname.isEmpty());
        QVERIFY(!d.gespeichert);
        QCOMPARE(f.gezeigt, 1);
        t.dialoge.Antwort(Knopf::Ja);
        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("alt.rpt")));
        QVERIFY(Lesen(dir.filePath("alt.rpt")).startsWith("Merkwerk\r\nNeuer Report\r\n"));
        QVERIFY(d.gespeichert);
    }

    // A file that cannot be written goes to the error handler with the
    // designer's location; the report does not count as saved.
    void schreibfehler() {
        TestDienste t;
        QTemporaryDir dir;
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        d.gespeichert = false;
        t.dialoge.Antwort(Knopf::Ignorieren);
        // A folder that went away after the chooser listed it.
        const QString ordner = dir.path() + QStringLiteral("/weg/");
        DateiGewaehltSpeichern(d, f.ui, {ordner, QStringLiteral("a.rpt"), ordner + "a.rpt", false});
        QCOMPARE(t.dialoge.texte().size(), 1);
        QVERIFY2(t.dialoge.texte()[0].startsWith(QStringLiteral("Error in Module: 1_90\r\n")),
                 qPrintable(t.dialoge.texte()[0]));
        QVERIFY(!d.gespeichert);
        QCOMPARE(f.gezeigt, 1);
    }

    // Opening another report or beginning a new one offers unsaved changes
    // for saving, also when the report has its file.
    void aenderungenVorDemWechsel() {
        TestDienste t;
        QTemporaryDir dir;
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("a.rpt")));
        d.report.name = QStringLiteral("Zweiter Name");
        d.gespeichert = false;
        t.dialoge.Antwort(Knopf::Ja);   // Report speichern?
        t.dialoge.Antwort(Knopf::Nein); // existing report? No: a new one
        ReportOeffnen(d, f.ui);
        QCOMPARE(t.dialoge.texte(), (QStringList{kSpeichern, kFrageStart}));
        QVERIFY(Lesen(dir.filePath("a.rpt")).contains("Zweiter Name"));
        QCOMPARE(d.report.name, QStringLiteral("Neuer Report"));
        QVERIFY(d.dateiname.isEmpty());

        // A changed report without file: Yes opens the save chooser, nothing else.
        d.gespeichert = false;
        t.dialoge.leeren();
        t.dialoge.Antwort(Knopf::Ja);
        ReportNeu(d, f.ui);
        QCOMPARE(t.dialoge.texte(), QStringList{kSpeichern});
        QCOMPARE(f.auswahl.last(), QStringLiteral("save"));
        QVERIFY(!d.gespeichert);
        // No: a new report; "&Speichern" then asks for a file.
        t.dialoge.Antwort(Knopf::Nein);
        ReportNeu(d, f.ui);
        QVERIFY(d.gespeichert);
        d.gespeichert = false;
        f.auswahl.clear();
        ReportSpeichern(d, f.ui);
        QCOMPARE(f.auswahl, QStringList{QStringLiteral("save")});
    }

    // "Report speichern?" can be taken back (Escape, closing the box): each
    // command that asks it then stops and the changed report stays.
    void speichernAbbrechen() {
        TestDienste t;
        QTemporaryDir dir;
        Designer d;
        NeuerEntwurf(d);
        Fenster f;
        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("a.rpt")));
        const QByteArray datei = Lesen(dir.filePath("a.rpt"));
        d.report.name = QStringLiteral("Geändert");
        const auto befehle = {ReportOeffnen, ReportNeu, ReportSpeichern, ProgrammBeenden};
        for (auto befehl : befehle) {
            d.gespeichert = false;
            t.dialoge.leeren();
            t.dialoge.Antwort(Knopf::Abbrechen);
            befehl(d, f.ui);
            QCOMPARE(t.dialoge.texte(), QStringList{kSpeichern});
            QCOMPARE(t.dialoge.eintraege()[0].knoepfe, Knoepfe::JaNeinOderAbbruch);
            QVERIFY(!d.gespeichert);
            QCOMPARE(d.report.name, QStringLiteral("Geändert"));
            QCOMPARE(d.dateiname, QStringLiteral("a.rpt"));
        }
        QCOMPARE(Lesen(dir.filePath("a.rpt")), datei);
        QCOMPARE(f.beendet, 0);
        QCOMPARE(f.auswahl, QStringList());
        QCOMPARE(f.gezeigt, 1); // after the save above only
    }

    // The three default reports, opened in the designer and saved under
    // another name, are the same bytes.
    void standardreportsUnveraendert() {
        TestDienste t;
        QTemporaryDir dir;
        StandardReportsSchreiben(dir.path());
        for (const char* datei : {"rep0.rpt", "rep1.rpt", "rep2.rpt"}) {
            const QString name = QString::fromLatin1(datei);
            Designer d;
            Fenster f;
            DateiGewaehltOeffnen(d, f.ui, Ziel(dir, name));
            QCOMPARE(f.gezeigt, 1);
            DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("kopie.rpt")));
            QCOMPARE(Lesen(dir.filePath("kopie.rpt")), Lesen(dir.filePath(name)));
            QFile::remove(dir.filePath("kopie.rpt"));
        }
        QVERIFY(t.dialoge.texte().isEmpty());
    }

    // A 3 x 8 label sheet built in millimetres, saved, read by merkwerk's
    // rule and printed for two cards: every object lands where its label
    // showed it on the canvas.
    void merkwerkDrucktWasDerDesignerZeigt() {
        TestDienste t;
        QTemporaryDir dir;
        Designer d;
        NeuerEntwurf(d);
        d.einheit = Einheit::Millimeter;
        Seitenfelder sf;
        SeitenfelderFuellen(d, sf);
        const QList<std::pair<int, QString>> seite = {
            {Seite::RandLinks, "7"},  {Seite::RandRechts, "7"}, {Seite::RandOben, "15"},
            {Seite::RandUnten, "15"}, {Seite::Spalten, "3"},    {Seite::Zeilen, "8"},
            {Seite::InnenLinks, "3"}, {Seite::InnenOben, "2"}};
        for (const auto& [feld, text] : seite) {
            sf.text[size_t(feld)] = text;
            QVERIFY(SeitenWertPruefen(d, sf, feld));
        }
        QVERIFY(t.dialoge.texte().isEmpty());
        // Text object 0 stays; then a field, a combination, a picture and a frame.
        const QList<std::pair<int, QString>> objekte = {{Feldobjekt, "Begriff"},
                                                        {Kombiobjekt, "(Laufnummer): (Quelle)"},
                                                        {Grafikobjekt, "*G*"},
                                                        {Rahmenobjekt, ""}};
        for (const auto& [art, inhalt] : objekte) {
            QVERIFY(ObjektAnlegen(d, Anlegen::Neu));
            ObjektartSetzen(d, art);
            d.Aktuell().inhalt = inhalt;
        }
        AuswahlmenueAufbauen(d);
        // Move the frame by the mouse and place the field by the panel.
        d.aktuell = 4;
        ObjekteAnzeigen(d);
        EtikettDruecken(d, QPointF(5, 5), Maustaste::Links);
        LeinwandBewegen(d, d.innenRahmen[0].topLeft() + QPointF(205, 105));
        LeinwandDruecken(d, QPointF(0, 0));
        d.aktuell = 1;
        QString text = QStringLiteral("10");
        QString zuletzt;
        QVERIFY(ObjektMassVerlassen(d, 1, text, zuletzt));
        ObjekteAnzeigen(d);
        const std::vector<QRectF> etiketten = d.etiketten;

        Fenster f;
        DateiGewaehltSpeichern(d, f.ui, Ziel(dir, QStringLiteral("etikett.rpt")));
        const ReportDatei datei =
            ReportDateiLesen(dir.filePath("etikett.rpt"), Druckprogramm::Merkwerk);
        QVERIFY(datei.gueltig);
        Reportdefinition report = ReportLesen(datei.text).definition;
        QCOMPARE(report.objekte.size(), size_t(5));

        TestQuelle quelle = TestQuelle::MitKarten(2);
        quelle.karten[1].felder[QStringLiteral("Quelle")] = QStringLiteral("Buch");
        Aufzeichnungsdrucker drucker;
        Druck druck(report, drucker, quelle, Druckprogramm::Merkwerk);
        Druckauftrag auftrag;
        auftrag.erster = 1;
        auftrag.letzter = 2;
        KartenDrucken(druck, auftrag);

        // Where each object's drawing starts on the sheet, in the first cell.
        const auto erstes = [&](auto passt) {
            for (const auto& e : drucker.Zeichnungen(1)) {
                if (passt(e)) return QPoint(e.x, e.y);
            }
            return QPoint(-1, -1);
        };
        using Art = Aufzeichnungsdrucker::Art;
        const auto imDesigner = [&](int i) {
            return (etiketten[size_t(i)].topLeft() / d.zoom).toPoint();
        };
        QCOMPARE(erstes([](const auto& e) { return e.text == QStringLiteral("Neues Objekt"); }),
                 imDesigner(0));
        QCOMPARE(erstes([](const auto& e) { return e.text == QStringLiteral("Begriff 1"); }),
                 imDesigner(1));
        QCOMPARE(erstes([](const auto& e) { return e.text.startsWith(QStringLiteral("1:")); }),
                 imDesigner(2));
        QCOMPARE(erstes([](const auto& e) { return e.art == Art::Rechteck; }), imDesigner(4));
        QCOMPARE(imDesigner(4), QPoint(397 + 170 + 400, 850 + 113 + 200));
        // The second card lands in the next column, one cell width further.
        const int zellbreite = ZellenBerechnen(report.seite).breite;
        QCOMPARE(erstes([](const auto& e) { return e.text == QStringLiteral("Begriff 2"); }),
                 imDesigner(1) + QPoint(zellbreite, 0));
    }

    // The test sheet of a 4 x 2 report: the same objects in all 8 cells,
    // captions in place of card data, page 1 of 1.
    void testseite() {
        TestDienste t;
        Designer d;
        Entwurf(d, QStringLiteral("11905;16838;1134;1134;1134;1247;0;0;4;2;0;0;0;0;1;0;"),
                {Objektzeile(0, 0, 4000, 300, 0, 0, QStringLiteral("Begriff")),
                 Objektzeile(0, 400, 4000, 300, 0, 2, QStringLiteral("(Quelle,3) *N*")),
                 QStringLiteral("5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;"
                                "Seite: *P* von *S* - Datum: *D*;")});
        Aufzeichnungsdrucker drucker;
        TestseiteAusgeben(d, drucker);
        QCOMPARE(drucker.Seitenzahl(), 1);
        QCOMPARE(drucker.Dokumente(), 1);
        QStringList texte;
        for (const auto& e : drucker.Texte())
            texte << e.text;
        QCOMPARE(texte.count(QStringLiteral("0: Feldobjekt (Begriff)")), 8);
        QCOMPARE(texte.count(QStringLiteral("Quelle 1")), 8);
        // The page object prints its caption, cut as the designer shows it.
        QCOMPARE(texte.filter(QStringLiteral("2: Textobjekt (Seite: 1 von 1 -...)")).size(), 1);
        // Separator lines are on: one under each of the 4 rows, one right of
        // each of the 2 columns.
        int linien = 0;
        for (const auto& e : drucker.Zeichnungen())
            linien += e.art == Aufzeichnungsdrucker::Art::Linie;
        QCOMPARE(linien, 6);
    }
};

QTEST_MAIN(TestReportdatei)
#include "tst_reportdatei.moc"
