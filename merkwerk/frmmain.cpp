/*
 * Builds and runs the main card window. The controls are placed in twips and handed to the card
 * editor and the card file check. The card file's callbacks point back at this window, so that it
 * reloads the tree after a change of card file and writes the tree back before closing. Other
 * parts hook in through registered key, mouse and start handlers, which the event filter and the
 * start-up call in the order they were registered, before the window's own handling. Layout is
 * redone on each resize once start-up is over; start-up holds the command gate busy until the
 * first card shows.
 */
#include "frmmain.h"

#include "fensteranordnung.h"
#include "frmmessages.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/twips.h"
#include "karteipruefung.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/baum/stapelverschieben.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"
#include "statusleiste.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// The small regular font of the card's captions; "Arial" resolves to a
// font with its metrics, so the captions fit the places of the layout.
QFont Beschriftungsschrift() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7.5);
    return f;
}

// A caption stands as high as the one-line box beside it (30 twips lower,
// 285 high), so that its text sits on the line of the box's text.
QLabel* Beschriftung(const QString& text, QWidget* eltern, int links, int oben, int breite = 600) {
    auto* l = new QLabel(text, eltern);
    l->setFont(Beschriftungsschrift());
    TwipsSetzen(l, links, oben + 30, breite, 285);
    return l;
}

} // namespace

frmMain::frmMain(Programm& p, frmMessages& meldungen)
    : m_p(p), m_meldungen(meldungen),
      m_zugriff(p.kartei, [this] { return m_p.test == Testmodus::Begriff; }),
      m_baum(m_zugriff, *this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Merkwerk"));
    QFont schrift = font();
    schrift.setPointSizeF(8.25);
    schrift.setBold(true);
    setFont(schrift);
    // The controls come first, because the editor, the check and the callbacks below all take
    // pointers to them.
    ControlsAufbauen();

    Karteneditor::Controls c;
    c.lblBaum = lblBaum;
    c.rtf = rtf;
    // Eleven text boxes and two check boxes, indexed like Kartenfeld's text fields (Quelle to
    // TestQuote) and its two check-box fields.
    for (int i = 0; i < 11; ++i)
        c.txt[i] = txt[i];
    for (int i = 0; i < 2; ++i)
        c.chk[i] = chk[i];
    m_editor = new Karteneditor(c, m_p.kartei, m_baum, m_p.test);
    m_editor->setParent(this);
    m_editor->meldungSetzen = [this](const QString& t) { MeldungSetzen(t); };
    m_editor->anzahlAnzeigen = [this] { AnzahlAnzeigen(); };
    // Clearing the list fires currentRowChanged; the flag keeps that from being taken as the user
    // choosing a row.
    m_editor->listeLeeren = [this] {
        m_programmWaehlt = true;
        lst->clear();
        m_programmWaehlt = false;
    };

    m_pruefung = new Karteipruefung(m_p, *this, *rtf[0]->viewport());

    // From here on the card file reports into this window: its name to the status bar, messages to
    // the status line, and the steps before a close and after a change of card file.
    m_p.kartei.datenbankAnzeigen = [this](const QString& t) { m_status->DatenbankSetzen(t); };
    m_p.kartei.meldungSetzen = [this](const QString& t) { MeldungSetzen(t); };
    m_p.kartei.vorDemSchliessen = [this] { VorDemSchliessen(); };
    m_p.kartei.nachDemWechsel = [this] { NachDemWechsel(); };

    BefehleAnlegen();
}

frmMain::~frmMain() {
    // The card editor and the command objects watch the controls and reach
    // into this window from their filters. They go while the window is
    // whole, so that no event of a control being destroyed reaches them
    // once this window's members are gone; the window's own filters go too.
    const QObjectList kinder = children();
    // Deletes every child that is neither a widget, a layout nor an action; widgets, layouts and
    // actions are left to Qt's own teardown.
    for (QObject* k : kinder) {
        if (!k->isWidgetType() && !qobject_cast<QLayout*>(k) && !qobject_cast<QAction*>(k))
            delete k;
    }
    m_editor = nullptr;
    m_pruefung = nullptr;
    for (QObject* o : std::initializer_list<QObject*>{lst, lst->viewport(), lblBaum})
        o->removeEventFilter(this);
    for (QLineEdit* t : txt)
        t->removeEventFilter(this);
    for (Richtextfeld* r : rtf)
        r->removeEventFilter(this);
}

// Creates the main controls without geometry; FensterAnordnen places them, and DetailAufbauen
// fills the detail panel.
void frmMain::ControlsAufbauen() {
    auto* zentrum = new QWidget(this);
    zentrum->setObjectName(QStringLiteral("zentrum"));
    zentrum->setAutoFillBackground(true);
    QPalette grau = zentrum->palette();
    grau.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    zentrum->setPalette(grau);
    setCentralWidget(zentrum);

    m_toolbar = new QWidget(zentrum);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    picFormular = new QWidget(zentrum);
    picFormular->setObjectName(QStringLiteral("picFormular"));
    // The status bar is given the shared abort flag m_p.abbruch, which closeEvent also sets while
    // a command is busy.
    m_status = new Statusleiste(m_p.abbruch, zentrum);

    lst = new QListWidget(picFormular);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setUniformItemSizes(true);
    // The list has no scroll bars of its own; paging goes through vsc and the tree's scroll state.
    lst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->installEventFilter(this);
    lst->viewport()->installEventFilter(this);
    // Only a row the user picks moves the card. Rows set by the program (m_programmWaehlt), a
    // cleared selection (-1) and an empty tree are ignored.
    connect(lst, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (m_programmWaehlt || zeile < 0 || m_baum.baum.leer()) return;
        ZeileGewaehlt(m_baum, zeile);
    });
    connect(lst, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_baum.baum.leer()) AstUmschalten(m_baum);
    });

    vsc = new QScrollBar(Qt::Vertical, picFormular);
    vsc->setObjectName(QStringLiteral("vsc"));
    // ScrollAnzeigen sets m_scrollSetzen while it moves the bar, so only the user's scrolling
    // reaches ScrollGeaendert. Focus goes back to the list, where the key handling sits.
    connect(vsc, &QScrollBar::valueChanged, this, [this](int v) {
        if (m_scrollSetzen || m_baum.baum.leer()) return;
        ScrollGeaendert(m_baum, v);
        lst->setFocus();
    });

    DetailAufbauen();

    // The definition and the picture take the same place; the picture starts hidden, and
    // FensterAnordnen shows the separator line only in the side-by-side layout.
    rtf[1] = new Richtextfeld(1, picFormular);
    rtf[1]->setObjectName(QStringLiteral("rtf1"));
    img = new QLabel(picFormular);
    img->setObjectName(QStringLiteral("img"));
    img->setFrameStyle(QFrame::Box | QFrame::Plain);
    img->setScaledContents(true);
    img->hide();
    lin[1] = new QFrame(picFormular);
    lin[1]->setObjectName(QStringLiteral("lin1"));
    lin[1]->setFrameStyle(QFrame::HLine | QFrame::Plain);
    lin[1]->hide();
}

// Lays out the card's detail panel at fixed twips positions, each box with its caption to the left
// in the same row.
void frmMain::DetailAufbauen() {
    picDetail = new QWidget(picFormular);
    picDetail->setObjectName(QStringLiteral("picDetail"));
    TwipsSetzen(picDetail, 0, 0, DetailBreite, DetailHoehe);

    Beschriftung(QStringLiteral("Baum"), picDetail, 75, 0);
    lblBaum = new QLabel(picDetail);
    lblBaum->setObjectName(QStringLiteral("lblBaum"));
    lblBaum->setAutoFillBackground(true);
    QPalette weiss = lblBaum->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    lblBaum->setPalette(weiss);
    lblBaum->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblBaum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblBaum->setWordWrap(true);
    lblBaum->installEventFilter(this);
    TwipsSetzen(lblBaum, 510, 15, 4320, 600);

    Beschriftung(QStringLiteral("Begriff"), picDetail, 30, 630);
    rtf[0] = new Richtextfeld(0, picDetail);
    rtf[0]->setObjectName(QStringLiteral("rtf0"));
    TwipsSetzen(rtf[0], 510, 645, 4320, 735);

    // A one-line box, 285 twips high like its caption, in the caption font at 8.25 points; i is
    // its Kartenfeld number.
    auto textfeld = [this](int i, int links, int oben, int breite) {
        txt[i] = new QLineEdit(picDetail);
        txt[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        QFont f = Beschriftungsschrift();
        f.setPointSizeF(8.25);
        txt[i]->setFont(f);
        TwipsSetzen(txt[i], links, oben, breite, 285);
    };
    Beschriftung(QStringLiteral("Quelle"), picDetail, 30, 1380);
    textfeld(0, 510, 1410, 4320);
    Beschriftung(QStringLiteral("Siehe"), picDetail, 30, 1680);
    textfeld(1, 510, 1710, 4320);

    Beschriftung(QStringLiteral("Grafik"), picDetail, 60, 1980, 450);
    textfeld(2, 510, 2010, 945);
    picCmdGrafik = new QToolButton(picDetail);
    picCmdGrafik->setObjectName(QStringLiteral("picCmdGrafik"));
    TwipsSetzen(picCmdGrafik, 1470, 2040, 285, 270);
    picCmdGrafik->hide(); // its command comes with the picture import
    Beschriftung(QStringLiteral("Datum"), picDetail, 1785, 1980, 480);
    textfeld(3, 2280, 2010, 900);
    Beschriftung(QStringLiteral("Nr."), picDetail, 3210, 1980, 210);
    textfeld(4, 3420, 2010, 540);

    auto kaestchen = [this](int i, const QString& text, int links, int oben, int breite) {
        chk[i] = new Kontrollkaestchen(text, picDetail);
        chk[i]->setObjectName(QStringLiteral("chk%1").arg(i));
        chk[i]->setLayoutDirection(Qt::RightToLeft); // caption at the left
        chk[i]->setFont(Beschriftungsschrift());
        TwipsSetzen(chk[i], links, oben, breite, 285);
    };
    // Creation order is Qt's default tab order, so Markiert (chk[1]) comes before Test aktiv
    // (chk[0]), following their rows on screen.
    kaestchen(1, QStringLiteral("Markiert"), 3960, 2010, 870);

    lin[0] = new QFrame(picDetail);
    lin[0]->setObjectName(QStringLiteral("lin0"));
    lin[0]->setFrameStyle(QFrame::HLine | QFrame::Plain);
    TwipsSetzen(lin[0], 0, 2340, DetailBreite, 30);

    Beschriftung(QStringLiteral("Teststufe"), picDetail, 15, 2400, 900);
    textfeld(5, 945, 2430, 510);
    kaestchen(0, QStringLiteral("Test aktiv (j/n)"), 1500, 2430, 1365);
    Beschriftung(QStringLiteral("Testdatum"), picDetail, 3090, 2400, 840);
    textfeld(6, 3930, 2430, 900);

    Beschriftung(QStringLiteral("Anzahl Tests"), picDetail, 15, 2715, 930);
    textfeld(7, 945, 2745, 510);
    Beschriftung(QStringLiteral("Richtige"), picDetail, 1500, 2715, 615);
    textfeld(8, 2115, 2745, 510);
    Beschriftung(QStringLiteral("Falsche"), picDetail, 2670, 2715, 600);
    textfeld(9, 3270, 2745, 510);
    Beschriftung(QStringLiteral("Quote"), picDetail, 3840, 2715, 480);
    textfeld(10, 4320, 2745, 510);
}

// i must be 0 (Test aktiv) or 1 (Markiert); there is no range check.
QWidget& frmMain::Kaestchen(int i) {
    return *chk[size_t(i)];
}

// Key handlers are asked in registration order before the list's own keys; the first one that
// returns true takes the key.
void frmMain::ListentasteAnmelden(std::function<bool(QKeyEvent*)> behandeln) {
    m_listentasten.push_back(std::move(behandeln));
}

// Every registered handler sees each mouse release on the list's viewport, and none can stop the
// others.
void frmMain::ListenmausAnmelden(std::function<void(QMouseEvent*)> behandeln) {
    m_listenmaus.push_back(std::move(behandeln));
}

// Run in registration order at start-up, after the card file has opened and before the window
// shows.
void frmMain::BeimStartAnmelden(std::function<void()> tun) {
    m_beimStart.push_back(std::move(tun));
}

// Gives null for a name that is not registered.
QAction* frmMain::befehl(const QString& name) const {
    const auto it = m_befehle.find(name);
    return it == m_befehle.end() ? nullptr : it->second;
}

void frmMain::MeldungSetzen(const QString& text) {
    m_status->MeldungSetzen(text);
}

void frmMain::AnzahlAnzeigen() {
    m_status->AnzahlSetzen(AnzahlText(AktuellerEintrag(m_baum), m_baum.baum.anzahl));
}

// Rebuilds the rows from m_baum.liste. Each row keeps its tree entry under Qt::UserRole and has
// the fixed ZeilenHoehe, the same height the page size is computed from.
void frmMain::ListeAnzeigen() {
    m_programmWaehlt = true;
    lst->clear();
    const QSize zeile(0, TwipsNachPixel(ZeilenHoehe, this));
    for (const BaumZeileDaten& z : m_baum.liste.zeilen) {
        auto* item = new QListWidgetItem(z.text, lst);
        item->setData(Qt::UserRole, z.eintrag);
        item->setSizeHint(zeile);
    }
    lst->setCurrentRow(m_baum.liste.auswahl);
    m_programmWaehlt = false;
}

// Mirrors the tree's scroll state onto vsc, with a page step of at least 1; the flag keeps
// setValue from calling ScrollGeaendert back.
void frmMain::ScrollAnzeigen() {
    m_scrollSetzen = true;
    const auto& s = m_baum.liste.scroll;
    vsc->setRange(s.minimum, s.maximum);
    vsc->setPageStep(std::max(1, m_baum.liste.seitengroesse));
    vsc->setValue(s.wert);
    m_scrollSetzen = false;
}

// The argument is not used; the editor decides which card it shows.
void frmMain::KarteAnzeigen(int) {
    m_editor->KarteAnzeigen();
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // During start-up the window is laid out by StartenBisZurErstenKarte after it shows, so
    // earlier resizes are skipped.
    if (!m_p.starten) FensterAnordnen();
}

// Measures the window and its central area in twips, so that their difference is what the frame
// and the menu take. When the minimum rule changes the size, it resizes and returns, and the
// resize event lays out again.
void frmMain::FensterAnordnen() {
    if (isMinimized()) return;
    // The current entry is read before the page size changes, so that the list can be refilled
    // around the same entry.
    const int gemerkt = m_baum.baum.leer() ? 0 : AktuellerEintrag(m_baum);
    const QSize fenster(PixelNachTwips(frameGeometry().width(), this),
                        PixelNachTwips(frameGeometry().height(), this));
    QWidget* zentrum = centralWidget();
    const QSize innen(PixelNachTwips(zentrum->width(), this),
                      PixelNachTwips(zentrum->height(), this));
    const Fensteranordnung a = ::FensterAnordnen(fenster, fenster - innen, m_p.listeNeben);
    // For example, 7700 twips wide gives a.fenster 7600, so the window shrinks by the pixels of
    // 100 twips.
    if (a.fenster != fenster) {
        resize(size() + QSize(TwipsNachPixel(a.fenster.width() - fenster.width(), this),
                              TwipsNachPixel(a.fenster.height() - fenster.height(), this)));
        return; // the resize lays out again
    }

    const int breite = zentrum->width();
    m_toolbar->setGeometry(0, 0, breite, TwipsNachPixel(ToolbarHoehe, this));
    auto px = [this](const QRect& r) {
        return QRect(TwipsNachPixel(r.left(), this), TwipsNachPixel(r.top(), this),
                     TwipsNachPixel(r.width(), this), TwipsNachPixel(r.height(), this));
    };
    picFormular->setGeometry(px(a.arbeitsflaeche));
    // The status bar keeps its own height at the bottom of the central area and is raised above
    // picFormular, whose work area reaches down under it.
    const int statusHoehe = m_status->height();
    m_status->setGeometry(0, zentrum->height() - statusHoehe, breite, statusHoehe);
    m_status->raise();
    lst->setGeometry(px(a.liste));
    vsc->setGeometry(px(a.rollbalken));
    picDetail->setGeometry(px(a.detail));
    // The definition and the picture get the same rectangle; which of them is visible is not
    // decided here.
    rtf[1]->setGeometry(px(a.definition));
    img->setGeometry(px(a.definition));
    lin[1]->setVisible(a.trennlinieSichtbar);
    if (a.trennlinieSichtbar) {
        // The line is 2 pixels high, and its length is the 4860 twips of the layout's line.
        lin[1]->setGeometry(TwipsNachPixel(a.trennlinie.x1(), this),
                            TwipsNachPixel(a.trennlinie.y1(), this),
                            TwipsNachPixel(a.trennlinie.dx(), this), 2);
    }
    // The page size is kept at least 1; the list is refilled around the entry remembered above, if
    // there was one.
    m_baum.liste.seitengroesse = std::max(1, a.seitengroesse);
    if (!m_baum.baum.leer() && gemerkt > 0) ListeFuellen(m_baum, gemerkt, 0);
}

bool frmMain::Starten(const QString& arbeitsordner) {
    // m_p.starten keeps resizeEvent from laying out before the window has shown.
    m_p.starten = true;
    // Until the first card shows, the gate refuses every command: one that
    // ran now would work on a tree that is not loaded yet.
    m_p.befehl.beschaeftigt = true;
    const bool gestartet = StartenBisZurErstenKarte(arbeitsordner);
    m_p.befehl.beschaeftigt = false;
    m_p.starten = false;
    if (gestartet) {
        // The info panel shows over the ready window and goes by itself.
        m_meldungen.InfoEinblendenNebenbei(1);
        // The check starts only after a successful start; a failed one returns false with the gate
        // open again.
        m_pruefung->Starten();
    }
    return gestartet;
}

// The order is: open the card file, run the start handlers, size the window to the screen's work
// area less 420 twips, show it, lay it out, then load the tree. A card file that does not open
// ends this before the window shows.
bool frmMain::StartenBisZurErstenKarte(const QString& arbeitsordner) {
    m_p.kartei.programmordner = OrdnerNormalisieren(arbeitsordner);
    if (!KarteiBeimStartOeffnen(m_p.kartei)) return false;
    for (const auto& tun : m_beimStart)
        tun();

    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        setGeometry(r.left(), r.top(), r.width(), r.height() - TwipsNachPixel(420, this));
    }
    m_meldungen.hide();
    m_meldungen.BezugSetzen(this);
    showNormal();
    // A window manager gives a new window the activation; without one the
    // keys would go nowhere until the first click.
    activateWindow();
    FensterAnordnen();
    rtf[0]->setSchriftGroesse(10);
    rtf[1]->setSchriftGroesse(10);
    m_baum.baum.Leeren();
    m_editor->NeuLadenErzwingen();
    Schritt(Orte::BaumEinlesen, [&] { BaumLaden(m_baum, *m_p.kartei.db); });
    // An empty tree after loading clears the card display; the count is shown in both cases.
    if (m_baum.baum.leer()) m_editor->AnzeigeLeeren();
    AnzahlAnzeigen();
    return true;
}

// Called by the card file after it has changed files. It reloads as at start-up, puts the
// definition back in place of a picture, shows the card and starts the check again, which
// VorDemSchliessen stopped.
void frmMain::NachDemWechsel() {
    m_baum.baum.Leeren();
    m_editor->NeuLadenErzwingen();
    img->hide();
    rtf[1]->show();
    Schritt(Orte::BaumEinlesen, [&] { BaumLaden(m_baum, *m_p.kartei.db); });
    m_editor->KarteAnzeigen();
    AnzahlAnzeigen();
    m_pruefung->Starten();
}

void frmMain::VorDemSchliessen() {
    // First, so that the tree is written without the check in its way.
    m_pruefung->Anhalten();
    m_zugriff.Schliessen();
    // Runs under Orte::BaumZurueckschreiben, so a failure reaches the error handler with that
    // code.
    Schritt(Orte::BaumZurueckschreiben, [&] { BaumSichern(*m_p.kartei.db, m_baum.baum); });
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Once the program has ended through Beenden or SitzungBeenden, a close goes through without
    // asking again.
    if (m_beendet) {
        e->accept();
        return;
    }
    if (m_p.befehl.beschaeftigt) {
        // A long command runs and lets events through: closing now would pull
        // the card file from under it. The close asks it to stop instead.
        m_p.abbruch.gesetzt = true;
        e->ignore();
        return;
    }
    // Only a yes to the question ends the program; anything else leaves it running.
    if (!dienste().dialoge->Frage(QStringLiteral("Programm beenden?"), Symbol::Keins)) {
        e->ignore();
        return;
    }
    Beenden();
    e->accept();
}

// Ends without asking, without the closing message and without the info panel. m_beendet makes a
// second call return at once and lets closeEvent accept.
void frmMain::SitzungBeenden() {
    if (m_beendet) return;
    m_editor->FeldSpeichern();
    KarteiSchliessen(m_p.kartei);
    m_beendet = true;
    m_meldungen.close();
    if (m_hilfe) m_hilfe->close();
    QApplication::quit();
}

// Saves the field being edited and the tree while the program keeps running; it does nothing once
// the program has ended or when no card file is open.
void frmMain::SitzungSichern() {
    if (m_beendet || !m_p.kartei.offen()) return;
    m_editor->FeldSpeichern();
    Schritt(Orte::BaumZurueckschreiben, [&] { BaumSichern(*m_p.kartei.db, m_baum.baum); });
}

void frmMain::Beenden() {
    // The field is saved before the card file closes, so that its value reaches the card file.
    m_editor->FeldSpeichern();
    MeldungSetzen(QStringLiteral("Programm wird beendet... ") + QStringLiteral("Bitte warten..."));
    KarteiSchliessen(m_p.kartei);
    m_meldungen.InfoEinblenden(1);
    m_beendet = true;
    m_meldungen.close();
    if (m_hilfe) m_hilfe->close();
    QApplication::quit();
}

bool frmMain::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && o != lst) {
        // A key that is one of the window's commands is the command's, not
        // the field's (Ctrl+Z lays out the window instead of undoing).
        const QKeySequence folge(static_cast<QKeyEvent*>(e)->keyCombination());
        // Ignoring the event lets the shortcut fire for the window; returning true keeps the
        // focused field from taking the key.
        for (const auto& [name, a] : m_befehle) {
            if (!a->shortcut().isEmpty() && a->shortcut() == folge) {
                e->ignore();
                return true;
            }
        }
    }
    // A false result from Listentaste lets the list box handle the key itself.
    if (o == lst && e->type() == QEvent::KeyPress) return Listentaste(static_cast<QKeyEvent*>(e));
    if (o == lst && e->type() == QEvent::FocusIn) m_editor->ListeFokussiert();
    if (o == lst->viewport() && e->type() == QEvent::MouseButtonRelease) {
        for (const auto& behandeln : m_listenmaus)
            behandeln(static_cast<QMouseEvent*>(e));
    }
    // A click on the tree label shows the label's full text in a message box.
    if (o == lblBaum && e->type() == QEvent::MouseButtonRelease)
        dienste().dialoge->Meldung(lblBaum->text());
    return QMainWindow::eventFilter(o, e);
}

bool frmMain::Listentaste(QKeyEvent* k) {
    // With an empty tree no key is taken, not even by the registered handlers.
    if (m_baum.baum.leer()) return false;
    for (const auto& behandeln : m_listentasten) {
        if (behandeln(k)) return true;
    }
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        AstUmschalten(m_baum);
        return true;
    case Qt::Key_Down:
        NaechsteKarte(m_baum);
        return true;
    case Qt::Key_Up:
        VorigeKarte(m_baum);
        return true;
    case Qt::Key_PageUp:
        befehl(QStringLiteral("mnuSeiteOben"))->trigger();
        return true;
    case Qt::Key_PageDown:
        befehl(QStringLiteral("mnuSeiteUnten"))->trigger();
        return true;
    case Qt::Key_Escape:
        // Escape is always consumed; it cancels only while placing is on.
        if (m_baum.liste.plaziermodus) PlazierenAbbrechen(m_baum);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return true; // the page is the program's, not the list box's
    default:
        return false;
    }
}
