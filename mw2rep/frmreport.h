#pragma once

// The designer's main window: menus, the toolbar with zoom list, position
// and name, the canvas with its scroll bars. It shows the designer's state
// and routes the commands to the core; the panels live in the message
// window.

#include "designer.h"
#include "reportablauf.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <vector>

class Dateiauswahl;
class Leinwand;
class Objektpanel;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QTextBrowser;
class Schriftpanel;
class Seitenpanel;
class Verlauf;
class frmMessages;
struct Dateiwahl;

class frmReport : public QMainWindow {
    Q_OBJECT
  public:
    frmReport(Designer& d, frmMessages& meldungen, QWidget* parent = nullptr);
    ~frmReport() override;

    // Window Load: places the window over the screen, unit mm, then the
    // question whether to open a report or begin a new one.
    void Laden();

    // Shows the designer's state: canvas, scroll bars, menus, toolbar.
    void Anzeigen();

    // Commands, as the menus run them.
    void SeitenPanelZeigen();
    void ObjektPanelZeigen();
    void SchriftBefehl();
    // Asks for the grid's spacing in the display unit.
    void RasterabstandFragen();
    void Testdruck();
    // The test sheet on screen instead of paper.
    void TestdruckVorschau();
    void HilfeZeigen();
    void EinheitSetzen(int index);
    void ZoomSetzen(int index);
    // One step of the wheel's ladder about a pixel of the canvas, which
    // keeps its point of the sheet.
    void ZoomSchritt(int richtung, QPoint pixel);
    // "An Fenster anpassen": the whole sheet in the view.
    void FensterAnpassen();
    void ObjektAuswahl(int index);

    Designer& designer() { return m_d; }
    frmMessages& meldungen() { return m_meldungen; }
    Oberflaeche& oberflaeche() { return m_ui; }
    Leinwand* leinwand() const { return pic; }
    Dateiauswahl* dateiauswahl() const { return m_datei; }
    Objektpanel* objektpanel() const { return m_objekt; }
    Seitenpanel* seitenpanel() const { return m_seite; }
    Schriftpanel* schriftpanel() const { return m_schrift; }
    QMenu* bearbeiten() const { return m_bearbeiten; }
    QAction* aktion(const QString& name) const;
    Verlauf& verlauf() { return *m_verlauf; }
    // After a change to the report: the history takes it as a step.
    void Festhalten();

    // Where the test print goes: the default printer, or the PDF when there
    // is none (tests always print to the PDF).
    bool testdruckAufPdf = false;

    QWidget* picToolbar = nullptr;
    QComboBox* cboAnsicht = nullptr;
    QLabel* lblPosX = nullptr;
    QLabel* lblPosY = nullptr;
    QLabel* lblName = nullptr;
    QScrollBar* hsc = nullptr;
    QScrollBar* vsc = nullptr;
    QWidget* picBottom = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void MenuesBauen();
    QAction* Befehl(QMenu* menu, const char* name, const QString& text, const QKeySequence& taste,
                    std::function<void()> aktion);
    void PanelsBauen();
    void DateimodiSetzen();
    void ArbeitsflaecheAnordnen();
    void AuswahlmenueAufbauen();
    void Blaettern();
    void PositionZeigen();
    void Ablegen();
    // The message window hides, this window comes back to the front.
    void Zurueck();
    void Bearbeiten(std::function<void()> befehl);

    Designer& m_d;
    frmMessages& m_meldungen;
    Oberflaeche m_ui;
    Leinwand* pic = nullptr;
    QWidget* m_flaeche = nullptr; // clips the canvas between the bars
    Dateiauswahl* m_datei = nullptr;
    Objektpanel* m_objekt = nullptr;
    Seitenpanel* m_seite = nullptr;
    Schriftpanel* m_schrift = nullptr;
    QMenu* m_bearbeiten = nullptr;
    QMenu* m_auswahl = nullptr;
    std::vector<QAction*> m_objAuswahl;
    std::vector<QString> m_namenGezeigt; // the captions the menu shows
    int m_aktuellGezeigt = -1;
    std::array<QAction*, 5> m_mass{};
    std::array<QAction*, 5> m_ansicht{};
    std::array<QAction*, 5> m_objArt{};
    std::unique_ptr<QTextBrowser> m_hilfe;
    std::unique_ptr<Verlauf> m_verlauf;
    QAction* m_rueckgaengig = nullptr;
    QAction* m_raster = nullptr;
    QAction* m_wiederherstellen = nullptr;
    int m_zellenStand = -1; // the cells last laid out
    bool m_anzeigen = false;
};
