/*
 * Builds panel 3 with fixed twip positions. Each of the fourteen boxes is checked on leaving
 * through Pruefen, which copies the text into m_felder, lets SeitenWertPruefen decide, and then
 * lets Anzeigen write the results back. The two check boxes store 1 or 0 on each click, and the
 * name is stored on leaving its box. SeitenPanelFuellen fills everything from the report and puts
 * the unit into the labels.
 */
#include "seitenpanel.h"

#include "gemeinsam/steuerelemente.h"
#include "verlassen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These are the initial captions; SeitenPanelFuellen replaces the "(mm)" part with the current
// unit.
const char* const kBeschriftungen[14] = {
    "Seitenbreite (mm)",     "Seitenhöhe (mm)",       "Linker Rand (mm)",
    "Oberer Rand (mm)",      "Rechter Rand (mm)",     "Unterer Rand (mm)",
    "Ausgleich linker Rand", "Ausgleich oberer Rand", "Anzahl Zeilen je Blatt",
    "Anzahl Spalten Blatt",  "Linker Rand (mm)",      "Oberer Rand (mm)",
    "Rechter Rand (mm)",     "Unterer Rand (mm)"};

} // namespace

Seitenpanel::Seitenpanel(Designer& d, QWidget* parent) : QWidget(parent), m_d(d) {
    setObjectName(QStringLiteral("pic3"));
    TwipsSetzen(this, 0, 0, 6480, 5340);
    const char* const rahmen[3] = {"Reportname", "Seiteninformationen", "Hauptbereich"};
    const int oben[3] = {60, 780, 2580};
    const int hoehe[3] = {660, 1740, 2100};
    for (int k = 0; k < 3; ++k) {
        frmRpt[size_t(k)] =
            Steuerelement<QGroupBox>(this, Name("frmRpt", k), 120, oben[k], 6240, hoehe[k]);
        frmRpt[size_t(k)]->setTitle(QString::fromLatin1(rahmen[k]));
    }
    txtRptName =
        Steuerelement<QLineEdit>(frmRpt[0], QStringLiteral("txtRptName"), 120, 270, 6000, 300);

    for (int i = 0; i < 14; ++i) {
        // Two columns; the first eight boxes in the sheet frame, the rest in
        // the main area.
        QGroupBox* f = frmRpt[i < 8 ? 1 : 2];
        // For example, i 9 goes into the main-area frame, row (9-8)/2 = 0, right column at x 3180,
        // y 300.
        const int zeile = (i < 8 ? i : i - 8) / 2;
        const int links = i % 2 == 0 ? 120 : 3180;
        const int y = 300 + zeile * 360;
        lblRpt[size_t(i)] = Steuerelement<QLabel>(f, Name("lblRpt", i), links, y, 2160, 240);
        lblRpt[size_t(i)]->setText(QString::fromUtf8(kBeschriftungen[i]));
        txtRpt[size_t(i)] =
            Steuerelement<QLineEdit>(f, Name("txtRpt", i), links + 2160, y - 30, 840, 300);
        BeimVerlassen(txtRpt[size_t(i)], [this, i] { Pruefen(i); });
    }
    const char* const haken[2] = {"Trennlinien zw. Bereichen", "Sortierung für die Rückseite"};
    for (int k = 0; k < 2; ++k) {
        chkRpt[size_t(k)] =
            Steuerelement<QCheckBox>(frmRpt[2], Name("chkRpt", k), 120, 1440 + k * 300, 4800, 255);
        chkRpt[size_t(k)]->setText(QString::fromUtf8(haken[k]));
        // clicked fires only on user action, not on setChecked, so filling the panel stores
        // nothing.
        connect(chkRpt[size_t(k)], &QCheckBox::clicked, this, [this, k](bool an) {
            m_d.report.seite[size_t(k == 0 ? Seite::Trennlinien : Seite::Rueckseite)] = an ? 1 : 0;
            if (neuZeichnen) neuZeichnen();
        });
    }
    cmdRpt[0] = Steuerelement<QPushButton>(this, Name("cmdRpt", 0), 5280, 4800, 1080, 375);
    cmdRpt[0]->setText(QStringLiteral("Zurück"));
    connect(cmdRpt[0], &QPushButton::clicked, this, [this] {
        if (zurueck) zurueck();
    });
    BeimVerlassen(txtRptName, [this] {
        ReportnameSetzen(m_d, txtRptName->text());
        if (neuZeichnen) neuZeichnen();
    });
}

// Only boxes whose text differs from m_felder are set, so the others are left as they stand.
void Seitenpanel::Anzeigen() {
    for (int i = 0; i < 14; ++i) {
        if (txtRpt[size_t(i)]->text() != m_felder.text[size_t(i)])
            txtRpt[size_t(i)]->setText(m_felder.text[size_t(i)]);
    }
}

void Seitenpanel::SeitenPanelFuellen() {
    window()->setWindowTitle(QStringLiteral("Reportgenerator: Seiteneinstellungen"));
    // The rewrite can repeat on every opening because everything from the first "(" onward is
    // replaced; captions without parentheses stay as they are.
    for (QLabel* l : lblRpt)
        l->setText(SeitenBeschriftung(l->text(), m_d.einheit));
    txtRptName->setText(m_d.report.name);
    // Text and tag start equal, so later leaving an untouched box stores nothing.
    SeitenfelderFuellen(m_d, m_felder);
    Anzeigen();
    chkRpt[0]->setChecked(FlagAn(m_d.Wert(Seite::Trennlinien)));
    chkRpt[1]->setChecked(FlagAn(m_d.Wert(Seite::Rueckseite)));
    txtRptName->setFocus();
}

void Seitenpanel::Pruefen(int i) {
    m_felder.text[size_t(i)] = txtRpt[size_t(i)]->text();
    const bool neu = SeitenWertPruefen(m_d, m_felder, i);
    Anzeigen();
    // The canvas redraws only when a value was actually stored.
    if (neu && neuZeichnen) neuZeichnen();
}
