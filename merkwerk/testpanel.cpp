/*
 * Builds the rating panel: a centred question and five buttons, each emitting bewertet with its
 * own index, placed in twips. It starts in the three-button form with "Schwer" and "Leicht"
 * hidden.
 */
#include "testpanel.h"

#include "gemeinsam/twips.h"

#include <QLabel>
#include <QPushButton>

Testpanel::Testpanel(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("pic1"));
    TwipsSetzen(this, 0, 0, 4680, 1260);
    auto* frage = new QLabel(QStringLiteral("Soll Ihre Lösung als richtig bewertet werden?"), this);
    frage->setObjectName(QStringLiteral("lblTest"));
    frage->setAlignment(Qt::AlignCenter);
    TwipsSetzen(frage, 120, 120, 4440, 360);

    const char* texte[5] = {"Abbrechen", "Ja", "Nein", "Schwer", "Leicht"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(texte[i]), this);
        b->setObjectName(QStringLiteral("cmdTest%1").arg(i));
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT bewertet(i); });
        cmdTest[i] = b;
    }
    // The tab order follows the left-to-right order of the five-button layout.
    setTabOrder(cmdTest[Abbrechen], cmdTest[Nein]);
    setTabOrder(cmdTest[Nein], cmdTest[Schwer]);
    setTabOrder(cmdTest[Schwer], cmdTest[Ja]);
    setTabOrder(cmdTest[Ja], cmdTest[Leicht]);
    VierNotenSetzen(false);
}

void Testpanel::VierNotenSetzen(bool an) {
    if (!an) {
        // From left to right: Abbrechen, Nein, Ja.
        const int links[3] = {180, 3300, 1740};
        // Only indices 0 to 2, Abbrechen, Ja and Nein, are placed here; Schwer and Leicht are
        // hidden below.
        for (int i = 0; i < 3; ++i)
            TwipsSetzen(cmdTest[i], links[i], 660, 1200, 405);
    } else {
        // Abbrechen, Nein, Schwer, Ja, Leicht in narrower buttons.
        const int links[5] = {120, 2820, 1020, 1920, 3720};
        for (int i = 0; i < 5; ++i)
            TwipsSetzen(cmdTest[i], links[i], 660, 840, 405);
    }
    cmdTest[Schwer]->setVisible(an);
    cmdTest[Leicht]->setVisible(an);
}

void Testpanel::Vorbereiten() {
    show();
    cmdTest[Nein]->setFocus();
}
