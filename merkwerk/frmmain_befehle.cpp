// The commands of the main window: actions, menus, toolbar and the gate.

#include "frmmain.h"

#include "frmmessages.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/tooltipp.h"
#include "gemeinsam/twips.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"
#include "symbole.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// A menu as it stands: action names, "-" for a separator. Items whose
// command does not exist (yet) are left out, and so are separators that
// would stand at an edge or twice.
struct Menue {
    const char* titel;
    // The key by which the top-level list and '@' entries find this menu; bauen compares it with
    // the requested name.
    const char* objektname;
    // Besides action names and "-", an entry "@X" stands for the submenu whose objektname is
    // "mnuX".
    std::vector<const char*> eintraege;
};

// Left edges of the toolbar buttons 0 to 19, in twips.
constexpr int kKnopfLinks[20] = {120, 1740, 2100, 2460, 2820, 3270, 3630, 3990, 4350, 4800,
                                 570, 930,  1290, 5250, 5610, 5970, 6330, 6690, 7590, 7140};

// A toolbar button: tipp is its tooltip in UTF-8, befehl the name of the action it triggers; a
// button whose action does not exist stays hidden.
struct Knopf {
    const char* tipp;
    const char* befehl;
};
// Index i here, in kKnopfLinks, in picCmd and in Werkzeugsymbol(i) is the same button. The order
// is the button's number, not its place: button 10 stands at 570 twips, left of button 1 at 1740.
const Knopf kKnoepfe[20] = {
    {"Drucken", "mnuDrucken"},
    {"Erste Karte (Ctrl+F3)", "mnuErste"},
    {"Vorige Karte (F3)", "mnuVorige"},
    {"Nächste Karte (F4)", "mnuNaechste"},
    {"Letzte Karte (Ctrl+F4)", "mnuLetzte"},
    {"Karte hinzufügen (Ctrl+N)", "mnuNeueKarte"},
    {"Karte kopieren (Ctrl+C)", "mnuKopieren"},
    {"Karte einfügen (Ctrl+V)", "mnuEinfuegen"},
    {"Karte löschen (Ctrl+L)", "mnuLoeschen"},
    {"Suchen nach Karten (F5)", "mnuSuchen"},
    {"Ast öffnen/schliessen (F2)", "mnuAst"},
    {"Alle Äste öffnen (Shift+F2)", "mnuAlleOeffnen"},
    {"Alle Äste schliessen (Ctrl+F2)", "mnuAlleSchliessen"},
    {"Stapel Ebene nach links (Shift+F6)", "mnuEbeneLinks"},
    {"Stapel Ebene nach rechts (Ctrl+F6)", "mnuEbeneRechts"},
    {"Stapel verschieben (F7)", "mnuStapelVerschieben"},
    {"Kartenstapel nach oben (F8)", "mnuVorigePosition"},
    {"Kartenstapel nach unten (F9)", "mnuNaechstePosition"},
    {"Hilfefunktion (F1)", "mnuHilfe"},
    {"Listendarstellung (Ctrl+Z)", "mnuListendarstellung"},
};

} // namespace

// The action goes into m_befehle under its name and is added to the window, so that its shortcut
// works even when no menu holds it.
QAction* frmMain::Anlegen(const QString& name, const QString& text, const QKeySequence& taste,
                          std::function<void()> tun) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(taste);
    // The key fires while any widget of this window has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [tun = std::move(tun)] { tun(); });
    m_befehle[name] = a;
    addAction(a);
    return a;
}

// The gate for menu and key commands. It copies the list's placing mode and the test state into
// the command state, then lets BefehlPruefen decide for this class whether to go on. BefehlPruefen
// is told whether the tree has entries and is given the call that saves the field being edited.
// The command then runs under the error location Orte::Befehl.
void frmMain::Ausfuehren(Befehlsklasse klasse, const std::function<void()>& befehl) {
    m_p.befehl.plazieren = m_baum.liste.plaziermodus;
    m_p.befehl.testmodus = m_p.test != Testmodus::Aus;
    // Saving the field being edited is part of the command: damage to the
    // card file found there stops it too.
    const Befehlsrahmen rahmen;
    // When the check refuses, neither the command nor BefehlBeenden runs, so the flags stay as the
    // check left them.
    if (!BefehlPruefen(m_p.befehl, klasse, !m_baum.baum.leer(),
                       [this] { m_editor->FeldSpeichern(); }))
        return;
    Schritt(Orte::Befehl, befehl);
    BefehlBeenden();
}

// Clears the busy and card-changed flags after a command. Ausfuehren calls it after each command
// that ran, and others can call it through Hauptfenster.
void frmMain::BefehlBeenden() {
    m_p.befehl.beschaeftigt = false;
    m_p.kartei.karteGeaendert = false;
}

// Registers the window's own commands; the subsystems add theirs through Anlegen before
// MenuesAufbauen builds the menus from all of them.
void frmMain::BefehleAnlegen() {
    using K = Befehlsklasse;
    // Turns a function on the tree context into an action that passes the gate with the given
    // class. For example, F2 leads to Ausfuehren(K::Baumanzeige, ...), which then calls
    // AstUmschalten(m_baum).
    auto baum = [this](const char* name, const char* text, QKeySequence taste, K klasse,
                       void (*tun)(Baumkontext&)) {
        Anlegen(QString::fromLatin1(name), QString::fromUtf8(text), taste,
                [this, klasse, tun] { Ausfuehren(klasse, [this, tun] { tun(m_baum); }); });
    };
    baum("mnuAst", "&Ast öffnen/schliessen", Qt::Key_F2, K::Baumanzeige, AstUmschalten);
    baum("mnuAlleOeffnen", "Alle Äste &öffnen", Qt::SHIFT | Qt::Key_F2, K::Baumanzeige,
         AlleAesteOeffnen);
    baum("mnuAnzahlOeffnen", "An&zahl zu öffnende Äste...", Qt::CTRL | Qt::SHIFT | Qt::Key_F2,
         K::Baumanzeige, AnzahlEbenenOeffnen);
    baum("mnuAlleSchliessen", "Alle Äste &schliessen", Qt::CTRL | Qt::Key_F2, K::Baumanzeige,
         AlleAesteSchliessen);
    baum("mnuVorige", "&Vorige Karte", Qt::Key_F3, K::Navigation, VorigeKarte);
    baum("mnuSeiteOben", "Seite nach &oben", Qt::SHIFT | Qt::Key_F3, K::Navigation, SeiteNachOben);
    baum("mnuErsteInEbene", "Erste K&arte in Ebene", Qt::CTRL | Qt::SHIFT | Qt::Key_F3,
         K::Navigation, ErsteKarteInEbene);
    baum("mnuErste", "&Erste Karte", Qt::CTRL | Qt::Key_F3, K::Navigation, ErsteKarte);
    baum("mnuNaechste", "&Nächste Karte", Qt::Key_F4, K::Navigation, NaechsteKarte);
    baum("mnuSeiteUnten", "Seite nach &unten", Qt::SHIFT | Qt::Key_F4, K::Navigation,
         SeiteNachUnten);
    baum("mnuLetzteInEbene", "Let&zte Karte in Ebene", Qt::CTRL | Qt::SHIFT | Qt::Key_F4,
         K::Navigation, LetzteKarteInEbene);
    baum("mnuLetzte", "&Letzte Karte", Qt::CTRL | Qt::Key_F4, K::Navigation, LetzteKarte);

    Anlegen(QStringLiteral("mnuStandard"), QStringLiteral("Als &Standard festlegen"), {},
            [this] { Ausfuehren(K::Kartei, [this] { AlsStandardFestlegen(m_p.kartei); }); });
    Anlegen(QStringLiteral("mnuBaumSichern"), QStringLiteral("&Baum sichern"), {},
            [this] { Ausfuehren(K::Normal, [this] { BaumSichernBefehl(); }); });
    // This switch does not go through the gate: it flips the flag and arranges the window again at
    // once, without check or flag reset.
    Anlegen(QStringLiteral("mnuListendarstellung"), QStringLiteral("&Listendarstellung"),
            Qt::CTRL | Qt::Key_Z, [this] {
                m_p.listeNeben = !m_p.listeNeben;
                FensterAnordnen();
            });
    Anlegen(QStringLiteral("mnuBeenden"), QStringLiteral("&Beenden"), {}, [this] { close(); });
    // The item carries no shortcut, and its text only shows F1; the QShortcut below is what reacts
    // to the key.
    Anlegen(QStringLiteral("mnuHilfe"), QStringLiteral("&Hilfe      F1"), {},
            [this] { HilfeZeigen(); });
    Anlegen(QStringLiteral("mnuInfo"), QStringLiteral("&Info"), {}, [this] { Info(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { HilfeZeigen(); });

    // Keys that are the window's commands win over the fields' own use of them.
    for (QLineEdit* t : txt)
        t->installEventFilter(this);
    for (Richtextfeld* r : rtf)
        r->installEventFilter(this);
}

// Builds the menus from the table by recursion. Items whose command or submenu is missing drop
// out, and a menu left empty does not reach the menu bar.
void frmMain::MenuesAufbauen() {
    const std::vector<Menue> menues = {
        {"&Merkwerk",
         "mnuMerkwerk",
         {"mnuDrucken", "@Datenbank", "@Export", "mnuListendarstellung", "-", "mnuBeenden"}},
        {"&Kartei",
         "mnuDatenbank",
         {"mnuAndereOeffnen", "mnuNeueKartei", "-", "mnuStandard", "mnuBaumSichern",
          "mnuReorganisation"}},
        {"&Export", "mnuExport", {"mnuExportRTF", "mnuExportMerkwerk"}},
        {"&Baumstruktur",
         "mnuBaumstruktur",
         {"mnuAst", "-", "mnuAlleOeffnen", "mnuAnzahlOeffnen", "mnuAlleSchliessen"}},
        {"&Bearbeiten",
         "mnuBearbeiten",
         {"mnuVorige", "mnuSeiteOben", "mnuErsteInEbene", "mnuErste", "-", "mnuNaechste",
          "mnuSeiteUnten", "mnuLetzteInEbene", "mnuLetzte", "-", "mnuNeueKarte", "mnuKopieren",
          "mnuEinfuegen", "mnuLoeschen", "-", "mnuGrafik", "-", "mnuSuchen", "mnuErsetzen"}},
        {"&Verschieben",
         "mnuVerschieben",
         {"mnuEbeneLinks", "mnuEbeneRechts", "-", "mnuStapelVerschieben", "@Position"}},
        {"&Verschieben Stapel in Ebene",
         "mnuPosition",
         {"mnuErstePosition", "mnuVorigePosition", "mnuNaechstePosition", "mnuLetztePosition"}},
        {"&Format",
         "mnuFormat",
         {"mnuFormat0", "mnuFormat1", "mnuFormat2", "-", "mnuFormat4", "mnuFormat5", "-",
          "mnuFormat7", "-", "mnuFormat9", "mnuFormat10", "mnuFormat11", "-", "mnuFormat13",
          "mnuFormat14"}},
        {"&Testen",
         "mnuTesten",
         {"@Bereich", "mnuTestBegriff", "mnuTestDefinition", "mnuTestAus", "-", "mnuTestNaechste",
          "mnuTestLoesung", "-", "mnuSchwacheBevorzugen", "mnuLernstand"}},
        {"&Bereich wählen",
         "mnuBereich",
         {"mnuBereichAlle", "mnuBereichAst", "mnuBereichAktuell", "-", "mnuZufall",
          "mnuDatumsbereich", "mnuSchwierigkeitsgrad", "mnuTrefferquote", "mnuNurTestAktiv", "-",
          "mnuLernplan", "mnuLernplanEinstellungen"}},
        {"&Hilfe", "mnuHilfeMenue", {"mnuHilfe", "mnuInfo"}},
    };
    // Only these become menu bar entries; mnuDatenbank, mnuExport, mnuPosition and mnuBereich
    // appear only as submenus through their '@' entries.
    const std::vector<const char*> oben = {"mnuMerkwerk",    "mnuBaumstruktur", "mnuBearbeiten",
                                           "mnuVerschieben", "mnuFormat",       "mnuTesten",
                                           "mnuHilfeMenue"};
    // Built menus by object name, so that a submenu named twice is built only once.
    std::map<QString, QMenu*> gebaut;
    // Submenus first, so that their parents can take them.
    std::function<QMenu*(const QString&)> bauen = [&](const QString& name) -> QMenu* {
        if (gebaut.count(name)) return gebaut[name];
        const auto it = std::find_if(menues.begin(), menues.end(), [&](const Menue& m) {
            return name == QLatin1String(m.objektname);
        });
        if (it == menues.end()) return nullptr;
        auto* menue = new QMenu(QString::fromUtf8(it->titel), this);
        menue->setObjectName(name);
        // A separator waits until a later item exists and is kept only when the menu already has
        // items. So none stands first, last or doubled: without an mnuBeenden command, the "-"
        // before it in the first menu is dropped.
        bool trenner = false;
        for (const char* e : it->eintraege) {
            const QString n = QString::fromLatin1(e);
            if (n == QLatin1String("-")) {
                trenner = !menue->actions().isEmpty();
                continue;
            }
            QAction* a = nullptr;
            if (n.startsWith(QLatin1Char('@'))) {
                QMenu* unter = bauen(QStringLiteral("mnu") + n.mid(1));
                // An empty submenu counts as missing, like an action that does not exist.
                if (unter && !unter->actions().isEmpty()) a = unter->menuAction();
            } else {
                a = befehl(n);
            }
            if (!a) continue;
            if (trenner) menue->addSeparator();
            trenner = false;
            menue->addAction(a);
        }
        gebaut[name] = menue;
        return menue;
    };
    for (const char* name : oben) {
        QMenu* m = bauen(QString::fromLatin1(name));
        if (m && !m->actions().isEmpty()) menuBar()->addMenu(m);
    }
    ToolbarAufbauen();
}

// Places all 20 buttons; each is created even when its command is missing, and is then hidden.
void frmMain::ToolbarAufbauen() {
    for (int i = 0; i < 20; ++i) {
        auto* b = new QToolButton(m_toolbar);
        b->setObjectName(QStringLiteral("picCmd%1").arg(i));
        TippSetzen(*b, QString::fromUtf8(kKnoepfe[i].tipp));
        b->setIcon(Werkzeugsymbol(i));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Each button is 330 twips square at 15 twips from the top; its icon is 4 pixels smaller
        // in each direction.
        TwipsSetzen(b, kKnopfLinks[i], 15, 330, 330);
        b->setIconSize(b->size() - QSize(4, 4));
        picCmd[i] = b;
        QAction* a = befehl(QString::fromLatin1(kKnoepfe[i].befehl));
        b->setVisible(a != nullptr);
        if (!a) continue;
        // The click triggers the action, so the button takes the same path as the menu and the
        // key.
        connect(b, &QToolButton::clicked, this, [b, a] {
            // The button keeps a border while its command runs.
            b->setAutoRaise(false);
            a->trigger();
            b->setAutoRaise(true);
        });
    }
}

// Shows the waiting panel while the tree is written back to the card file under the error location
// BaumZurueckschreiben. Then it hides the message window and hands the activation back to the main
// window.
void frmMain::BaumSichernBefehl() {
    m_meldungen.PanelZeigen(frmMessages::PanelWarten);
    Schritt(Orte::BaumZurueckschreiben, [&] { BaumSichern(*m_p.kartei.db, m_baum.baum); });
    m_meldungen.hide();
    activateWindow();
}

void frmMain::HilfeZeigen() {
    HilfeseiteZeigen(QString());
}

void frmMain::HilfeseiteZeigen(const QString& seite) {
    // No help while a command is busy; the flag is held only for the length of this call.
    if (m_p.befehl.beschaeftigt) return;
    m_p.befehl.beschaeftigt = true;
    if (!m_hilfe) {
        // The help text lies in the resources of a static library, which the
        // linker leaves out unless they are asked for by name.
        Q_INIT_RESOURCE(hilfe);
        // Made on the first call and kept. Without a parent the browser is a window of its own.
        m_hilfe = new QTextBrowser();
        m_hilfe->setObjectName(QStringLiteral("hilfe"));
        m_hilfe->setWindowTitle(QStringLiteral("Merkwerk - Hilfe"));
        m_hilfe->setOpenExternalLinks(false);
        m_hilfe->setSource(QUrl(QStringLiteral("qrc:/hilfe/merkwerk.html")));
        // 9000 twips square, converted with the main window's screen metrics.
        m_hilfe->resize(TwipsNachPixel(9000, this), TwipsNachPixel(9000, this));
    }
    // An empty page name keeps the page the browser shows, which on the first call is the start
    // page.
    if (!seite.isEmpty()) m_hilfe->setSource(QUrl(QStringLiteral("qrc:/hilfe/") + seite));
    m_hilfe->show();
    m_hilfe->raise();
    m_hilfe->activateWindow();
    m_p.befehl.beschaeftigt = false;
}

// Shows the info panel with its OK button visible, so it stays until OK, whose handler hides the
// button and the window again.
void frmMain::Info() {
    if (m_p.befehl.beschaeftigt) return;
    m_p.befehl.beschaeftigt = true;
    m_meldungen.infoOK()->show();
    m_meldungen.PanelZeigen(frmMessages::PanelInfo);
    m_p.befehl.beschaeftigt = false;
}
