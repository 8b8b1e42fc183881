// The menus of the designer window and the commands behind them.

#include "ansicht.h"
#include "auswahl.h"
#include "drucken/vorschaufenster.h"
#include "frmmessages.h"
#include "frmreport.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "leinwand.h"
#include "mehrfachauswahl.h"
#include "objektbefehle.h"
#include "objektwerte.h"
#include "plattform/dialoge.h"
#include "plattform/systemdrucker.h"
#include "plattform/uhr.h"
#include "raster.h"
#include "testdruck.h"
#include "verlauf.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

// Waits between n and n + 1 seconds of the clock service while window
// events are handled.
void SekundenWarten(int n) {
    Uhr& uhr = *dienste().uhr;
    // Counts changes of the whole-second reading, and the loop ends after n + 1 of them. Example
    // with n = 1: starting at 10.3 s, the changes at 11 s and 12 s end the wait 1.7 s later.
    for (qint64 sekunde = uhr.Sekunden(), wechsel = 0; wechsel <= n;) {
        // Window events are handled on every pass, so the windows keep drawing and reacting while
        // the loop spins.
        uhr.EreignisseVerarbeiten();
        if (const qint64 jetzt = uhr.Sekunden(); jetzt != sekunde) {
            sekunde = jetzt;
            ++wechsel;
        }
    }
}

} // namespace

QAction* frmReport::Befehl(QMenu* menu, const char* name, const QString& text,
                           const QKeySequence& taste, std::function<void()> aktion) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    // An empty key sequence leaves the action without a shortcut.
    if (!taste.isEmpty()) a->setShortcut(taste);
    // A command runs once its menu has closed: a panel it shows must not see
    // the activation go back to this window when the menu goes.
    connect(
        a, &QAction::triggered, this,
        [this, aktion = std::move(aktion)] {
            aktion();
            // Festhalten follows every command, so the history sees whatever the command changed.
            Festhalten();
        },
        Qt::QueuedConnection);
    return a;
}

QAction* frmReport::aktion(const QString& name) const {
    // Searches all descendants by object name. It returns null when no action has that name.
    return findChild<QAction*>(name);
}

void frmReport::MenuesBauen() {
    QMenu* report = menuBar()->addMenu(QStringLiteral("&Report"));
    // The file commands hand the designer and the window's callbacks to the core flows, which
    // decide about dialogs and saving.
    Befehl(report, "mnuDateiNeu", QStringLiteral("&Neu"), {}, [this] { ReportNeu(m_d, m_ui); });
    Befehl(report, "mnuDatei0", QStringLiteral("&Öffnen..."), {},
           [this] { ReportOeffnen(m_d, m_ui); });
    Befehl(report, "mnuDatei1", QStringLiteral("&Speichern"), {},
           [this] { ReportSpeichern(m_d, m_ui); });
    Befehl(report, "mnuDatei2", QStringLiteral("Speichern &unter..."), {},
           [this] { m_datei->DateiauswahlZeigen(QStringLiteral("save")); });
    report->addSeparator();
    Befehl(report, "mnuDatei4", QStringLiteral("&Testdruck..."), {}, [this] { Testdruck(); });
    Befehl(report, "mnuVorschau", QStringLiteral("Testdruck-&Vorschau..."), {},
           [this] { TestdruckVorschau(); });
    report->addSeparator();
    Befehl(report, "mnuDatei6", QStringLiteral("Programm &beenden"), {},
           [this] { ProgrammBeenden(m_d, m_ui); });

    QMenu* seite = menuBar()->addMenu(QStringLiteral("&Seite"));
    Befehl(seite, "mnuSeiten0", QStringLiteral("&Einrichten..."), Qt::Key_F5,
           [this] { SeitenPanelZeigen(); });
    QMenu* masse = seite->addMenu(QStringLiteral("&Massangaben"));
    masse->setObjectName(QStringLiteral("mnuMassangaben"));
    QMenu* ansicht = seite->addMenu(QStringLiteral("&Ansicht"));
    ansicht->setObjectName(QStringLiteral("mnuAnsichten"));
    for (QMenu* m : {masse, ansicht})
        connect(m, &QMenu::aboutToShow, this, [this] { Ablegen(); });
    for (int i = 0; i < kEinheiten; ++i) {
        m_mass[size_t(i)] =
            Befehl(masse, "", EinheitMenuText(Einheit(i)), {}, [this, i] { EinheitSetzen(i); });
        m_mass[size_t(i)]->setObjectName(QStringLiteral("mnuMass%1").arg(i));
        m_mass[size_t(i)]->setCheckable(true);
    }
    const char* const zoomText[5] = {"  &25%", "  &50%", "&100%", "&150%", "&200%"};
    const char* const zoomListe[5] = {" 25%", " 50%", "100%", "150%", "200%"};
    // The 150% step has no key.
    const QKeySequence zoomTaste[5] = {Qt::Key_F6,
                                       Qt::CTRL | Qt::Key_F6,
                                       Qt::SHIFT | Qt::Key_F6,
                                       {},
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_F6};
    for (int i = 0; i < 5; ++i) {
        m_ansicht[size_t(i)] = Befehl(ansicht, "", QString::fromLatin1(zoomText[i]), zoomTaste[i],
                                      [this, i] { ZoomSetzen(i); });
        m_ansicht[size_t(i)]->setObjectName(QStringLiteral("mnuAnsicht%1").arg(i));
        m_ansicht[size_t(i)]->setCheckable(true);
        // List entry i matches zoom step i, so the list's index is the zoom index that Anzeigen
        // sets.
        cboAnsicht->addItem(QString::fromLatin1(zoomListe[i]));
    }
    // activated fires only on a user's choice, not when Anzeigen sets the index, so displaying
    // never triggers a zoom.
    connect(cboAnsicht, &QComboBox::activated, this, [this](int i) { ZoomSetzen(i); });
    ansicht->addSeparator();
    Befehl(ansicht, "mnuFensterAnpassen", QStringLiteral("An Fenster anpassen"),
           Qt::CTRL | Qt::Key_0, [this] { FensterAnpassen(); });

    seite->addSeparator();
    // The action is checkable and the command runs queued, so the action already holds its new
    // state. gitter.an follows it, and the setting is saved to the start folder.
    m_raster = Befehl(seite, "mnuRaster", QStringLiteral("&Raster"), Qt::Key_F9, [this] {
        m_d.gitter.an = m_raster->isChecked();
        RasterSichern(m_d, m_d.startordner);
        pic->update();
    });
    m_raster->setCheckable(true);
    m_raster->setChecked(m_d.gitter.an);
    Befehl(seite, "mnuRasterabstand", QStringLiteral("Raster&abstand..."), {},
           [this] { RasterabstandFragen(); });

    // Left empty here. AuswahlmenueAufbauen adds one entry per object.
    m_auswahl = menuBar()->addMenu(QStringLiteral("&Auswahl"));
    m_auswahl->setObjectName(QStringLiteral("mnuAuswahl"));

    m_bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    m_bearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    QMenu* b = m_bearbeiten;
    // The menu's index 0 makes the copy, index 1 the fresh object.
    Befehl(b, "mnuObjNeu", QStringLiteral("&Neues Objekt"), Qt::CTRL | Qt::Key_N,
           [this] { Bearbeiten([this] { ObjektAnlegen(m_d, Anlegen::Kopie); }); });
    Befehl(b, "mnuObjKopie", QStringLiteral("&Kopieren Objekt"), Qt::CTRL | Qt::Key_C,
           [this] { Bearbeiten([this] { ObjektAnlegen(m_d, Anlegen::Neu); }); });
    Befehl(b, "mnuObjLoeschen", QStringLiteral("&Löschen Objekt"), Qt::CTRL | Qt::Key_L,
           [this] { Bearbeiten([this] { ObjektEntfernen(m_d); }); });
    b->addSeparator();
    QMenu* pos = b->addMenu(QStringLiteral("&Druckreihenfolge"));
    pos->setObjectName(QStringLiteral("mnuDruckreihenfolge"));
    const char* const posText[4] = {"&Erste Position (zuerst drucken)", "Position nach &vorne",
                                    "Position nach &hinten", "&Letzte Position (zuletzt drucken)"};
    for (int i = 0; i < 4; ++i) {
        Befehl(pos, "", QString::fromUtf8(posText[i]), {}, [this, i] {
            // The entry's index 0..3 is passed on as the Reihenfolge value.
            Bearbeiten([this, i] { ObjektVerschieben(m_d, Reihenfolge(i)); });
        })->setObjectName(QStringLiteral("mnuObjPos%1").arg(i));
    }
    Befehl(b, "mnuObjEinstellungen", QStringLiteral("&Einstellungen..."), Qt::Key_F7,
           [this] { Bearbeiten([this] { ObjektPanelZeigen(); }); });
    Befehl(b, "mnuObjSchrift", QStringLiteral("&Schrift..."), Qt::Key_F8,
           [this] { Bearbeiten([this] { SchriftBefehl(); }); });
    QMenu* art = b->addMenu(QStringLiteral("&Objektart"));
    art->setObjectName(QStringLiteral("mnuObjektart"));
    const char* const artText[5] = {"&Feld", "&Text", "&Kombi", "&Grafik", "&Rahmen/Linie"};
    const Qt::Key artTaste[5] = {Qt::Key_F, Qt::Key_T, Qt::Key_K, Qt::Key_G, Qt::Key_R};
    for (int i = 0; i < 5; ++i) {
        m_objArt[size_t(i)] =
            Befehl(art, "", QString::fromLatin1(artText[i]), Qt::CTRL | artTaste[i],
                   [this, i] { Bearbeiten([this, i] { ObjektartSetzen(m_d, i); }); });
        m_objArt[size_t(i)]->setObjectName(QStringLiteral("mnuObjArt%1").arg(i));
        m_objArt[size_t(i)]->setCheckable(true);
    }
    // Merely opening the order or kind submenu marks the report as changed, even when no entry is
    // chosen.
    for (QMenu* m : {pos, art})
        connect(m, &QMenu::aboutToShow, this, [this] { m_d.gespeichert = false; });
    // Aligning works on all chosen objects.
    QMenu* ausrichten = b->addMenu(QStringLiteral("&Ausrichten"));
    ausrichten->setObjectName(QStringLiteral("mnuAusrichten"));
    const char* const ausrichtenText[10] = {"&Links",
                                            "&Rechts",
                                            "&Oben",
                                            "&Unten",
                                            "&Horizontal zentrieren",
                                            "&Vertikal zentrieren",
                                            "Gleiche &Breite",
                                            "Gleiche H&öhe",
                                            "Horizontal ver&teilen",
                                            "Vertikal vert&eilen"};
    for (int i = 0; i < 10; ++i) {
        // Separators go before centring, equal size and distributing, which gives four groups of
        // entries.
        if (i == 4 || i == 6 || i == 8) ausrichten->addSeparator();
        Befehl(ausrichten, "", QString::fromUtf8(ausrichtenText[i]), {}, [this, i] {
            Bearbeiten([this, i] { Ausrichten(m_d, Ausrichtung(i)); });
        })->setObjectName(QStringLiteral("mnuAusrichten%1").arg(i));
    }
    // Undo and redo decide the changed flag themselves: the report counts as
    // saved again when it returns to the state last saved.
    b->addSeparator();
    m_rueckgaengig = Befehl(b, "mnuRueckgaengig", QStringLiteral("Rückgängig"),
                            Qt::CTRL | Qt::Key_Z, [this] { m_verlauf->Rueckgaengig(); });
    m_wiederherstellen = Befehl(b, "mnuWiederherstellen", QStringLiteral("Wiederherstellen"),
                                Qt::CTRL | Qt::Key_Y, [this] { m_verlauf->Wiederherstellen(); });
    // Both actions start disabled. Festhalten enables them as the history allows.
    m_rueckgaengig->setEnabled(false);
    m_wiederherstellen->setEnabled(false);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    Befehl(hilfe, "mnuHilfe", QStringLiteral("&Hifle      F1"), {}, [this] { HilfeZeigen(); });
    Befehl(hilfe, "mnuInfo", QStringLiteral("&Info"), {}, [this] {
        // The button is shown before the panel opens, because PanelZeigen puts the keyboard on it
        // only when it is visible.
        m_meldungen.infoOK->show();
        m_meldungen.PanelZeigen(frmMessages::PanelInfo);
    });
    // "OK" hands the keyboard back to this window, as "Zurück" does.
    connect(m_meldungen.infoOK, &QPushButton::clicked, this, [this] { Zurueck(); });
    // F1 is registered as a shortcut of this window, since the help item names the key only in its
    // caption text.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { HilfeZeigen(); });
}

void frmReport::AuswahlmenueAufbauen() {
    // Every move of the mouse ends here: rebuild only what changed.
    if (m_d.namen == m_namenGezeigt && m_d.aktuell == m_aktuellGezeigt) return;
    m_namenGezeigt = m_d.namen;
    m_aktuellGezeigt = m_d.aktuell;
    const int n = int(m_d.namen.size());
    // Actions are added for new indices and removed from the end, while existing ones are reused
    // and relabelled. Each action keeps its index i, so entry i always chooses object i.
    while (int(m_objAuswahl.size()) < n) {
        const int i = int(m_objAuswahl.size());
        QAction* a = m_auswahl->addAction(QString());
        a->setObjectName(QStringLiteral("mnuObjAuswahl%1").arg(i));
        a->setCheckable(true);
        connect(
            a, &QAction::triggered, this, [this, i] { ObjektAuswahl(i); }, Qt::QueuedConnection);
        m_objAuswahl.push_back(a);
    }
    while (int(m_objAuswahl.size()) > n) {
        // Deleting a QAction also removes it from the menu.
        delete m_objAuswahl.back();
        m_objAuswahl.pop_back();
    }
    for (int i = 0; i < n; ++i) {
        // Ampersands in a caption are text, not access keys.
        QString text = m_d.namen[size_t(i)];
        m_objAuswahl[size_t(i)]->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Only the current object's entry is checked.
        m_objAuswahl[size_t(i)]->setChecked(i == m_d.aktuell);
    }
}

void frmReport::Ablegen() {
    if (!m_d.bewegen) return;
    ::Ablegen(m_d);
    Anzeigen();
}

void frmReport::Bearbeiten(std::function<void()> befehl) {
    m_d.gespeichert = false;
    Ablegen();
    befehl();
    Anzeigen();
}

void frmReport::ObjektAuswahl(int index) {
    // Choosing the object that is already current only refreshes the display and keeps the other
    // selected objects.
    if (index == m_d.aktuell) {
        Anzeigen();
        return;
    }
    Ablegen();
    m_d.gespeichert = false;
    // A choice from the menu ends a multiple selection: only the chosen object stays selected.
    m_d.weitere.clear();
    ObjektWaehlen(m_d, index);
    ObjekteAnzeigen(m_d);
    Anzeigen();
}

void frmReport::EinheitSetzen(int index) {
    // An index outside the units is ignored, and the unit stays as it was.
    if (index < 0 || index >= kEinheiten) return;
    m_d.einheit = Einheit(index);
    for (int i = 0; i < kEinheiten; ++i)
        m_mass[size_t(i)]->setChecked(i == index);
}

void frmReport::ZoomSetzen(int index) {
    AnsichtSetzen(m_d, index);
    Anzeigen();
}

void frmReport::RasterabstandFragen() {
    Ablegen();
    const QString name = MasseinheitName(m_d.einheit);
    const auto text = dienste().dialoge->Eingabe(
        QStringLiteral("Rasterabstand (") + name + QStringLiteral("):"), QStringLiteral("Raster"),
        ZahlText(MassRunden(m_d.gitter.abstand / Faktor(m_d.einheit), m_d.einheit)));
    // A cancelled dialog, or text that RasterabstandSetzen rejects, leaves the grid unchanged and
    // saves nothing.
    if (!text || !RasterabstandSetzen(m_d, *text)) return;
    RasterSichern(m_d, m_d.startordner);
    pic->update();
}

void frmReport::SeitenPanelZeigen() {
    Ablegen();
    // Opening the page panel counts as a change to the report.
    m_d.gespeichert = false;
    m_meldungen.PanelZeigen(frmMessages::PanelSeite);
}

void frmReport::ObjektPanelZeigen() {
    Ablegen();
    m_meldungen.PanelZeigen(frmMessages::PanelObjekt);
}

void frmReport::SchriftBefehl() {
    Ablegen();
    // The font panel opens only when SchriftErlaubt agrees for the current object; otherwise the
    // command does nothing.
    if (SchriftErlaubt(m_d)) m_meldungen.PanelZeigen(frmMessages::PanelSchrift);
}

void frmReport::Testdruck() {
    if (!dienste().dialoge->Frage(QStringLiteral("Testdruck starten?"))) return;
    // Waits about a second while handling events, then shows the wait notice before printing runs.
    SekundenWarten(1);
    QCoreApplication::processEvents();
    // PanelZeigen repaints at once, so the notice is visible during the synchronous print.
    m_meldungen.PanelZeigen(frmMessages::PanelWarten);
    Systemdrucker drucker(m_d.startordner, m_d.report.name,
                          testdruckAufPdf ? Systemdrucker::Ziel::Pdf
                                          : Systemdrucker::Ziel::Standarddrucker);
    TestseiteAusgeben(m_d, drucker);
    m_meldungen.hide();
    Anzeigen();
    // Without a printer the sheet went into a file: the user must learn where.
    if (drucker.AufPdf() && !drucker.PdfPfad().isEmpty()) {
        dienste().dialoge->Meldung(QStringLiteral("Kein Drucker eingerichtet. Der Testdruck wurde "
                                                  "als PDF-Datei gespeichert:\r\n") +
                                   drucker.PdfPfad());
    }
}

void frmReport::TestdruckVorschau() {
    const Systemdrucker::Ziel ziel =
        testdruckAufPdf ? Systemdrucker::Ziel::Pdf : Systemdrucker::Ziel::Standarddrucker;
    Systemdrucker messung(m_d.startordner, m_d.report.name, ziel);
    Testdruckquelle quelle(m_d);
    const Befehlsrahmen rahmen;
    // The preview lays out a copy: the report in memory stays as it is.
    Vorschau vorschau(m_d.report, messung, quelle, Druckprogramm::Reportgenerator);
    frmVorschau fenster(vorschau, messung.Masse(),
                        QStringLiteral("Merkwerk (Reportgenerator): Vorschau - ") + m_d.report.name,
                        Systemdrucker::ZielBeschreibung(ziel, {}), this);
    // exec shows the preview modally. The preview, the printer object and the window live until it
    // is closed.
    fenster.exec();
}
