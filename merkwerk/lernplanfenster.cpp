/*
 * Builds the settings dialog of the review schedule: a spin box for the desired recall rate in
 * percent and a check box for rating with four grades, with OK accepting and Abbrechen rejecting.
 * Zeigen loads the settings and opens the dialog window-modal. Werte reads the controls back over
 * the settings passed in, so fields the dialog does not show pass through unchanged.
 */
#include "lernplanfenster.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Lernplanfenster::Lernplanfenster(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frmLernplan"));
    setWindowTitle(QStringLiteral("Merkwerk: Lernplan"));

    spnBehalten = new QSpinBox(this);
    spnBehalten->setObjectName(QStringLiteral("spnBehalten"));
    // setValue in Zeigen clamps a stored rate outside this range to its nearest end.
    spnBehalten->setRange(BehaltenMinimum, BehaltenMaximum);
    spnBehalten->setSuffix(QStringLiteral(" %"));
    chkVierNoten =
        new QCheckBox(QStringLiteral("Bewertung auch mit \"&Schwer\" und \"&Leicht\""), this);
    chkVierNoten->setObjectName(QStringLiteral("chkVierNoten"));
    auto* hinweis = new QLabel(QStringLiteral("Je höher die Quote, desto öfter kommen die Karten "
                                              "wieder."),
                               this);
    hinweis->setWordWrap(true);

    auto* formular = new QFormLayout;
    auto* beschriftung = new QLabel(QStringLiteral("Gewünschte &Behaltensquote:"), this);
    beschriftung->setBuddy(spnBehalten);
    formular->addRow(beschriftung, spnBehalten);
    formular->addRow(hinweis);
    formular->addRow(chkVierNoten);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter in the spin box.
    cmdOK->setDefault(true);
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbrechen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addLayout(knoepfe);
}

void Lernplanfenster::Zeigen(const Lernplaneinstellungen& e) {
    spnBehalten->setValue(e.behalten);
    chkVierNoten->setChecked(e.vierNoten);
    // Focus and selection let typing replace the rate at once.
    spnBehalten->setFocus();
    spnBehalten->selectAll();
    // open returns at once; the caller learns the outcome through the dialog's signals and then
    // reads Werte.
    open();
}

// e is taken by value, so the caller's settings change only through the returned copy.
Lernplaneinstellungen Lernplanfenster::Werte(Lernplaneinstellungen e) const {
    e.behalten = spnBehalten->value();
    e.vierNoten = chkVierNoten->isChecked();
    return e;
}
