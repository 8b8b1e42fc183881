#pragma once

// The font panel of both window programs: font, size, attributes and colour
// of a text, with a sample. It takes the values it shows and hands back
// what "OK" stores; the program decides what they apply to (the selection
// of a rich-text field, or a report object).

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

struct Schriftwahl {
    QString name; // empty shows "Arial"
    int groesse = 10;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int versatz = 0; // twips: above 0 raised, below 0 lowered
    int farbe = -1;  // index into the colour list; -1: the list keeps its choice
};

struct Farbname {
    QString name;
    QRgb wert;
};

// Where the sample's top lies, in twips of the drawing area: 180, moved by
// 10 twips per half of the size up (raised) or down (lowered).
int VorschauY(int groesse, bool hoch, bool tief);

class Schriftvorschau;

class Schriftpanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Fett = 0;
    static constexpr int Kursiv = 1;
    static constexpr int Unterstrichen = 2;
    static constexpr int Hochgestellt = 3;
    static constexpr int Tiefgestellt = 4;

    // `farben`: the program's 16 named colours in their order; `titel`: the
    // caption the window gets while the panel shows.
    Schriftpanel(std::vector<Farbname> farben, QString titel, QWidget* parent = nullptr);

    // Fills the controls with the values (the lists the first time only),
    // sets the window's caption, draws the sample and gives "Abbrechen" the
    // focus. The window itself is shown by its owner.
    void SchriftPanelOeffnen(const Schriftwahl& werte);
    void SchriftVorschau();

    // What "OK" stores: font and size of the sample, the three attributes,
    // the offset (180 minus the sample's top), the chosen colour's index.
    Schriftwahl Ergebnis() const;
    // The sample's top, in twips, as last drawn.
    int vorschauY() const { return m_y; }

    // "OK" and "Abbrechen"; the owner hides the window and redraws.
    std::function<void(const Schriftwahl&)> ok;
    std::function<void()> abbrechen;

    QGroupBox* frmFontAttribute = nullptr;
    QGroupBox* frmFontMuster = nullptr;
    QComboBox* cboFontname = nullptr;
    QComboBox* cboFontsize = nullptr;
    QComboBox* cboFontColor = nullptr;
    std::array<QCheckBox*, 5> chkAttribute{};
    Schriftvorschau* picRTF = nullptr;
    std::array<QPushButton*, 2> cmdFont{}; // "Abbrechen", "OK"

  private:
    void ListenFuellen();
    void AttributGeklickt(int i);
    int Groesse() const;
    QColor Farbe() const;

    std::vector<Farbname> m_farben;
    QString m_titel;
    bool m_fuellen = false;
    bool m_gefuellt = false;
    int m_y = 180;
};

// The white drawing area with "Textbeispiel".
class Schriftvorschau : public QWidget {
    Q_OBJECT
  public:
    explicit Schriftvorschau(QWidget* parent = nullptr);
    void Zeigen(const QFont& schrift, const QColor& farbe, int yTwips);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QFont m_schrift;
    QColor m_farbe;
    int m_y = 180;
    bool m_leer = true;
};
