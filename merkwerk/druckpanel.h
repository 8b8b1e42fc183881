#pragma once

// Card printing in the card program: the print panel of the message window,
// the card range of a run, and the card data the print engine reads from the
// open card file and the stack tree.

#include "drucken/druck.h"
#include "drucken/druckquelle.h"
#include "drucken/report.h"
#include "drucken/reports.h"
#include "plattform/systemdrucker.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Tabelle;
class Hauptfenster;
struct BaumZustand;
struct Baumkontext;
struct KarteiZustand;

// The card choice of the panel, in the order of its option buttons.
enum class Druckauswahl { Alle = 0, GesamterAst = 1, AktuellerAst = 2 };

struct Druckbereich {
    int erster = 0;
    int letzter = 0;
};

// The entries a run covers when entry e is current.
Druckbereich DruckbereichBerechnen(const BaumZustand& baum, int e, Druckauswahl auswahl);

// Card data by tree entry from the open card file. It reads through a cursor
// of its own, so that the card shown in the main window stays put.
class KarteiDruckquelle : public Druckquelle {
  public:
    KarteiDruckquelle(KarteiZustand& kartei, Baumkontext& baum);
    ~KarteiDruckquelle() override;

    bool KarteSuchen(int eintrag) override;
    std::optional<QString> Feld(const QString& name) override;
    QByteArray Formatkette(const QString& name) override;
    bool Markiert() override;
    QStringList Feldnamen() override;
    QString BaumZeile(int eintrag) override;
    QString BaumPfad(int eintrag) override;
    QString Grafikordner() override;
    void KarteMerken() override;
    void KarteWiederherstellen() override;

  private:
    Tabelle& Cursor();
    bool Suchen(qint32 laufnummer);
    bool HatKarte();

    KarteiZustand& m_kartei;
    Baumkontext& m_baum;
    std::unique_ptr<Tabelle> m_cursor;
    qint32 m_gemerkt = 0;
};

// Panel 2 of the message window: the report and the cards to print.
class Druckpanel : public QWidget {
    Q_OBJECT
  public:
    // The two buttons cmdDrucken(0) and cmdDrucken(1).
    static constexpr int Abbrechen = 0;
    static constexpr int Drucken = 1;

    explicit Druckpanel(Hauptfenster& f);

    // What PanelZeigen (2) does before the panel shows.
    void Vorbereiten();
    // The command "&Drucken...", after the gate.
    void DruckenAnzeigen();
    void ReportWaehlen(int index);
    void DruckenAusloesen(int knopf);
    // "Vorschau": the sheets of the chosen report and range on screen.
    void VorschauZeigen();
    // "Drucker...": the system's print dialog chooses where runs go.
    void DruckerWaehlen();
    // Where the next run goes, as the panel shows it.
    QString Druckziel() const;

    // The report chosen last; print objects may change it during a run.
    const Reportdefinition& report() const { return m_report; }

    Reportliste reports;
    // Where a run goes; the PDF lands in the program folder when the
    // machine has no printer (tests always print to the PDF).
    Systemdrucker::Ziel druckziel = Systemdrucker::Ziel::Standarddrucker;
    // The printer or PDF file chosen for the program run; empty: as above.
    Druckerwahl druckerwahl;

    QGroupBox* frmDruckenReport = nullptr;
    QLabel* lbl0 = nullptr;
    QComboBox* cboDruckenReporte = nullptr;
    QGroupBox* frmDruckenSeiten = nullptr;
    std::array<QRadioButton*, 3> optDrucken{};
    QCheckBox* chkMarkierte = nullptr;
    QCheckBox* chkLeere = nullptr;
    std::array<QPushButton*, 2> cmdDrucken{};
    QLabel* lblDrucken = nullptr;
    QPushButton* cmdVorschau = nullptr;
    QPushButton* cmdDrucker = nullptr;
    QLabel* lblDrucker = nullptr;

  protected:
  private:
    class Rueckmeldung;

    void OptionenZuruecksetzen();
    Druckauswahl Auswahl() const;
    bool Bereit();
    Druckauftrag Auftrag() const;
    void Drucklauf();
    void ZielZeigen();

    Hauptfenster& m_f;
    Reportdefinition m_report;
    bool m_gewaehlt = false; // a report has been read
    bool m_laeuft = false;   // a run goes on
};
