#pragma once

#include "befehle.h"
#include "hauptfenster.h"
#include "karteizugriff.h"
#include "merkwerk/baum/baumliste.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <vector>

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
class Karteipruefung;
class Kontrollkaestchen;
class Richtextfeld;
class Statusleiste;
class frmMessages;
struct Programm;

// The main window of the card program: menus, toolbar, the tree list with
// the card's fields, and the status bar. It mirrors the tree list model and
// sends every command through the gate. The subsystems add their commands
// through the Hauptfenster side (see aufbau.h); then MenuesAufbauen builds
// the menus and the toolbar from the commands that exist.
class frmMain : public QMainWindow, public Baumanzeige, public Hauptfenster {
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

    // Builds the menus and the toolbar from the commands that exist; once,
    // after the subsystems added theirs.
    void MenuesAufbauen();

    void FensterAnordnen();

    // Baumanzeige
    void ListeAnzeigen() override;
    void ScrollAnzeigen() override;
    void KarteAnzeigen(int eintrag) override;

    // Hauptfenster
    QAction* Anlegen(const QString& name, const QString& text, const QKeySequence& taste,
                     std::function<void()> tun) override;
    QAction* befehl(const QString& name) const override;
    void Ausfuehren(Befehlsklasse klasse, const std::function<void()>& befehl) override;
    void BefehlBeenden() override;
    Programm& programm() override { return m_p; }
    frmMessages& meldungen() override { return m_meldungen; }
    Baumkontext& baum() override { return m_baum; }
    Karteneditor& editor() override { return *m_editor; }
    void MeldungSetzen(const QString& text) override;
    void AnzahlAnzeigen() override;
    void HilfeseiteZeigen(const QString& seite) override;
    QWidget& fenster() override { return *this; }
    QListWidget& Liste() override { return *lst; }
    Richtextfeld& Richtext(int n) override { return *rtf[size_t(n)]; }
    QLineEdit& Textfeld(int i) override { return *txt[size_t(i)]; }
    QWidget& Kaestchen(int i) override;
    QLabel& Bild() override { return *img; }
    QToolButton& Grafikknopf() override { return *picCmdGrafik; }
    void ListentasteAnmelden(std::function<bool(QKeyEvent*)> behandeln) override;
    void ListenmausAnmelden(std::function<void(QMouseEvent*)> behandeln) override;
    void BeimStartAnmelden(std::function<void()> tun) override;

    KarteiZugriff& zugriff() { return m_zugriff; }
    Karteipruefung& pruefung() { return *m_pruefung; }

    // The controls, named as in the window's design.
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

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool StartenBisZurErstenKarte(const QString& arbeitsordner);
    void ControlsAufbauen();
    void DetailAufbauen();
    void BefehleAnlegen();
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
    Karteipruefung* m_pruefung = nullptr;
    QWidget* m_toolbar = nullptr;
    Statusleiste* m_status = nullptr;
    QTextBrowser* m_hilfe = nullptr;

    std::map<QString, QAction*> m_befehle;
    std::vector<std::function<bool(QKeyEvent*)>> m_listentasten;
    std::vector<std::function<void(QMouseEvent*)>> m_listenmaus;
    std::vector<std::function<void()>> m_beimStart;
    bool m_programmWaehlt = false; // the program changes the list selection
    bool m_scrollSetzen = false;   // the program sets the scroll bar
    bool m_beendet = false;
};
