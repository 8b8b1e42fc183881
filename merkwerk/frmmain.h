#pragma once

#include "befehle.h"
#include "karteizugriff.h"
#include "merkwerk/baum/baumliste.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QTextBrowser;
class QToolButton;
class Karteneditor;
class Kontrollkaestchen;
class Richtextfeld;
class Statusleiste;
class frmMessages;
struct Programm;

// The main window of the card program: menus, toolbar, the tree list with
// the card's fields, and the status bar. It mirrors the tree list model and
// sends every command through the gate.
class frmMain : public QMainWindow, public Baumanzeige {
    Q_OBJECT
  public:
    frmMain(Programm& p, frmMessages& meldungen);
    ~frmMain() override;

    // The start sequence after the start window shows; false when no card
    // file could be opened (the program then ends without a further word).
    bool Starten(const QString& arbeitsordner);

    // The end of the desktop session: saves the field being edited, writes
    // the tree and closes the card file without asking.
    void SitzungBeenden();
    // The session manager asks to save: the field and the tree, nothing closes.
    void SitzungSichern();

    void MeldungSetzen(const QString& text);
    void AnzahlAnzeigen();
    void FensterAnordnen();

    // Baumanzeige
    void ListeAnzeigen() override;
    void ScrollAnzeigen() override;
    void KarteAnzeigen(int eintrag) override;

    Programm& programm() { return m_p; }
    frmMessages& meldungen() { return m_meldungen; }
    Baumkontext& baum() { return m_baum; }
    Karteneditor& editor() { return *m_editor; }
    KarteiZugriff& zugriff() { return m_zugriff; }
    QAction* befehl(const QString& name) const;

    // A command of the window: its menus and toolbar find it by name, so an
    // action made here before the menus are built takes its place there.
    QAction* Anlegen(const QString& name, const QString& text, const QKeySequence& taste,
                     std::function<void()> tun);
    // Runs a command through the gate of its class and ends it afterwards.
    void Ausfuehren(Befehlsklasse klasse, const std::function<void()>& befehl);
    void BefehlBeenden();

    // The controls, named as in the window's design.
    QWidget* m_toolbar = nullptr;
    std::array<QToolButton*, 20> picCmd{};
    QWidget* picFormular = nullptr;
    QListWidget* lst = nullptr;
    QScrollBar* vsc = nullptr;
    QWidget* picDetail = nullptr;
    QLabel* lblBaum = nullptr;
    std::array<Richtextfeld*, 2> rtf{};
    std::array<QLineEdit*, 11> txt{};
    std::array<Kontrollkaestchen*, 2> chk{};
    QToolButton* picCmdGrafik = nullptr;
    QLabel* img = nullptr;
    std::array<QFrame*, 2> lin{};

    // Called for every key of the list before its own handling; true when
    // the key was used (the stack moves add their keys here).
    std::function<bool(QKeyEvent*)> listentasteZusatz;
    // Called for every mouse button released over the list.
    std::function<void(QMouseEvent*)> listenmausZusatz;
    // Called by the start once the card file is open (the report list).
    std::function<void()> nachDemOeffnen;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void ControlsAufbauen();
    void DetailAufbauen();
    void BefehleAnlegen();
    void MenuesAufbauen();
    void ToolbarAufbauen();
    bool Listentaste(QKeyEvent* k);
    void NachDemWechsel();
    void VorDemSchliessen();
    void BaumSichernBefehl();
    void HilfeZeigen();
    void Info();
    void Beenden();

    Programm& m_p;
    frmMessages& m_meldungen;
    KarteiZugriff m_zugriff;
    Baumkontext m_baum;
    Karteneditor* m_editor = nullptr;
    Statusleiste* m_status = nullptr;
    QTextBrowser* m_hilfe = nullptr;

    std::map<QString, QAction*> m_befehle;
    bool m_programmWaehlt = false; // the program changes the list selection
    bool m_scrollSetzen = false;   // the program sets the scroll bar
    bool m_beendet = false;
};
