/*
 * Drives the print panel of the card program through its windows and checks what comes out. It
 * covers opening the panel and its captions and tips, the preview, the range arithmetic, runs into
 * the program folder's PDF, progress labels, option resets, aborts and device failures. To act in
 * the middle of a run, a test installs a clock whose event pump calls a test callback before every
 * sheet. Uhreinsatz puts that clock into the shared services, and each test that uses it does so
 * before DruckStarten. The PDFs a run writes are read back with pdftotext and pdfinfo to count
 * pages and find card numbers.
 */
#include "drucklauf.h"

#include "drucken/vorschaufenster.h"
#include "gemeinsam/tooltipp.h"
#include "testsupport/modal.h"

#include "merkwerk/baum/baum.h"
#include "plattform/uhr.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <set>
#include <sys/resource.h>

namespace {

// The instant clock; before every sheet the print engine lets events run
// through it, which gives a test its turn in the middle of a run.
class Beobachteruhr : public SofortUhr {
  public:
    // The test's hook runs once per sheet. Resetting it to nullptr after the run keeps later event
    // pumps from calling into the test's captured locals.
    std::function<void()> vorDemBlatt;
    // The base clock's handling comes first, so the hook sees the panel as that handling left it.
    void EreignisseVerarbeiten() override {
        SofortUhr::EreignisseVerarbeiten();
        if (vorDemBlatt) vorDemBlatt();
    }
};

// The same with a milliseconds counter that the test moves on.
class Taktuhr : public Beobachteruhr {
  public:
    // Starts at 0 and only moves when a test advances it, so the panel's throttling sees exactly
    // the elapsed time the test chooses.
    qint64 ms = 0;
    qint64 Millisekunden() override { return ms; }
};

// Copies the current services and replaces only their clock, so every other service stays as the
// program set it.
struct Uhreinsatz {
    explicit Uhreinsatz(Uhr* uhr) {
        Dienste d = dienste();
        d.uhr = uhr;
        DiensteSetzen(d);
    }
};

// The levels of the fixture's 15 entries.
BaumZustand Fixturebaum() {
    // Each fixture entry is appended at position anzahl+1 with its own level, so the tree holds
    // entries 1 to 15 in Fixture15's order.
    BaumZustand b;
    const auto karten = Fixture15();
    for (const FixtureKarte& k : karten)
        EintragAnhaengen(b, b.anzahl + 1, k.ebene, true);
    return b;
}

} // namespace

// A Drucklauf built without cards holds the 15-entry fixture, whose numbers the range rows and
// druckInsPdf refer to.
class TestDruckpanel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Ctrl+D opens the panel as prepared for a run; "Abbrechen" closes it.
    void panelZeigen() {
        Drucklauf l;
        QVERIFY(l.DruckStarten());
        QAction* a = l.haupt->befehl(QStringLiteral("mnuDrucken"));
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("&Drucken..."));
        // value(0) gives null on an empty menu, so an empty menu fails the comparison instead of
        // crashing.
        QCOMPARE(l.kind<QMenu>("mnuMerkwerk")->actions().value(0), a);

        l.anzeigen();
        Druckpanel* d = l.druck;
        // The panel sits in the message window, so both must be visible.
        QVERIFY(l.meldungen->isVisible());
        QVERIFY(d->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Merkwerk: Drucken"));
        QStringList namen;
        for (int i = 0; i < d->cboDruckenReporte->count(); ++i)
            namen << d->cboDruckenReporte->itemText(i);
        QCOMPARE(namen, QStringList({"Rückseite", "Vorderseite", "Inhaltsverzeichnis"}));
        QCOMPARE(d->cboDruckenReporte->currentIndex(), 0);
        QCOMPARE(d->report().name, QStringLiteral("Rückseite"));
        // The defaults are range option 2 (Aktueller Ast), Markierte off and Leere on.
        QCOMPARE(l.optionen(), std::make_tuple(2, false, true));
        QVERIFY(d->cmdDrucken[Druckpanel::Drucken]->isVisible());
        QVERIFY(!d->lblDrucken->isVisible());
        QCOMPARE(l.meldungen->focusWidget(), d->cmdDrucken[Druckpanel::Abbrechen]);
        QVERIFY(!l.p->befehl.beschaeftigt);

        // Holds a control's object name, its expected caption (button text, group title or label
        // text) and its expected tip; an empty tip means no tag at all.
        struct Control {
            const char* name;
            const char* text;
            const char* tipp;
        };
        const Control controls[] = {
            {"frmDruckenReport", "Gewünschter Ausdruck", ""},
            {"lbl0", "Druck", ""},
            {"cboDruckenReporte", "", "Wahl des Ausdruckes (Vorderseite, Rückseite)"},
            {"frmDruckenSeiten", "Karten zum Drucken", ""},
            {"optDrucken0", "Alle", "Sämtliche Karten werden gedruckt"},
            {"optDrucken1", "Gesamter Ast", "Gesamter Baum der aktuellen Karte"},
            {"optDrucken2", "Aktueller Ast", "Aktuelle Karte und Unterkarten"},
            {"chkMarkierte", "Markierte",
             "Ausdruck nur der markierten Datensätze (Feld 'Markiert')"},
            {"chkLeere", "Leere", "Karten drucken, auch wenn keine Definition vorhanden ist"},
            {"cmdDrucken1", "Drucken", "Druckvorgang auslösen"},
            {"cmdDrucken0", "Abbrechen", "Druckvorgang stornieren"},
            {"cmdVorschau", "Vorschau", "Ausdruck am Bildschirm ansehen"},
            {"cmdDrucker", "Drucker...", "Drucker oder PDF-Datei wählen"},
        };
        for (const Control& c : controls) {
            QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(w, c.name);
            QString text;
            // At most one of these casts matches a widget; a widget of none of these types is
            // compared with an empty caption.
            if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
            if (auto* t = qobject_cast<QLabel*>(w)) text = t->text();
            QCOMPARE(text, QString::fromUtf8(c.text));
            // The program's own tip window shows the tip; Qt's stays away.
            const QString tipp = QString::fromUtf8(c.tipp);
            // The tip is carried as a tag of the form TT:[tip] for the program's own tip window,
            // and Qt's toolTip stays empty so Qt shows none of its own.
            QCOMPARE(Tag(*w), tipp.isEmpty() ? QString() : "TT:[" + tipp + "]");
            QVERIFY(w->toolTip().isEmpty());
        }

        // Closing with Abbrechen leaves the program idle and raises no dialog.
        d->cmdDrucken[Druckpanel::Abbrechen]->click();
        QVERIFY(!l.meldungen->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(l.t.dialoge.texte().isEmpty());

        // Toolbar button 0 is the same command.
        l.haupt->picCmd[0]->click();
        QVERIFY(l.meldungen->isVisible());
        QCOMPARE(Tag(*l.haupt->picCmd[0]), QStringLiteral("TT:[Drucken]"));
    }

    // "Vorschau" shows the sheets of the chosen report and range as a run
    // would print them, while the program is busy; nothing is printed.
    void vorschau() {
        // 20 flat cards fill 3 back-side sheets, and both the preview and the later PDF must count
        // 3.
        Drucklauf l(FlacheKarten(20));
        QVERIFY(l.DruckStarten());
        l.anzeigen();
        l.druck->optDrucken[int(Druckauswahl::Alle)]->click();
        int seiten = -1;
        bool beschaeftigt = false;
        bool verschieden = false;
        QString ziel;
        // The answer is registered before the click, because the click stays in the modal preview
        // until this callback accepts it; v is null when no preview opened.
        ModalBeantworten<frmVorschau>([&](frmVorschau* v) {
            if (!v) return;
            seiten = v->Seitenzahl();
            // This is read inside the modal loop: the program counts as busy while the preview is
            // open and idle again afterwards.
            beschaeftigt = l.p->befehl.beschaeftigt;
            ziel = v->lblDrucker->text();
            const QImage eins = v->Ansicht();
            v->cmdVor->click();
            // Stepping forward must reach page 2 with an image different from page 1, which shows
            // the sheets really differ.
            verschieden = v->Seite() == 2 && v->Ansicht() != eins;
            v->accept();
        });
        l.druck->cmdVorschau->click();
        QCOMPARE(seiten, 3);
        QVERIFY(beschaeftigt);
        QVERIFY(verschieden);
        QCOMPARE(ziel, QStringLiteral("Drucker: PDF-Datei im Programmordner"));
        QVERIFY(!l.p->befehl.beschaeftigt);
        // No PDF in the program folder shows that the preview printed nothing.
        QVERIFY(QDir(l.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        QCOMPARE(l.t.dialoge.texte(), QStringList());

        // The run afterwards prints the sheets the preview showed.
        l.drucken(Druckauswahl::Alle);
        // The back side is the first report and is selected by default, so the run writes
        // Rückseite.pdf.
        QCOMPARE(PdfSeiten(l.pfad(QStringLiteral("Rückseite.pdf"))), 3);
    }

    // A folder whose only report file is invalid gets no defaults, and the
    // command then shows nothing.
    void ohneReportsKeinPanel() {
        Drucklauf l;
        // A report file holding only its first line and a name is invalid, and its presence keeps
        // the default rep0.rpt from being written.
        DateiSchreiben(l.pfad(QStringLiteral("kaputt.rpt")), "Merkwerk\r\nNur Name\r\n");
        QVERIFY(l.DruckStarten());
        QVERIFY(!QFile::exists(l.pfad(QStringLiteral("rep0.rpt"))));
        l.anzeigen();
        // With no usable report, Ctrl+D leaves the window hidden and the program idle.
        QVERIFY(!l.meldungen->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    // Each row gives the current entry, the range choice, and the expected first and last entry
    // over the 15-entry fixture tree.
    void bereiche_data() {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("letzter");
        const int alle = int(Druckauswahl::Alle);
        const int gesamt = int(Druckauswahl::GesamterAst);
        const int aktuell = int(Druckauswahl::AktuellerAst);
        QTest::newRow("Alle") << 10 << alle << 1 << 15;
        // From entry 10 on level 3, the whole tree reaches back to its level-1 root 7 and runs up
        // to the next level-1 entry 13, which gives 7 to 12.
        QTest::newRow("Gesamter Ast auf Ebene 3") << 10 << gesamt << 7 << 12;
        QTest::newRow("Gesamter Ast auf Ebene 1") << 1 << gesamt << 1 << 6;
        QTest::newRow("Gesamter Ast ohne Unterkarten") << 13 << gesamt << 13 << 13;
        QTest::newRow("Gesamter Ast am Ende") << 15 << gesamt << 15 << 15;
        QTest::newRow("Aktueller Ast ohne Unterkarten") << 3 << aktuell << 3 << 3;
        // Entry 8 takes its deeper followers 9 to 11 and stops before 12, the next entry that is
        // not below it.
        QTest::newRow("Aktueller Ast mit Unterkarten") << 8 << aktuell << 8 << 11;
        QTest::newRow("Aktueller Ast letzter im Ast") << 12 << aktuell << 12 << 12;
        QTest::newRow("Aktueller Ast auf Ebene 1") << 7 << aktuell << 7 << 12;
    }
    void bereiche() {
        QFETCH(int, eintrag);
        QFETCH(int, auswahl);
        QFETCH(int, erster);
        QFETCH(int, letzter);
        // The range is computed straight from a tree without the program, so only
        // DruckbereichBerechnen is under test.
        const Druckbereich b = DruckbereichBerechnen(Fixturebaum(), eintrag, Druckauswahl(auswahl));
        QCOMPARE(std::make_pair(b.erster, b.letzter), std::make_pair(erster, letzter));
    }

    // A run through the window into the PDF of the program folder: it holds
    // exactly the cards of the range, replaces an older PDF of the report,
    // and the user learns where it lies. The window is as before.
    void druckInsPdf_data() {
        // Each row names the card selected before the run and the fixture numbers expected in the
        // PDF; the ranges equal the bereiche rows for entries 10, 8 and 3.
        QTest::addColumn<QString>("karte");
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<int>("erster");
        QTest::addColumn<int>("letzter");
        QTest::newRow("Alle") << "Karte B1b" << int(Druckauswahl::Alle) << 1 << 15;
        QTest::newRow("Gesamter Ast") << "Karte B1b" << int(Druckauswahl::GesamterAst) << 7 << 12;
        QTest::newRow("Aktueller Ast")
            << "Abschnitt B1" << int(Druckauswahl::AktuellerAst) << 8 << 11;
        QTest::newRow("Aktueller Ast ohne Unterkarten")
            << "Karte A1a" << int(Druckauswahl::AktuellerAst) << 3 << 3;
    }
    void druckInsPdf() {
        QFETCH(QString, karte);
        QFETCH(int, auswahl);
        QFETCH(int, erster);
        QFETCH(int, letzter);
        Drucklauf l;
        const QString pdf = l.pfad(QStringLiteral("Vorderseite.pdf"));
        // An older file of the same name is there to prove the run replaces it.
        DateiSchreiben(pdf, "alt");
        QVERIFY(l.DruckStarten());
        l.haupt->befehl(QStringLiteral("mnuAlleOeffnen"))->trigger();
        l.waehlen(karte);
        QPushButton* abbrechen = l.druck->cmdDrucken[Druckpanel::Abbrechen];
        // Abbrechen takes the print button's place during a run, so its position is saved to prove
        // it is put back.
        const QPoint abbrechenPos = abbrechen->pos();

        l.anzeigen();
        l.reportWaehlen(1);
        QCOMPARE(l.druck->report().name, QStringLiteral("Vorderseite"));
        l.drucken(Druckauswahl(auswahl));

        // The only dialog is the note that names the PDF in the program folder.
        QCOMPARE(l.t.dialoge.texte(), QStringList{l.pdfMeldung(QStringLiteral("Vorderseite"))});
        const QString text = PdfText(pdf);
        const auto karten = Fixture15();
        // Each of the 15 card numbers must appear exactly when its entry lies in the range; terms
        // are checked only for entries inside it.
        for (int n = 1; n <= 15; ++n) {
            const bool drin = n >= erster && n <= letzter;
            QVERIFY2(text.contains(Kartennummer(n)) == drin, qPrintable(QString::number(n)));
            if (drin) QVERIFY2(text.contains(karten[n - 1].begriff), qPrintable(text));
        }
        // After the run the selected card, the panel layout and the status line are as they were.
        QCOMPARE(l.begriff(), karte);
        QVERIFY(!l.meldungen->isVisible());
        QVERIFY(l.lst()->isEnabled());
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(l.druck->cmdDrucken[Druckpanel::Drucken]->isVisibleTo(l.druck));
        QCOMPARE(abbrechen->pos(), abbrechenPos);
        QVERIFY(!l.druck->lblDrucken->isVisibleTo(l.druck));
        QCOMPARE(l.kind<QLabel>("lblMeldung")->text(), QString());
    }

    // Painting the progress costs more than a sheet: at 40 ms a sheet it
    // shows every third one, the first at once.
    // During a run the choices are disabled, and their captions stay
    // readable on the window's grey.
    void beschriftungenImLaufLesbar() {
        Drucklauf l(FlacheKarten(3));
        Beobachteruhr uhr;
        Uhreinsatz einsatz(&uhr);
        QVERIFY(l.DruckStarten());
        QList<QWidget*> beschriftet = {l.druck->frmDruckenReport, l.druck->lbl0,
                                       l.druck->frmDruckenSeiten};
        // Adds every option and check box of the range frame.
        for (QWidget* w : l.druck->frmDruckenSeiten->findChildren<QAbstractButton*>())
            beschriftet << w;
        int geprueft = 0;
        // The check runs at the first sheet, when the run has already disabled the choices.
        uhr.vorDemBlatt = [&] {
            // geprueft is above 0 after the first pass, so later sheets skip the check.
            if (geprueft > 0) return;
            for (QWidget* w : beschriftet) {
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
                const QPalette& p = w->palette();
                const int text = qGray(p.color(QPalette::Disabled, QPalette::WindowText).rgb());
                const int grund = qGray(p.color(QPalette::Disabled, QPalette::Window).rgb());
                // Disabled text must be at least 64 grey levels darker than the disabled window;
                // for example, text 120 on ground 192 gives 72 and passes.
                QVERIFY2(grund - text >= 64, qPrintable(w->objectName()));
                ++geprueft;
            }
        };
        l.anzeigen();
        l.reportWaehlen(1);
        l.drucken(Druckauswahl::Alle);
        uhr.vorDemBlatt = nullptr;
        // Every captioned control was checked, which proves the hook ran during the run.
        QCOMPARE(geprueft, beschriftet.size());
    }

    void fortschrittHoechstensAlle100ms() {
        Drucklauf l(FlacheKarten(80));
        Taktuhr uhr;
        Uhreinsatz einsatz(&uhr);
        QVERIFY(l.DruckStarten());
        QStringList label;
        uhr.vorDemBlatt = [&] {
            // Each sheet moves the clock 40 ms before the label is read, so consecutive sheets are
            // 40 ms apart.
            uhr.ms += 40;
            // section(' ', 1, 1) takes the second word, which is the sheet number of "Seite n von
            // m ...".
            label << l.druck->lblDrucken->text().section(QLatin1Char(' '), 1, 1);
        };
        l.anzeigen();
        l.reportWaehlen(1);
        l.drucken(Druckauswahl::Alle);
        uhr.vorDemBlatt = nullptr;
        // Ten sheets: the label changes at sheets 1, 4, 7 and 10, which are 120 ms apart, while
        // two sheets (80 ms) stay under the 100 ms limit.
        QCOMPARE(label, QStringList({"1", "1", "1", "4", "4", "4", "7", "7", "7", "10"}));
    }

    // 9 entries on sheets of 4 x 2 cells: the label and the status bar count
    // 2 sheets, and so do the page objects.
    void seitenzahl() {
        Drucklauf l(FlacheKarten(9));
        // The footer's *P* and *S* become the sheet number and the sheet count, as the PDF text
        // checks below show.
        DateiSchreiben(
            l.pfad(QStringLiteral("etiketten.rpt")),
            "Merkwerk\r\nEtiketten\r\n"
            "11905;16837;0;0;0;0;0;0;4;2;0;0;0;0;0;0;;\r\n"
            "0;0;4000;300;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Begriff;\r\n"
            "1000;16000;5000;300;1;0;0;1;0;120;10;0;0;0;0;0;0;Arial;Blatt *P* von *S*;\r\n");
        Beobachteruhr uhr;
        Uhreinsatz einsatz(&uhr);
        QVERIFY(l.DruckStarten());
        QStringList label;
        QStringList status;
        uhr.vorDemBlatt = [&] {
            label << l.druck->lblDrucken->text();
            status << l.kind<QLabel>("lblMeldung")->text();
        };
        l.anzeigen();
        // No report is picked, yet the run writes Etiketten.pdf, so the written report is the
        // panel's current one.
        l.drucken(Druckauswahl::Alle);
        uhr.vorDemBlatt = nullptr;
        // 9 entries in 8 cells per sheet need 2 sheets, and the label is read once before each.
        QCOMPARE(label,
                 QStringList({"Seite 1 von 2 wird gedruckt...", "Seite 2 von 2 wird gedruckt..."}));
        // The status bar shows the same text plus how to abort; entry 1 belongs to the second
        // sheet.
        QCOMPARE(status.value(1), QStringLiteral("Seite 2 von 2 wird gedruckt... (Abbruch durch "
                                                 "Mausklick auf diese Region)"));
        const QString pdf = l.pfad(QStringLiteral("Etiketten.pdf"));
        QCOMPARE(PdfSeiten(pdf), 2);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Blatt 1 von 2")));
        QVERIFY(text.contains(QStringLiteral("Blatt 2 von 2")));
        QVERIFY(text.contains(QStringLiteral("Karte 9")));
    }

    // Each choice of a report reads it anew (a run may have changed it) and
    // resets the options.
    void reportWahlSetztZurueck() {
        Drucklauf l(FlacheKarten(2));
        QVERIFY(l.DruckStarten());
        l.anzeigen();
        QCOMPARE(l.druck->report().objekte[0].wert[Obj::Prozent], 110);
        l.druck->chkLeere->click();
        l.drucken(Druckauswahl::Alle);
        // A definition without its format string prints in the plain style,
        // which stays on the report until it is chosen again.
        QCOMPARE(l.druck->report().objekte[0].wert[Obj::Prozent], 120);
        // The options stay as the run left them: Alle, which drucken clicked, and Leere, which was
        // unticked.
        QCOMPARE(l.optionen(), std::make_tuple(0, false, false));

        // Showing the panel again rereads the report and restores the defaults: option 2,
        // Markierte off, Leere on.
        l.anzeigen();
        QCOMPARE(l.druck->report().objekte[0].wert[Obj::Prozent], 110);
        QCOMPARE(l.optionen(), std::make_tuple(2, false, true));
        l.druck->optDrucken[0]->click();
        l.druck->chkMarkierte->click();
        l.druck->chkLeere->click();
        // Changing the options and then picking another report resets them to the defaults again.
        l.reportWaehlen(2);
        QCOMPARE(l.druck->report().name, QStringLiteral("Inhaltsverzeichnis"));
        QCOMPARE(l.optionen(), std::make_tuple(2, false, true));
    }

    // "Abbrechen" during a run only raises the abort request; after the
    // sheet the user decides.
    void abbrechenImLauf_data() {
        // ja answers the confirmation; seiten is how many sheets reach the PDF: 1 when the run
        // stops after the first sheet, all 3 when it goes on.
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("seiten");
        QTest::newRow("Ja") << true << 1;
        QTest::newRow("Nein") << false << 3;
    }
    void abbrechenImLauf() {
        QFETCH(bool, ja);
        QFETCH(int, seiten);
        Drucklauf l(FlacheKarten(20));
        Beobachteruhr uhr;
        Uhreinsatz einsatz(&uhr);
        QVERIFY(l.DruckStarten());
        Druckpanel* d = l.druck;
        const QPoint druckenPos = d->cmdDrucken[Druckpanel::Drucken]->pos();
        const QPoint abbrechenPos = d->cmdDrucken[Druckpanel::Abbrechen]->pos();
        bool imLauf = false;
        // At the first sheet the list is disabled, Drucken is hidden and Abbrechen has moved to
        // its place; the click only raises the request, since the window stays up.
        uhr.vorDemBlatt = [&] {
            if (imLauf) return;
            imLauf = true;
            QVERIFY(!l.lst()->isEnabled());
            QVERIFY(!d->cmdDrucken[Druckpanel::Drucken]->isVisibleTo(d));
            QCOMPARE(d->cmdDrucken[Druckpanel::Abbrechen]->pos(), druckenPos);
            d->cmdDrucken[Druckpanel::Abbrechen]->click();
            QVERIFY(l.meldungen->isVisible());
        };
        l.anzeigen();
        l.reportWaehlen(1);
        // This queues the answer to the confirmation that the abort request raises after the
        // sheet.
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        l.drucken(Druckauswahl::Alle);
        uhr.vorDemBlatt = nullptr;
        QVERIFY(imLauf);
        // The confirmation comes before the PDF note, which appears in both cases.
        QCOMPARE(l.t.dialoge.texte(), QStringList({"Wollen Sie den Vorgang wirklich abbrechen?",
                                                   l.pdfMeldung(QStringLiteral("Vorderseite"))}));
        QCOMPARE(PdfSeiten(l.pfad(QStringLiteral("Vorderseite.pdf"))), seiten);
        QCOMPARE(d->cmdDrucken[Druckpanel::Abbrechen]->pos(), abbrechenPos);
        // The abort request is cleared when the run ends, whether the user confirmed it or not.
        QVERIFY(!l.p->abbruch.gesetzt);
    }

    // An entry whose card is gone ends the run there, without a message.
    void fehlendeKarteEndetLauf() {
        Drucklauf l(FlacheKarten(6));
        QVERIFY(l.DruckStarten());
        // Deletes the card with running number 4 straight from the card table, while its entry
        // stays in the tree.
        auto t = l.p->kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->Seek(4);
        t->Delete();
        t.reset();
        l.anzeigen();
        l.reportWaehlen(1);
        l.drucken(Druckauswahl::Alle);
        QCOMPARE(l.t.dialoge.texte(), QStringList{l.pdfMeldung(QStringLiteral("Vorderseite"))});
        const QString text = PdfText(l.pfad(QStringLiteral("Vorderseite.pdf")));
        // Cards 1 to 3 print; the run stops at entry 4, so 5 and 6 are missing even though their
        // cards exist.
        for (int n = 1; n <= 6; ++n)
            QVERIFY2(text.contains(Kartennummer(n)) == (n < 4), qPrintable(text));
        QVERIFY(l.lst()->isEnabled());
    }

    // A device that fails in the middle of the run is reported through the
    // error handler; the older PDF stays, nothing half-written is left, and
    // the user is not sent to a file that was not written.
    void druckerFehlerImLauf() {
        // 200 cards are expected to give a PDF larger than the 12000-byte limit set below, so
        // writing fails partway.
        Drucklauf l(FlacheKarten(200));
        const QString pdf = l.pfad(QStringLiteral("Vorderseite.pdf"));
        DateiSchreiben(pdf, "alt");
        QVERIFY(l.DruckStarten());
        l.anzeigen();
        l.reportWaehlen(1);
        // This queues Ignorieren as the answer to the error handler's dialog.
        l.t.dialoge.Antwort(Knopf::Ignorieren);

        // Caps every file this process writes at 12000 bytes. SIGXFSZ is ignored, so going past
        // the cap makes the write fail instead of killing the process.
        rlimit vorher{};
        getrlimit(RLIMIT_FSIZE, &vorher);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher;
        grenze.rlim_cur = 12000;
        setrlimit(RLIMIT_FSIZE, &grenze);
        l.drucken(Druckauswahl::Alle);
        // The limit and the signal handler are restored right after the run, so the file reads
        // that follow are not affected.
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signal);

        const QStringList texte = l.t.dialoge.texte();
        // There is exactly one dialog: the error, and no note pointing at a PDF.
        QCOMPARE(texte.size(), 1);
        // The failure shows at the first sheet that can no longer be written,
        // in whichever step of the print module meets it.
        const QRegularExpression meldung(
            QStringLiteral("^Error in Module: 3_11[35]\r\nError-Code: PDF kann nicht "
                           "geschrieben werden: .*Vorderseite.pdf \\(482\\)$"));
        QVERIFY2(meldung.match(texte[0]).hasMatch(), qPrintable(texte[0]));
        QFile alt(pdf);
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        // Hidden files are listed too, so a leftover temporary file beside the PDF would fail this
        // check.
        QCOMPARE(QDir(l.dir.path())
                     .entryList({QStringLiteral("Vorderseite*")}, QDir::Files | QDir::Hidden),
                 QStringList{"Vorderseite.pdf"});
        QVERIFY(l.lst()->isEnabled());
        QVERIFY(!l.p->befehl.beschaeftigt);
    }
};

// QTEST_MAIN creates the application object the widgets need and then runs each slot in turn.
QTEST_MAIN(TestDruckpanel)
#include "tst_druckpanel.moc"
