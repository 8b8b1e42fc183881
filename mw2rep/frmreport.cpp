/*
 * Builds and drives the designer's main window. The constructor creates the toolbar, a clipping
 * area holding the canvas, and the two scroll bars. It then wires the canvas callbacks, loads the
 * grid setting, builds the menus, the panels in the message window and the file chooser modes, and
 * fills the Oberflaeche callbacks through which the core reaches the window. Anzeigen is the one
 * redraw path: it lays out the area and resets the bars only when the cells' counter has changed,
 * then refreshes the toolbar, menus and canvas and records a history step. Scroll bar values are
 * tens of canvas twips, turned into pixels through the canvas's twips per pixel.
 */
#include "frmreport.h"

#include "ansicht.h"
#include "auswahl.h"
#include "frmmessages.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/farbnamen.h"
#include "gemeinsam/schriftpanel.h"
#include "gemeinsam/twips.h"
#include "leinwand.h"
#include "objektpanel.h"
#include "objektwerte.h"
#include "raster.h"
#include "seitenpanel.h"
#include "verlauf.h"
#include "zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int kLeiste = 420; // toolbar height
constexpr int kBalken = 240; // scroll bar width
// Smallest window edge in twips, used for both the minimum width and the minimum height.
constexpr int kMindestens = 4000;

} // namespace

frmReport::frmReport(Designer& d, frmMessages& meldungen, QWidget* parent)
    : QMainWindow(parent), m_d(d), m_meldungen(meldungen), m_verlauf(std::make_unique<Verlauf>(d)) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Merkwerk 2.0 (Reportgenerator)"));
    auto* mitte = new QWidget(this);
    setCentralWidget(mitte);

    picToolbar = new QWidget(mitte);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    cboAnsicht = new QComboBox(picToolbar);
    cboAnsicht->setObjectName(QStringLiteral("cboAnsicht"));
    // The list is for the mouse; the keys zoom by F6 and move objects.
    cboAnsicht->setFocusPolicy(Qt::NoFocus);
    TwipsSetzen(cboAnsicht, 60, 60, 900, 300);
    lblPosX = new QLabel(QStringLiteral("X:"), picToolbar);
    lblPosX->setObjectName(QStringLiteral("lblPosX"));
    TwipsSetzen(lblPosX, 1080, 90, 1200, 240);
    lblPosY = new QLabel(QStringLiteral("Y:"), picToolbar);
    lblPosY->setObjectName(QStringLiteral("lblPosY"));
    TwipsSetzen(lblPosY, 2340, 90, 1200, 240);
    lblName = new QLabel(picToolbar);
    lblName->setObjectName(QStringLiteral("lblName"));

    m_flaeche = new QWidget(mitte);
    m_flaeche->setObjectName(QStringLiteral("flaeche"));
    // The canvas is a child of the clipping area, not of the central widget. Blaettern moves it to
    // negative offsets inside that area, and the area cuts off whatever lies outside between the
    // bars.
    pic = new Leinwand(m_d, m_flaeche);
    vsc = new QScrollBar(Qt::Vertical, mitte);
    vsc->setObjectName(QStringLiteral("vsc"));
    hsc = new QScrollBar(Qt::Horizontal, mitte);
    hsc->setObjectName(QStringLiteral("hsc"));
    picBottom = new QWidget(mitte);
    picBottom->setObjectName(QStringLiteral("picBottom"));
    // Scrolling only moves the canvas widget. Nothing is laid out or redrawn by the bars.
    connect(hsc, &QScrollBar::valueChanged, this, [this] { Blaettern(); });
    connect(vsc, &QScrollBar::valueChanged, this, [this] { Blaettern(); });

    pic->geaendert = [this] { Anzeigen(); };
    pic->positionGeaendert = [this] { PositionZeigen(); };
    // A right-button press on the current label pops up the Bearbeiten menu at the point the
    // canvas passes.
    pic->kontextmenue = [this](QPoint wo) { m_bearbeiten->popup(wo); };
    pic->doppelklick = [this] { ObjektPanelZeigen(); };
    pic->zoomen = [this](int richtung, QPoint pixel) { ZoomSchritt(richtung, pixel); };
    // Wheel events go on to a scroll bar: with Shift held to the horizontal one, otherwise to the
    // vertical one.
    pic->rollen = [this](QWheelEvent* e) {
        QApplication::sendEvent(e->modifiers() & Qt::ShiftModifier ? hsc : vsc, e);
    };

    // 4000 twips become pixels for this window's screen, on both axes.
    setMinimumSize(TwipsNachPixel(kMindestens, this), TwipsNachPixel(kMindestens, this));
    // A state restored by undo or redo is shown like any other change.
    m_verlauf->wiederhergestellt = [this] { Anzeigen(); };
    // The grid setting is read from the start folder before the menus are built, because the
    // Raster item takes its checked state from gitter.an when it is created.
    RasterLaden(m_d, m_d.startordner);
    MenuesBauen();
    PanelsBauen();
    // Needs m_datei, which PanelsBauen creates, so it must run after it.
    DateimodiSetzen();

    // These are the callbacks the core's flows use to bring the window back, end the program, open
    // the file chooser and ask before overwriting.
    m_ui.zeigen = [this] {
        Zurueck();
        Anzeigen();
    };
    m_ui.beenden = [this] {
        m_meldungen.hide();
        hide();
        // Both windows are hidden at once, but the event loop is left only on its next turn, so
        // the caller of beenden returns first.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    m_ui.dateiauswahl = [this](const QString& modus) { m_datei->DateiauswahlZeigen(modus); };
    m_ui.ueberschreiben = [](const QString& pfad) { return UeberschreibenFragen(pfad); };
}

frmReport::~frmReport() = default;

void frmReport::PanelsBauen() {
    // From now on the message window places itself relative to this window instead of the screen.
    m_meldungen.BezugSetzen(this);

    m_schrift = new Schriftpanel(Farbnamen(),
                                 QStringLiteral("Reportgenerator: Schriftarten und -attribute"));
    m_schrift->setObjectName(QStringLiteral("pic1"));
    m_meldungen.PanelEinsetzen(frmMessages::PanelSchrift, m_schrift, [this] {
        const Reportobjekt& o = m_d.Aktuell();
        Schriftwahl w;
        w.name = o.schrift;
        const int g = o.wert[Obj::Groesse];
        // Sizes outside 4..30 open the panel at 10. For example, a stored 0 or 40 shows as 10, and
        // the object keeps its value until OK.
        w.groesse = g >= 4 && g <= 30 ? g : 10;
        // A flag counts as set only when its value is exactly 1.
        w.fett = o.wert[Obj::Fett] == 1;
        w.kursiv = o.wert[Obj::Kursiv] == 1;
        w.unterstrichen = o.wert[Obj::Unterstrichen] == 1;
        w.versatz = o.wert[Obj::Hoch];
        w.farbe = o.wert[Obj::Farbe];
        m_schrift->SchriftPanelOeffnen(w);
    });
    // Shared ending of the font panel: this window comes to the front, redraws, and pending events
    // are handled at once so the repaint appears before the caller goes on.
    auto zurueck = [this] {
        Zurueck();
        Anzeigen();
        QCoreApplication::processEvents();
    };
    m_schrift->ok = [this, zurueck](const Schriftwahl& w) {
        Reportobjekt& o = m_d.Aktuell();
        o.schrift = w.name;
        o.wert[Obj::Groesse] = w.groesse;
        o.wert[Obj::Fett] = w.fett ? 1 : 0;
        o.wert[Obj::Kursiv] = w.kursiv ? 1 : 0;
        o.wert[Obj::Unterstrichen] = w.unterstrichen ? 1 : 0;
        o.wert[Obj::Hoch] = w.versatz;
        o.wert[Obj::Farbe] = w.farbe;
        ObjekteAnzeigen(m_d);
        zurueck();
    };
    // Cancel writes nothing into the object but still redraws the labels and returns.
    m_schrift->abbrechen = [this, zurueck] {
        ObjekteAnzeigen(m_d);
        zurueck();
    };

    m_seite = new Seitenpanel(m_d);
    m_meldungen.PanelEinsetzen(frmMessages::PanelSeite, m_seite,
                               [this] { m_seite->SeitenPanelFuellen(); });
    m_seite->neuZeichnen = [this] { Anzeigen(); };
    // Leaving the page panel lays the cells out again before the objects. The changed cell counter
    // then makes Anzeigen size the canvas anew and reset the bars.
    m_seite->zurueck = [this] {
        Zurueck();
        ZellenZeichnen(m_d);
        ObjekteAnzeigen(m_d);
        Anzeigen();
    };

    m_objekt = new Objektpanel(m_d);
    m_meldungen.PanelEinsetzen(frmMessages::PanelObjekt, m_objekt,
                               [this] { m_objekt->ObjektPanelOeffnen(); });
    m_objekt->neuZeichnen = [this] { Anzeigen(); };
    m_objekt->grafikWaehlen = [this] { m_datei->DateiauswahlZeigen(QStringLiteral("bmp")); };
    m_objekt->schrift = [this] { SchriftBefehl(); };
    m_objekt->zurueck = [this] {
        Zurueck();
        ::AuswahlmenueAufbauen(m_d);
        ObjekteAnzeigen(m_d);
        Anzeigen();
    };

    m_datei = new Dateiauswahl();
    // A double click in the list does not confirm the choice.
    m_datei->doppelklickIstOK = false;
    m_datei->zeigen = [this] { m_meldungen.PanelZeigen(frmMessages::PanelDatei); };
    m_datei->ersatzordner = [this] { return m_d.startordner; };
    m_meldungen.PanelEinsetzen(frmMessages::PanelDatei, m_datei);
}

void frmReport::DateimodiSetzen() {
    const QString filter = QStringLiteral("Report-Dateien (*.rpt)");
    auto designerZeigen = [this] { m_ui.zeigen(); };
    // Turns the chooser's result into the core's target type. The same conversion serves open and
    // save.
    auto ziel = [](const Dateiwahl& w) { return Dateiziel{w.ordner, w.name, w.pfad, w.vorhanden}; };

    Dateiauswahlmodus oeffnen;
    oeffnen.titel = QStringLiteral("Öffnen Merkwerk-Report...");
    oeffnen.ersterFilter = filter;
    // Open proposes no name and starts in the start folder. Save proposes the current file name in
    // the report's own folder.
    oeffnen.name = [] { return QString(); };
    oeffnen.startordner = [this] { return m_d.startordner; };
    oeffnen.ok = [this, ziel](const Dateiwahl& w) { DateiGewaehltOeffnen(m_d, m_ui, ziel(w)); };
    oeffnen.fehlgeschlagen = [this] { OeffnenFehlgeschlagen(m_ui); };
    // Cancelling open is handled exactly like a failed open.
    oeffnen.abbrechen = oeffnen.fehlgeschlagen;
    m_datei->ModusSetzen(QStringLiteral("open"), oeffnen);

    Dateiauswahlmodus speichern;
    speichern.titel = QStringLiteral("Speichern Merkwerk-Report unter...");
    speichern.ersterFilter = filter;
    speichern.name = [this] { return m_d.dateiname; };
    speichern.startordner = [this] { return m_d.ordner; };
    speichern.ok = [this, ziel](const Dateiwahl& w) { DateiGewaehltSpeichern(m_d, m_ui, ziel(w)); };
    speichern.fehlgeschlagen = designerZeigen;
    speichern.abbrechen = designerZeigen;
    m_datei->ModusSetzen(QStringLiteral("save"), speichern);

    Dateiauswahlmodus bild;
    bild.titel = QStringLiteral("Importieren Grafikdatei");
    bild.ersterFilter = QStringLiteral("BMP-Grafiken (*.bmp)");
    bild.name = [] { return QString(); };
    bild.startordner = [this] { return m_d.startordner; };
    bild.ok = [this](const Dateiwahl& w) {
        GrafikSetzen(m_d, w.pfad);
        // After a picture is chosen the object panel comes back, because that panel opened the
        // chooser.
        m_meldungen.PanelZeigen(frmMessages::PanelObjekt);
    };
    bild.fehlgeschlagen = designerZeigen;
    bild.abbrechen = designerZeigen;
    m_datei->ModusSetzen(QStringLiteral("bmp"), bild);
}

void frmReport::Zurueck() {
    m_meldungen.hide();
    show();
    activateWindow();
    // The arrow keys move the chosen objects from the start.
    pic->setFocus();
}

void frmReport::Laden() {
    // While einrichten is set, resizeEvent only lets the base class handle the change, so setting
    // the geometry triggers no layout or redraw before a report exists.
    m_d.einrichten = true;
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // Full available width. The height is the screen's minus 420 twips, but never below the
        // window's minimum height.
        setGeometry(r.left(), r.top(), r.width(),
                    std::max(r.height() - TwipsNachPixel(420, this), minimumHeight()));
    }
    EinheitSetzen(int(Einheit::Millimeter));
    m_d.einrichten = false;
    // The question about opening or starting a report comes last, once the window has its size and
    // unit.
    ReportFrage(m_d, m_ui);
}

void frmReport::ArbeitsflaecheAnordnen() {
    QWidget* mitte = centralWidget();
    const int b = TwipsNachPixel(kBalken, this);
    const int leiste = TwipsNachPixel(kLeiste, this);
    const int w = mitte->width();
    const int h = mitte->height();
    picToolbar->setGeometry(0, 0, w, leiste);
    // The name label starts at 3600 twips and leaves 60 twips free on the right, hence 3600 + 60 =
    // 3660 subtracted from the width.
    lblName->setGeometry(TwipsNachPixel(3600, this), TwipsNachPixel(90, this),
                         std::max(0, w - TwipsNachPixel(3660, this)), TwipsNachPixel(240, this));
    // The vertical bar sits at the right below the toolbar, the horizontal bar along the bottom,
    // and picBottom fills the square where they meet. max(0, …) keeps sizes from going negative in
    // a very small window.
    vsc->setGeometry(w - b, leiste, b, std::max(0, h - leiste - b));
    hsc->setGeometry(0, h - b, std::max(0, w - b), b);
    picBottom->setGeometry(w - b, h - b, b, b);
    m_flaeche->setGeometry(0, leiste, std::max(0, w - b), std::max(0, h - leiste - b));
    // The canvas takes its size only after the clipping area has its new one.
    pic->GroesseSetzen();
}

void frmReport::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (m_d.einrichten) return;
    ArbeitsflaecheAnordnen();
    // Without objects there is no report, so there are no cells to draw.
    if (m_d.report.objekte.empty()) return;
    ZellenZeichnen(m_d);
    ObjekteAnzeigen(m_d);
    Anzeigen();
}

void frmReport::Blaettern() {
    const double r = pic->Raster();
    // Example: a bar value of 100 at 20 twips per pixel moves the canvas 10 × 100 / 20 = 50 pixels
    // up or left.
    pic->move(-int(10 * hsc->value() / r), -int(10 * vsc->value() / r));
}

void frmReport::Anzeigen() {
    // m_anzeigen turns away any nested call while a display is running. The flag is cleared again
    // at the end.
    if (m_d.report.objekte.empty() || m_anzeigen) return;
    m_anzeigen = true;
    // The counter stored at the last layout is compared with the designer's counter, which rises
    // each time the cells are laid out.
    if (m_zellenStand != m_d.zellenStand) {
        // New cells: the canvas takes the sheet's size and the bars start at 0.
        m_zellenStand = m_d.zellenStand;
        ArbeitsflaecheAnordnen();
        // Each bar takes its range and steps from the sheet. Steps are at least 1, so a bar always
        // moves by something.
        for (auto [balken, lauf] :
             {std::pair{hsc, BildlaufH(m_d)}, std::pair{vsc, BildlaufV(m_d)}}) {
            balken->setRange(0, lauf.maximum);
            balken->setSingleStep(std::max(1, lauf.klein));
            balken->setPageStep(std::max(1, lauf.gross));
            balken->setValue(0);
        }
        // Called directly because setValue(0) emits no signal when a bar already stood at 0, and
        // the canvas must still return to the origin.
        Blaettern();
    }
    PositionZeigen();
    lblName->setText(Titel(m_d));
    cboAnsicht->setCurrentIndex(m_d.zoomIndex);
    // A zoom between the list's steps shows in the empty list.
    cboAnsicht->setPlaceholderText(QString::number(std::lround(m_d.zoom * 100)) + QLatin1Char('%'));
    // The three check groups each have 5 entries: zoom steps, units and object kinds. A kind
    // outside 0..4 leaves every kind item unchecked.
    for (int i = 0; i < 5; ++i) {
        m_ansicht[size_t(i)]->setChecked(i == m_d.zoomIndex);
        m_mass[size_t(i)]->setChecked(i == int(m_d.einheit));
        m_objArt[size_t(i)]->setChecked(i == m_d.Aktuell().wert[Obj::Art]);
    }
    // The member version only mirrors the designer's captions in the menu, and does so only when
    // they or the current object changed.
    AuswahlmenueAufbauen();
    pic->update();
    // Every display ends by handing the state to the history.
    Festhalten();
    m_anzeigen = false;
}

void frmReport::Festhalten() {
    m_verlauf->Festhalten();
    // Until MenuesBauen has created the undo and redo actions, only the history is told.
    if (!m_rueckgaengig) return;
    m_rueckgaengig->setEnabled(m_verlauf->KannRueckgaengig());
    m_wiederherstellen->setEnabled(m_verlauf->KannWiederherstellen());
}

void frmReport::PositionZeigen() {
    lblPosX->setText(m_d.posX);
    lblPosY->setText(m_d.posY);
}

void frmReport::closeEvent(QCloseEvent* e) {
    // Closing the window is "Programm beenden", which decides itself.
    e->ignore();
    ProgrammBeenden(m_d, m_ui);
}

void frmReport::HilfeZeigen() {
    if (!m_hilfe) {
        // The help text lies in the resources of a static library, which the
        // linker leaves out unless they are asked for by name.
        Q_INIT_RESOURCE(mw2rep_hilfe);
        m_hilfe = std::make_unique<QTextBrowser>();
        m_hilfe->setObjectName(QStringLiteral("hilfe"));
        m_hilfe->setWindowTitle(QStringLiteral("Merkwerk (Reportgenerator) - Hilfe"));
        // Loaded once from the resource path. Later calls only show the existing window and bring
        // it to the front.
        m_hilfe->setSource(QUrl(QStringLiteral("qrc:/hilfe/mw2rep.html")));
        m_hilfe->resize(TwipsNachPixel(9000, this), TwipsNachPixel(9000, this));
    }
    m_hilfe->show();
    m_hilfe->raise();
    m_hilfe->activateWindow();
}

void frmReport::ZoomSchritt(int richtung, QPoint pixel) {
    // A hanging object is dropped first, so it lands at its place under the old zoom.
    Ablegen();
    const double r = pic->Raster();
    // The pointer pixel becomes canvas twips, and the bars' values give the view's origin in
    // canvas twips (value × 10).
    const QPointF zeiger = QPointF(pixel) * r;
    const QPointF ansicht(10.0 * hsc->value(), 10.0 * vsc->value());
    const double vorher = m_d.zoom;
    ZoomFreiSetzen(m_d, NaechsteZoomstufe(vorher, richtung));
    // At either end of the ladder the zoom stays the same, and neither the view nor the bars
    // change.
    if (m_d.zoom == vorher) return;
    Anzeigen();
    // The new origin keeps the sheet point under the pointer in place. The bars take it back in
    // tens of twips, rounded to whole numbers.
    const QPointF neu = AnsichtNachZoom(zeiger, ansicht, vorher, m_d.zoom);
    hsc->setValue(int(std::lround(neu.x() / 10)));
    vsc->setValue(int(std::lround(neu.y() / 10)));
}

void frmReport::FensterAnpassen() {
    Ablegen();
    const double r = pic->Raster();
    // The area's size in pixels times twips per pixel gives the room, in canvas twips, that the
    // whole sheet must fit.
    ZoomFreiSetzen(m_d, FensterZoom(m_d, QSizeF(m_flaeche->size()) * r));
    Anzeigen();
}
