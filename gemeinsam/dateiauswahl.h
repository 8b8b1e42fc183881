#pragma once

// The programs' own file chooser: one panel of the message window that serves
// every purpose. A mode is data (caption, first filter, name box, start
// folder, what OK does), so each program registers the modes it needs.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What OK hands to the mode: the checked name, the folder (ending with
// "/"), both joined, and whether that file exists.
struct Dateiwahl {
    QString name;
    QString ordner;
    QString pfad;
    bool vorhanden = false;
};

struct Dateiauswahlmodus {
    QString titel;        // the message window's caption
    QString ersterFilter; // e.g. "Datenbank-Dateien (*.mdb)"
    // The name box's text when the panel opens; empty: the box keeps what it has.
    std::function<QString()> name;
    std::function<QString()> startordner;
    std::function<void(const Dateiwahl&)> ok;
    // Called instead of ok when the name is refused or the folder is missing.
    std::function<void()> fehlgeschlagen;
    std::function<void()> abbrechen;
    // The help page F1 shows; empty: the program's help as it stands.
    QString hilfe;
};

inline const QString AlleDateienFilter = QStringLiteral("Alle Dateien (*.*)");

// The file pattern of a filter text: what stands between its first "(" and
// first ")"; "*.*" without both.
QString FilterMuster(const QString& filter);

// The 8.3 rule: the base before the first "." has 1 to 8 characters, the
// extension at most 3; a name without "." takes the pattern's extension.
// A valid name becomes base "." extension (without the dot when there is no
// extension); an invalid one is told to the user and becomes empty.
bool DateinamePruefen(QString& name, const QString& muster);

// When the file exists, asks whether to overwrite it; true to go on.
bool UeberschreibenFragen(const QString& pfad);

class Dateiauswahl : public QWidget {
    Q_OBJECT
  public:
    explicit Dateiauswahl(QWidget* parent = nullptr);

    void ModusSetzen(const QString& name, Dateiauswahlmodus modus);
    bool HatModus(const QString& name) const { return m_modi.count(name) > 0; }

    // Sets the panel up for the mode and shows it through `zeigen`.
    void DateiauswahlZeigen(const QString& modus);
    // Shows the folder, or the fallback folder when it does not exist.
    void OrdnerSetzen(const QString& ordner);
    // The file list shows what matches the filter text's pattern.
    void MusterSetzen(const QString& filter);

    void OK();
    void Abbrechen();

    QString modus() const { return m_modus; }
    QString ordner() const { return m_ordner; }
    QString muster() const { return m_muster; }

    // Hooks of the program that holds the panel.
    std::function<void()> zeigen;          // shows the panel (the message window's panel 5)
    std::function<void()> schliessen;      // hides it again, before OK or Abbrechen act
    std::function<QString()> ersatzordner; // shown when a folder does not exist
    bool doppelklickIstOK = true;          // double click on a file and Enter in the name act as OK
    // F1: shows the program's help at the mode's page.
    std::function<void(const QString&)> hilfeZeigen;

    // The panel's controls; their object names are these names.
    QLineEdit* txtDatei = nullptr;
    QListWidget* fil = nullptr;
    QLabel* lblPfad = nullptr;
    QListWidget* vrz = nullptr;
    QComboBox* cboFilter = nullptr;
    QPushButton* cmdDatei[2] = {nullptr, nullptr};

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void OrdnerZeigen(const QString& ordner);
    void DateienZeigen();
    void OrdnerGewaehlt(QListWidgetItem* item);

    std::map<QString, Dateiauswahlmodus> m_modi;
    QString m_modus;
    QString m_ordner; // absolute, without "/" at the end (except the root)
    QString m_muster = QStringLiteral("*.*");
    bool m_fuellen = false;
};
