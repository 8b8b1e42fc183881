#pragma once

// The print preview window: the sheets of a run as the printer would get
// them, one or two side by side, with page navigation and zoom.

#include "drucken/vorschau.h"
#include "plattform/systemdrucker.h"

#include <QDialog>
#include <QImage>

#include <map>

class QButtonGroup;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

// Zoom of the preview: the two fits, or a fixed percentage.
struct Vorschauzoom {
    enum class Art { Seitenbreite, GanzeSeite, Prozent };
    Art art = Art::GanzeSeite;
    int prozent = 100; // 50..400 with Art::Prozent
};

class frmVorschau : public QDialog {
    Q_OBJECT
  public:
    // `ziel` names the printer the sheets go to (shown below the sheets).
    frmVorschau(Vorschau& vorschau, const Systemdrucker::Blattmasse& masse, const QString& titel,
                const QString& ziel, QWidget* eltern = nullptr);

    int Seite() const { return m_seite; }
    int Seitenzahl() const { return m_vorschau.Seitenzahl(); }
    // 1 or 2 sheets side by side.
    int Nebeneinander() const { return m_nebeneinander; }
    Vorschauzoom Zoom() const { return m_zoom; }
    // Screen pixels per inch of paper at the current zoom.
    double PixelJeZoll() const;

    void SeiteZeigen(int seite);
    void Blaettern(int schritte); // in steps of the sheets shown
    void ZoomSetzen(Vorschauzoom zoom);
    void NebeneinanderSetzen(int anzahl);

    // The sheets as they are shown now, for a look at them.
    QImage Ansicht();

    QToolButton* cmdErste = nullptr;
    QToolButton* cmdZurueck = nullptr;
    QSpinBox* txtSeite = nullptr;
    QLabel* lblSeiten = nullptr;
    QToolButton* cmdVor = nullptr;
    QToolButton* cmdLetzte = nullptr;
    QComboBox* cboZoom = nullptr;
    QToolButton* optEineSeite = nullptr;
    QToolButton* optZweiSeiten = nullptr;
    QLabel* lblDrucker = nullptr;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    class Blattflaeche;

    void Aktualisieren();
    QImage Bild(int seite);

    Vorschau& m_vorschau;
    Systemdrucker::Blattmasse m_masse;
    int m_seite = 1;
    int m_nebeneinander = 1;
    Vorschauzoom m_zoom;
    bool m_beschaeftigt = false; // a sheet is being laid out
    QScrollArea* m_flaeche = nullptr;
    Blattflaeche* m_blaetter = nullptr;
    // The pictures of the sheets shown, at the zoom they were made for.
    std::map<int, QImage> m_bilder;
    double m_bilderDpi = 0;
};
