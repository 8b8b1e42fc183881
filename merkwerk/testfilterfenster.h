#pragma once

#include "merkwerk/testmodus/testfilter.h"

#include <QDialog>
#include <array>

class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The small window of one test filter ("&Datumsbereich...",
// "&Schwierigkeitsgrad", "&Trefferquote"): it shows the filter's fields,
// reads them on "OK" and hands on the whole filter set with its own part
// changed. It keeps the main window out while it is open, without blocking
// the caller.
class Testfilterfenster : public QDialog {
    Q_OBJECT
  public:
    enum class Art { Datum, Stufe, Quote };
    static constexpr int FilterAus = 0;
    static constexpr int Abbrechen = 1;
    static constexpr int OK = 2;

    Testfilterfenster(Art art, QWidget* eltern);

    // Fills the fields from the filter set (an inactive filter shows the
    // values last typed) and shows the window; heute for the defaults.
    void Zeigen(const Testfilter& filter, const QDate& heute);

    Art art() const { return m_art; }

    // Named as in the window; the tests reach them by these names.
    std::array<QPushButton*, 3> cmdFilter{}; // "Filter aus", "Abbrechen", "OK"
    std::array<QRadioButton*, 4> optDatum{}; // never, since the day, more than n days, entered
    QLineEdit* txtSeit = nullptr;
    QLineEdit* txtTage = nullptr;
    QLineEdit* txtVon = nullptr;
    QLineEdit* txtBis = nullptr;
    QLineEdit* txtStufeVon = nullptr;
    QLineEdit* txtStufeBis = nullptr;
    QLineEdit* txtQuote = nullptr;

  Q_SIGNALS:
    // "OK" with valid fields, or "Filter aus": the filter set to use.
    void gewaehlt(const Testfilter& filter);

  private:
    QLayout* DatumAufbauen();
    QLayout* StufeAufbauen();
    QLayout* QuoteAufbauen();
    QLayout* KnoepfeAufbauen();
    void Uebernehmen();
    void Ausschalten();

    Art m_art;
    Testfilter m_filter;
    QDate m_heute;
    bool m_gefuellt = false; // the fields hold values typed before
};
