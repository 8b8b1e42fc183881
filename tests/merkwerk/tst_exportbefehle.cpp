// The export commands and the reorganisation through the main window: the
// selection panel, the file chooser it leads to, and what reaches the
// functions that do the work.

#include "gemeinsam/dateiauswahl.h"
#include "merkwerk/auswahlpanel.h"
#include "merkwerk/befehle_export.h"
#include "testsupport/programmlauf.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

// What a work function was called with: its name, the path, and the range
// the tree list held at that moment.
struct Aufruf {
    QString was;
    QString pfad;
    // Read from bereichErster and bereichLetzter of the tree list during the call, so they show
    // the range the command applied, not the one left afterwards.
    int erster = 0;
    int letzter = 0;
    bool operator==(const Aufruf&) const = default;
};

// Gives one line per call, e.g. {"rtf", "…/export.rtf", 8, 11} → "rtf …/export.rtf 8-11", the form
// the expected rows are written in.
QString AufrufText(const Aufruf& a) {
    return QStringLiteral("%1 %2 %3-%4").arg(a.was, a.pfad).arg(a.erster).arg(a.letzter);
}

// A program run whose export and reorganisation work functions are swapped for recorders after
// start, so the tests see what would be done without files being written; rtfBereich calls Starten
// alone and keeps the real RTF export.
struct Exportlauf : Programmlauf {
    using Programmlauf::Programmlauf;
    Exportbefehle* befehle = nullptr;
    // One AufrufText line per export call, or "reorganisieren", in call order.
    QStringList aufrufe;
    // Runs inside the reorganisation in place of its work.
    std::function<void()> beimReorganisieren;

    // Fails if the program does not start or has no Exportbefehle object named "exportbefehle";
    // the actions are replaced only once it is found, before any command runs.
    bool ExportStarten() {
        if (!Starten()) return false;
        befehle = haupt->findChild<Exportbefehle*>(QStringLiteral("exportbefehle"));
        if (!befehle) return false;
        // Makes a recorder for one command name; was points to a string literal, so the pointer
        // kept in the closure stays valid.
        auto merken = [this](const char* was) {
            return [this, was](Programm&, Baumkontext& k, const QString& pfad) {
                aufrufe << AufrufText({QString::fromLatin1(was), pfad, k.liste.bereichErster,
                                       k.liste.bereichLetzter});
            };
        };
        befehle->aktionen.rtf = merken("rtf");
        befehle->aktionen.kartei = merken("kartei");
        // Records first and then runs the hook, so a test can change the card file the way a real
        // reorganisation would while the call stays visible.
        befehle->aktionen.reorganisieren = [this](Programm&, Baumkontext&) {
            aufrufe << QStringLiteral("reorganisieren");
            if (beimReorganisieren) beimReorganisieren();
        };
        return true;
    }

    Auswahlpanel* bereichspanel() { return panel<Auswahlpanel>("pic6"); }
    Dateiauswahl* datei() { return panel<Dateiauswahl>("pic5"); }

    // Opens every branch and selects "Abschnitt B1" (entry 8): its own
    // branch is 8 to 11, that of its chapter 7 to 12.
    void abschnittB1() {
        taste(Qt::Key_F2, Qt::ShiftModifier);
        waehlen(QStringLiteral("Abschnitt B1"));
    }

    // A key to whatever has the keyboard, as the user presses it: an open
    // menu, else the focused control.
    void tippen(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // An open menu comes first, so keys like E and R choose menu items instead of reaching the
        // control under the menu.
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key(key), mod);
    }
    // The folder of this run plus export.rtf, the name the RTF chooser suggests.
    QString rtfPfad() const { return QDir(dir.path()).filePath(QStringLiteral("export.rtf")); }
};

// Finds the help window among the top-level widgets by object name; null if none is open or it is
// not a QTextBrowser.
QTextBrowser* Hilfefenster() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"hilfe") return qobject_cast<QTextBrowser*>(w);
    }
    return nullptr;
}

} // namespace

class TestExportbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each export command shows the panel with its caption and "Aktueller
    // Ast"; OK applies the chosen range and opens the chooser in the mode of
    // the target; the chooser's OK hands the path and the range over. The
    // range choice that test mode and search use stays as it was.
    void panelUndDateiauswahl_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dateititel");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("vorschlag");
        QTest::addColumn<QString>("aufruf"); // %1: the program's folder
        // option indexes optAuswahl (0 Alle, 1 Gesamter Ast, 2 Aktueller Ast); an empty name keeps
        // the suggestion; with B1 selected, Aktueller Ast gives its own branch 8-11.
        QTest::newRow("RTF, Aktueller Ast")
            << "mnuExportRTF"
            << "&RTF-Datei (Textverarbeitung)..."
            << "Auswahl für RTF-Export" << 2 << QString() << "Export als RTF-Datei"
            << "RTF-Dateien (*.rtf)"
            << "export.rtf"
            << "rtf %1/export.rtf 8-11";
        // "kap_b" typed without an extension comes back as kap_b.rtf, and Gesamter Ast widens the
        // range to the chapter, 7-12; in the card file row "ziel" becomes ziel.mdb and Alle spans
        // all 15 entries.
        QTest::newRow("RTF, Gesamter Ast") << "mnuExportRTF"
                                           << "&RTF-Datei (Textverarbeitung)..."
                                           << "Auswahl für RTF-Export" << 1 << "kap_b"
                                           << "Export als RTF-Datei"
                                           << "RTF-Dateien (*.rtf)"
                                           << "export.rtf"
                                           << "rtf %1/kap_b.rtf 7-12";
        // The card file chooser keeps the name the box had.
        QTest::newRow("Kartei, Alle") << "mnuExportMerkwerk"
                                      << "Andere &Merkwerk..."
                                      << "Auswahl für Datenbank-Export" << 0 << "ziel"
                                      << "Export in bestehende Merkwerk-Datenbank"
                                      << "Datenbank-Dateien (*.mdb)"
                                      << "alt.txt"
                                      << "kartei %1/ziel.mdb 1-15";
    }
    void panelUndDateiauswahl() {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        QFETCH(int, option);
        QFETCH(QString, name);
        QFETCH(QString, dateititel);
        QFETCH(QString, filter);
        QFETCH(QString, vorschlag);
        QFETCH(QString, aufruf);
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        QAction* a = l.haupt->befehl(befehl);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        auto* export_ = l.kind<QMenu>("mnuExport");
        QCOMPARE(export_->title(), QStringLiteral("&Export"));
        QVERIFY(export_->actions().contains(a));
        QVERIFY(l.kind<QMenu>("mnuMerkwerk")->actions().contains(export_->menuAction()));

        // B1 is selected and GesamterAst is set as test mode or search would leave it; alt.txt in
        // the name box shows which chooser replaces the name (RTF suggests export.rtf) and which
        // keeps it.
        l.abschnittB1();
        l.kontext().liste.bereich = Bereich::GesamterAst;
        l.datei()->txtDatei->setText(QStringLiteral("alt.txt"));
        a->trigger();
        Auswahlpanel* p = l.bereichspanel();
        QVERIFY(l.meldungen->isVisible());
        QVERIFY(p->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), titel);
        QCOMPARE(p->fraAuswahl->title(), QStringLiteral("Auswahl der Karten"));
        QStringList texte;
        for (QRadioButton* o : p->optAuswahl)
            texte << o->text() + (o->isChecked() ? "*" : "");
        for (QPushButton* c : p->cmdAuswahl)
            texte << c->text();
        // The panel preselects Aktueller Ast whatever range choice was set before; the texts
        // follow the order of optAuswahl and then cmdAuswahl.
        QCOMPARE(texte, QStringList({"Alle", "Gesamter Ast", "Aktueller Ast*", "Abbrechen", "OK"}));
        QCOMPARE(l.meldungen->focusWidget(), p->optAuswahl[2]);
        // The command is not marked busy while the panel waits for the user.
        QVERIFY(!l.p->befehl.beschaeftigt);

        // OK takes the marked option and replaces the panel with the chooser in the same message
        // window, whose title changes with it.
        p->optAuswahl[option]->click();
        p->cmdAuswahl[Auswahlpanel::OK]->click();
        QVERIFY(!p->isVisible());
        Dateiauswahl* d = l.datei();
        QVERIFY(d->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), dateititel);
        QCOMPARE(d->cboFilter->count(), 2);
        QCOMPARE(d->cboFilter->itemText(0), filter);
        QCOMPARE(d->cboFilter->itemText(1), QStringLiteral("Alle Dateien (*.*)"));
        QCOMPARE(d->cboFilter->currentIndex(), 0);
        QCOMPARE(d->txtDatei->text(), vorschlag);
        QCOMPARE(d->ordner(), QDir(l.dir.path()).absolutePath());
        // cmdDatei[0] is the chooser's cancel button and cmdDatei[1] its OK, as abbrechen and the
        // click below use them.
        QCOMPARE(l.meldungen->focusWidget(), d->cmdDatei[0]);
        // The range shows in the list, the card stays the current one.
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt B1"));
        QVERIFY(l.aufrufe.isEmpty());

        // An empty name in the row leaves the suggested one in the box.
        if (!name.isEmpty()) d->txtDatei->setText(name);
        d->cmdDatei[1]->click();
        QVERIFY(!l.meldungen->isVisible());
        // %1 becomes the absolute folder of this run, the folder the chooser opened in.
        QCOMPARE(l.aufrufe, QStringList{aufruf.arg(QDir(l.dir.path()).absolutePath())});
        // The recorder does nothing to the range choice, so the GesamterAst set before is still
        // there after the call.
        QCOMPARE(l.kontext().liste.bereich, Bereich::GesamterAst);
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // The real RTF export behind the panel writes exactly the cards of the
    // chosen range, whatever range choice test mode or search left behind;
    // afterwards the choice is "Alle Karten" again.
    void rtfBereich_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("begriffe");
        // Terms of all 15 entries in tree order; mid(6, 6) is entries 7-12, Kapitel B's branch,
        // and mid(7, 4) entries 8-11, Abschnitt B1's branch.
        const QStringList alle = {"Kapitel A",    "Abschnitt A1", "Karte A1a", "Karte A1b",
                                  "Abschnitt A2", "Karte A2a",    "Kapitel B", "Abschnitt B1",
                                  "Karte B1a",    "Karte B1b",    "Karte B1c", "Abschnitt B2",
                                  "Kapitel C",    "Kapitel D",    "Kapitel E"};
        // vorher is the range choice left behind before the command, option the one chosen on the
        // panel.
        QTest::newRow("Alle") << int(Bereich::AktuellerAst) << 0 << alle;
        QTest::newRow("Gesamter Ast") << int(Bereich::AlleKarten) << 1 << alle.mid(6, 6);
        QTest::newRow("Aktueller Ast") << int(Bereich::AlleKarten) << 2 << alle.mid(7, 4);
        QTest::newRow("Aktueller Ast, vorher Gesamter Ast")
            << int(Bereich::GesamterAst) << 2 << alle.mid(7, 4);
    }
    void rtfBereich() {
        QFETCH(int, vorher);
        QFETCH(int, option);
        QFETCH(QStringList, begriffe);
        Exportlauf l;
        // Starten instead of ExportStarten: the real RTF export runs and writes the file.
        QVERIFY(l.Starten());
        l.abschnittB1();
        l.kontext().liste.bereich = Bereich(vorher);
        l.haupt->befehl(QStringLiteral("mnuExportRTF"))->trigger();
        l.bereichspanel()->optAuswahl[option]->click();
        l.bereichspanel()->cmdAuswahl[Auswahlpanel::OK]->click();
        QVERIFY(l.datei()->isVisible());
        QCOMPARE(l.datei()->txtDatei->text(), QStringLiteral("export.rtf"));
        l.datei()->cmdDatei[1]->click();
        QVERIFY(!l.meldungen->isVisible());

        QFile datei(l.rtfPfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QString dokument = QString::fromLatin1(datei.readAll());
        // Each card's term is the text of its heading paragraph.
        static const QRegularExpression ueberschrift(
            QStringLiteral(R"(\\keepn \\f\d+ \\fs\d+\\b ([^\r\n]*)\r\n\\par \\pard\\plain)"));
        QStringList ist;
        for (const auto& t : ueberschrift.globalMatch(dokument))
            ist << t.captured(1);
        QCOMPARE(ist, begriffe);
        // The document ends with its closing brace and CRLF, so the export ran to the end.
        QVERIFY(dokument.endsWith(QStringLiteral("}\r\n")));
        QCOMPARE(l.begriff(), QStringLiteral("Abschnitt B1"));
        // The switch to AlleKarten comes with the real export; in panelUndDateiauswahl, where the
        // recorder replaces it, the earlier GesamterAst stays.
        QCOMPARE(l.kontext().liste.bereich, Bereich::AlleKarten);
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // However the user gives up, nothing is exported, the message window
    // goes, and the range choice is the one from before.
    void abbrechen_data() {
        QTest::addColumn<bool>("imChooser");
        QTest::addColumn<bool>("taste");
        // imChooser gives up in the file chooser after OK on the panel rather than on the panel
        // itself; taste gives up by Escape rather than by the Abbrechen button.
        QTest::newRow("Auswahl: Abbrechen") << false << false;
        QTest::newRow("Auswahl: Esc") << false << true;
        QTest::newRow("Dateiauswahl: Abbrechen") << true << false;
        QTest::newRow("Dateiauswahl: Esc") << true << true;
    }
    void abbrechen() {
        QFETCH(bool, imChooser);
        QFETCH(bool, taste);
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        l.abschnittB1();
        l.kontext().liste.bereich = Bereich::GesamterAst;
        l.haupt->befehl(QStringLiteral("mnuExportRTF"))->trigger();
        // The message window must be active for Escape sent through tippen to reach it; after the
        // switch to the chooser it is activated again.
        Aktivieren(l.meldungen.get());
        if (imChooser) {
            l.bereichspanel()->optAuswahl[0]->click();
            l.bereichspanel()->cmdAuswahl[Auswahlpanel::OK]->click();
            QVERIFY(l.datei()->isVisible());
            Aktivieren(l.meldungen.get());
        }
        if (taste)
            l.tippen(Qt::Key_Escape);
        else if (imChooser)
            l.datei()->cmdDatei[0]->click();
        else
            l.bereichspanel()->cmdAuswahl[Auswahlpanel::Abbrechen]->click();
        QVERIFY(!l.meldungen->isVisible());
        // Activation changes through the event loop, hence QTRY: the main window must become
        // active again once the message window is hidden.
        QTRY_COMPARE(QApplication::activeWindow(), l.haupt.get());
        QVERIFY(l.aufrufe.isEmpty());
        // Even after OK with Alle on the panel, giving up in the chooser leaves GesamterAst in
        // place.
        QCOMPARE(l.kontext().liste.bereich, Bereich::GesamterAst);
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    // An existing document is overwritten only after "Ja".
    void ueberschreiben_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void ueberschreiben() {
        QFETCH(bool, ja);
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        // An existing file with the content "alt" at the path the chooser will suggest.
        QFile alt(l.rtfPfad());
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();

        l.waehlen(QStringLiteral("Kapitel B"));
        l.haupt->befehl(QStringLiteral("mnuExportRTF"))->trigger();
        // OK with the preselected Aktueller Ast on Kapitel B, entry 7, gives its branch 7-12.
        l.bereichspanel()->cmdAuswahl[Auswahlpanel::OK]->click();
        // The answer for the overwrite question, queued before the chooser's OK asks it.
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        l.datei()->cmdDatei[1]->click();
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{"Datei: '" + l.rtfPfad() +
                             "' existiert bereits! Soll die Datei überschrieben werden?"});
        QCOMPARE(l.aufrufe, ja ? QStringList{"rtf " + l.rtfPfad() + " 7-12"} : QStringList());
        QVERIFY(alt.open(QIODevice::ReadOnly));
        // The recorder writes nothing, so the file keeps "alt" even after Ja; only the question
        // and the call are checked.
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    // "&Reorganisation..." asks first, "Nein" being the default, and runs
    // only on "Ja"; afterwards the card shown is read again even when its
    // number did not change.
    void reorganisation_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void reorganisation() {
        QFETCH(bool, ja);
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        QAction* a = l.haupt->befehl(QStringLiteral("mnuReorganisation"));
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("&Reorganisation..."));
        auto* kartei = l.kind<QMenu>("mnuDatenbank");
        // The command is the last entry of the card file menu, which hangs in the main Merkwerk
        // menu.
        QCOMPARE(kartei->actions().last(), a);
        QVERIFY(l.kind<QMenu>("mnuMerkwerk")->actions().contains(kartei->menuAction()));

        l.waehlen(QStringLiteral("Kapitel C"));
        const QString baum = l.baum();
        // Changes the term of Kapitel C, entry 13, inside the reorganisation, so the card keeps
        // its number but not its content.
        l.beimReorganisieren = [&l] {
            KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), 13, [](Tabelle& t) {
                t.SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Ersatz"));
            });
        };
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        a->trigger();
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{"Soll die Reorganisation unwiderruflich gestartet werden?"});
        const auto& frage = l.t.dialoge.eintraege().front();
        QCOMPARE(frage.knoepfe, Knoepfe::JaNein);
        QCOMPARE(frage.standardKnopf, 1);
        QCOMPARE(l.aufrufe, ja ? QStringList{"reorganisieren"} : QStringList());
        // Ersatz appears only if the shown card was read again after the reorganisation, though
        // its number 13 is the same.
        QCOMPARE(l.begriff(), ja ? QStringLiteral("Ersatz") : QStringLiteral("Kapitel C"));
        // The tree shown is the same text before and after, whether the answer was Ja or Nein.
        QCOMPARE(l.baum(), baum);
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    // With an empty tree the exports are refused without a word, while the
    // reorganisation, which gives cards their entries, still asks.
    void leererBaum() {
        // Started with false, the run has no cards, as the count text shows.
        Exportlauf l(false);
        QVERIFY(l.ExportStarten());
        QCOMPARE(l.anzahl(), QStringLiteral("Keine Karten vorhanden!"));
        for (const char* befehl : {"mnuExportRTF", "mnuExportMerkwerk"}) {
            l.haupt->befehl(QString::fromLatin1(befehl))->trigger();
            // Refused without a message window and, as the final check of the dialog texts shows,
            // without any other message.
            QVERIFY(!l.meldungen->isVisible());
        }
        // Ja for the question, which still comes with an empty tree.
        l.t.dialoge.Antwort(Knopf::Ja);
        l.haupt->befehl(QStringLiteral("mnuReorganisation"))->trigger();
        QCOMPARE(l.aufrufe, QStringList{"reorganisieren"});
        QCOMPARE(l.t.dialoge.texte(),
                 QStringList{"Soll die Reorganisation unwiderruflich gestartet werden?"});
    }

    // The whole way by keyboard: the menu by its letters, the options by
    // the arrow keys, Enter for OK, Enter in the name box for the chooser.
    void tastatur() {
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        l.abschnittB1();
        Aktivieren(l.haupt.get());
        // Alt+M opens the Merkwerk menu, E its Export submenu and R the RTF command, the letters
        // marked with & in their texts.
        l.tippen(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        l.tippen(Qt::Key_E);
        QTRY_COMPARE(QApplication::activePopupWidget(), l.kind<QMenu>("mnuExport"));
        l.tippen(Qt::Key_R);
        QTRY_VERIFY(l.bereichspanel()->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Auswahl für RTF-Export"));
        QTRY_COMPARE(QApplication::focusWidget(), l.bereichspanel()->optAuswahl[2]);

        // Each arrow key moves the focus and checks the option it lands on: 2 → 1 → 0, then Right
        // back to 1, Gesamter Ast.
        l.tippen(Qt::Key_Left);
        l.tippen(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), l.bereichspanel()->optAuswahl[0]);
        QVERIFY(l.bereichspanel()->optAuswahl[0]->isChecked());
        l.tippen(Qt::Key_Right);
        QVERIFY(l.bereichspanel()->optAuswahl[1]->isChecked());
        // Return on the panel acts as OK and brings up the chooser with focus on its cancel
        // button.
        l.tippen(Qt::Key_Return);
        QVERIFY(l.datei()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), l.datei()->cmdDatei[0]);

        // A click moves focus to the name box, where Return confirms; Gesamter Ast of B1 gives the
        // chapter's range 7-12.
        QTest::mouseClick(l.datei()->txtDatei, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), l.datei()->txtDatei);
        l.tippen(Qt::Key_Return);
        QCOMPARE(l.aufrufe, QStringList{"rtf " + l.rtfPfad() + " 7-12"});
        QVERIFY(!l.meldungen->isVisible());
    }

    // F1 on the panel and in the chooser shows the help page of the export.
    void hilfe_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<bool>("imChooser");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("ueberschrift");
        QTest::newRow("RTF, Auswahl") << "mnuExportRTF" << false << "qrc:/hilfe/export.html#rtf"
                                      << "RTF-Datei (Textverarbeitung)";
        QTest::newRow("Kartei, Dateiauswahl")
            << "mnuExportMerkwerk" << true << "qrc:/hilfe/export.html#kartei"
            << "Andere Merkwerk (Export in eine andere Kartei)";
    }
    void hilfe() {
        QFETCH(QString, befehl);
        QFETCH(bool, imChooser);
        QFETCH(QString, seite);
        QFETCH(QString, ueberschrift);
        Exportlauf l;
        QVERIFY(l.ExportStarten());
        l.waehlen(QStringLiteral("Kapitel B"));
        l.haupt->befehl(befehl)->trigger();
        // For the chooser row the panel is passed first with its preselected option.
        if (imChooser) l.bereichspanel()->cmdAuswahl[Auswahlpanel::OK]->click();
        // F1 must reach the message window, so it is made active first.
        Aktivieren(l.meldungen.get());
        l.tippen(Qt::Key_F1);
        QTextBrowser* h = Hilfefenster();
        QVERIFY(h && h->isVisible());
        // The page of the help file with the anchor of the export in question.
        QCOMPARE(h->source().toString(), seite);
        QVERIFY(h->toPlainText().contains(ueberschrift));
        QVERIFY(l.aufrufe.isEmpty());
        // Deleting the top-level help window keeps Hilfefenster from finding it in later tests.
        delete h;
    }
};

QTEST_MAIN(TestExportbefehle)
#include "tst_exportbefehle.moc"
