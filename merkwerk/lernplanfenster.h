#pragma once

#include "merkwerk/lernplan/lernplaneinstellungen.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

// "Lernplan-&Einstellungen...": the desired chance of recall of the review
// schedule and whether the rating offers "Schwer" and "Leicht".
class Lernplanfenster : public QDialog {
    Q_OBJECT
  public:
    explicit Lernplanfenster(QWidget* eltern);

    void Zeigen(const Lernplaneinstellungen& e);
    // The window's values over the settings given.
    Lernplaneinstellungen Werte(Lernplaneinstellungen e) const;

    QSpinBox* spnBehalten = nullptr;
    QCheckBox* chkVierNoten = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
};
