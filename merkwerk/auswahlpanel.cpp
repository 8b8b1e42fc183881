/*
 * Builds the export-range panel: three radio options and the Abbrechen and OK buttons, placed in
 * twips, with each option's toggle storing its range in m_auswahl. Anzeigen records the target and
 * has the message window show the range panel, and Vorbereiten then sets the caption and
 * preselects "Aktueller Ast". OK runs inside Ausfuehren, applies the chosen range to the tree list
 * while keeping the list's own range choice, and then calls weiter with the target.
 */
#include "auswahlpanel.h"

#include "frmmessages.h"
#include "gemeinsam/twips.h"
#include "hauptfenster.h"
#include "programm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

// Only Rtf has its own anchor; every other target gets the card-file anchor.
QString AuswahlHilfeseite(Auswahlpanel::Ziel ziel) {
    return ziel == Auswahlpanel::Ziel::Rtf ? QStringLiteral("export.html#rtf")
                                           : QStringLiteral("export.html#kartei");
}

Auswahlpanel::Auswahlpanel(Hauptfenster& f) : m_f(f) {
    setObjectName(QStringLiteral("pic6"));
    TwipsSetzen(this, 0, 0, 4545, 1320);

    fraAuswahl = new QGroupBox(QStringLiteral("Auswahl der Karten"), this);
    fraAuswahl->setObjectName(QStringLiteral("fraAuswahl"));
    TwipsSetzen(fraAuswahl, 120, 60, 4305, 660);
    struct Option {
        const char* text;
        int links;
        int breite;
    };
    const Option optionen[3] = {
        {"Alle", 120, 780},
        {"Gesamter Ast", 900, 1620},
        {"Aktueller Ast", 2580, 1665},
    };
    for (int i = 0; i < 3; ++i) {
        optAuswahl[i] = new QRadioButton(QString::fromUtf8(optionen[i].text), fraAuswahl);
        optAuswahl[i]->setObjectName(QStringLiteral("optAuswahl%1").arg(i));
        TwipsSetzen(optAuswahl[i], optionen[i].links, 285, optionen[i].breite, 255);
        connect(optAuswahl[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Option i stands for Bereich(i + 1): "Alle" is AlleKarten (1), "Gesamter Ast" is
            // GesamterAst (2) and "Aktueller Ast" is AktuellerAst (3), so the order of optionen
            // must follow the enum. Only the option being turned on writes, so the option turned
            // off by the same click leaves m_auswahl alone.
            if (an) m_auswahl = Bereich(i + 1);
        });
    }

    const char* texte[2] = {"Abbrechen", "OK"};
    const int links[2] = {2010, 3210};
    // texte and links are indexed by the button constants, Abbrechen 0 and OK 1.
    for (int i : {Abbrechen, OK}) {
        cmdAuswahl[i] = new QPushButton(QString::fromLatin1(texte[i]), this);
        cmdAuswahl[i]->setObjectName(QStringLiteral("cmdAuswahl%1").arg(i));
        TwipsSetzen(cmdAuswahl[i], links[i], 840, 1215, 345);
        connect(cmdAuswahl[i], &QPushButton::clicked, this, [this, i] { AuswahlAusloesen(i); });
    }
}

void Auswahlpanel::Anzeigen(Ziel ziel) {
    m_ziel = ziel;
    m_f.meldungen().PanelZeigen(frmMessages::PanelBereich);
    m_f.meldungen().activateWindow();
}

void Auswahlpanel::Vorbereiten() {
    window()->setWindowTitle(m_ziel == Ziel::Rtf ? QStringLiteral("Auswahl für RTF-Export")
                                                 : QStringLiteral("Auswahl für Datenbank-Export"));
    optAuswahl[2]->setChecked(true);
    // Set here as well, because when option 2 is already checked, setChecked changes nothing and
    // no toggled signal arrives.
    m_auswahl = Bereich::AktuellerAst;
    show();
    optAuswahl[2]->setFocus();
}

void Auswahlpanel::AuswahlAusloesen(int knopf) {
    if (knopf == Abbrechen) {
        // While a command is busy, Abbrechen does nothing; otherwise the message window hides and
        // the main window comes back to the front.
        if (m_f.programm().befehl.beschaeftigt) return;
        m_f.meldungen().hide();
        m_f.fenster().show();
        m_f.fenster().activateWindow();
        return;
    }
    m_f.Ausfuehren(Befehlsklasse::Normal, [this] {
        // The range goes to the tree list now; the choice itself stays as
        // test mode and search left it, so that an export given up in the
        // file chooser changes nothing of theirs.
        Baumkontext& k = m_f.baum();
        const Bereich vorher = k.liste.bereich;
        k.liste.bereich = m_auswahl;
        BereichAnwenden(k);
        k.liste.bereich = vorher;
        if (weiter) weiter(m_ziel);
    });
}

void Auswahlpanel::keyPressEvent(QKeyEvent* e) {
    // Keys that the options and buttons leave to the panel.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AuswahlAusloesen(OK);
        return;
    case Qt::Key_Escape:
        AuswahlAusloesen(Abbrechen);
        return;
    case Qt::Key_F1:
        m_f.HilfeseiteZeigen(AuswahlHilfeseite(m_ziel));
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}
