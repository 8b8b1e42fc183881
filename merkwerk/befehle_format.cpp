/*
 * Builds the Format menu and runs its commands on the rich text field being edited. The
 * constructor creates the plain items from kEintraege, the size and colour submenus and the font
 * panel. MenueVerbinden, called once the menu named mnuFormat exists, marks the items from the
 * field's formatting each time the menu opens. The arrays mnuFormat, mnuSize and mnuColor are
 * indexed by menu position and shared by building, marking and clearing. Commands pass the gate as
 * class Format and keep the card's changed flag through Formatieren.
 */
#include "befehle_format.h"

#include "befehle_schrift.h"
#include "feldnamen.h"
#include "format/farbliste.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "hauptfenster.h"
#include "karteneditor.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/rtf/formatierung.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace {

const QString kNurRtf = QStringLiteral("Funktion nur bei RTF-Formatierungsfeldern verfügbar!");

struct Eintrag {
    int index;
    const char* text;
    QKeyCombination taste;
};

// The items of the menu; 1 and 2 are the submenus, 3, 6, 8 and 12
// separators.
const Eintrag kEintraege[] = {
    {0, "&Schriftformatierungen...", Qt::CTRL | Qt::Key_S},
    {4, "Grösse &plus 1 Punkt", Qt::CTRL | Qt::Key_P},
    {5, "Grösse &minus 1 Punkt", Qt::CTRL | Qt::Key_Q},
    {7, "&Ohne Attribute (Standard)", Qt::CTRL | Qt::Key_O},
    {9, "&Fett", Qt::CTRL | Qt::Key_F},
    {10, "&Kursiv", Qt::CTRL | Qt::Key_K},
    {11, "&Unterstrichen", Qt::CTRL | Qt::Key_U},
    {13, "&Hochgestellt", Qt::CTRL | Qt::Key_H},
    {14, "&Tiefgestellt", Qt::CTRL | Qt::Key_T},
};

// The items whose mark follows the selection.
constexpr int kMarkierbar[] = {9, 10, 11, 13, 14};

} // namespace

Formatbefehle* FormatbefehleAnlegen(Hauptfenster& f) {
    return new Formatbefehle(f);
}

Formatbefehle::Formatbefehle(Hauptfenster& f) : QObject(&f.fenster()), m_f(f) {
    setObjectName(QStringLiteral("formatbefehle"));
    for (const Eintrag& e : kEintraege) {
        const int i = e.index;
        // Each action's index goes into its lambda, so Format learns which item was chosen; the
        // object name carries the same index.
        mnuFormat[i] = m_f.Anlegen(QStringLiteral("mnuFormat%1").arg(i), QString::fromUtf8(e.text),
                                   e.taste, [this, i] { Format(i); });
    }
    for (int i : kMarkierbar)
        mnuFormat[i]->setCheckable(true);
    FormatmenuesAufbauen();
    // The font panel gets a callback rather than a field, so it finds the field being edited at
    // the moment it opens.
    m_schrift = new Schriftbefehl(f, [this] { return AktuellesFeld(); });
}

void Formatbefehle::FormatmenuesAufbauen() {
    auto untermenue = [this](int index, const char* text, const char* name) {
        auto* menue = new QMenu(&m_f.fenster());
        menue->setObjectName(QString::fromLatin1(name));
        // The submenu holders get an empty action; choosing them only opens the submenu.
        mnuFormat[index] = m_f.Anlegen(QStringLiteral("mnuFormat%1").arg(index),
                                       QString::fromUtf8(text), {}, [] {});
        mnuFormat[index]->setMenu(menue);
        return menue;
    };
    QMenu* groessen = untermenue(1, "Schrift&grösse", "mnuSize");
    for (int i = 0; i < int(mnuSize.size()); ++i) {
        // Item i stands for size kKleinsteGroesse + i, the same mapping that the marking and
        // Groesse use.
        mnuSize[i] =
            m_f.Anlegen(QStringLiteral("mnuSize%1").arg(i),
                        GroessenBeschriftung(kKleinsteGroesse + i), {}, [this, i] { Groesse(i); });
        mnuSize[i]->setCheckable(true);
        groessen->addAction(mnuSize[i]);
    }
    QMenu* farben = untermenue(2, "Schrift&farbe", "mnuColor");
    for (int i = 0; i < FarbAnzahl; ++i) {
        mnuColor[i] = m_f.Anlegen(QStringLiteral("mnuColor%1").arg(i), Farbliste()[size_t(i)].name,
                                  {}, [this, i] { Farbe(i); });
        mnuColor[i]->setCheckable(true);
        farben->addAction(mnuColor[i]);
    }
}

void Formatbefehle::MenueVerbinden() {
    auto* menue = m_f.fenster().findChild<QMenu*>(QStringLiteral("mnuFormat"));
    // Without that menu nothing is connected and the marks never update.
    if (!menue) return;
    connect(menue, &QMenu::aboutToShow, this, [this] {
        if (Richtextfeld* feld = AktuellesFeld())
            FormatmenueMarkieren(*feld);
        else
            FormatmenueLeeren();
    });
}

Richtextfeld* Formatbefehle::AktuellesFeld() {
    const int index = m_f.editor().bearbeitungsIndex();
    // A rich text index minus Kartenfeld::BegriffRTF selects the field, so BegriffRTF + 1 gives
    // Richtext(1); any other field gives null.
    return IstRichtext(index) ? &m_f.Richtext(index - Kartenfeld::BegriffRTF) : nullptr;
}

void Formatbefehle::FormatmenueMarkieren(Richtextfeld& feld) {
    const Formatmarken m = FormatmarkenLesen(feld);
    for (int i = 0; i < int(mnuSize.size()); ++i)
        mnuSize[i]->setChecked(kKleinsteGroesse + i == m.groesse);
    for (int i = 0; i < FarbAnzahl; ++i)
        mnuColor[i]->setChecked(i == m.farbe);
    mnuFormat[9]->setChecked(m.fett);
    mnuFormat[10]->setChecked(m.kursiv);
    mnuFormat[11]->setChecked(m.unterstrichen);
    mnuFormat[13]->setChecked(m.hochgestellt);
    mnuFormat[14]->setChecked(m.tiefgestellt);
}

void Formatbefehle::FormatmenueLeeren() {
    for (int i : kMarkierbar)
        mnuFormat[i]->setChecked(false);
    for (QAction* a : mnuSize)
        a->setChecked(false);
    for (QAction* a : mnuColor)
        a->setChecked(false);
}

// Runs a command through the gate of the formatting class. tun gives
// whether the card changed. The end of a command clears the changed flag;
// a formatting command keeps a change that was pending and adds its own.
template <class F> void Formatbefehle::Formatieren(const QString& ort, F tun) {
    bool& geaendert = m_f.programm().kartei.karteGeaendert;
    const bool vorher = geaendert;
    bool gelaufen = false;
    bool aendert = false;
    m_f.Ausfuehren(Befehlsklasse::Format, [&] {
        gelaufen = true;
        Schritt(ort, [&] { aendert = tun(); });
    });
    // gelaufen tells whether the gate let the command run; a refused command leaves the flag as it
    // was. Example: a change pending before and a formatting with nothing selected leave the flag
    // true.
    if (gelaufen) geaendert = vorher || aendert;
}

void Formatbefehle::Format(int index) {
    Richtextfeld* feld = AktuellesFeld();
    // The field is checked before the gate, so without a field no command starts and the busy flag
    // is never set.
    if (!feld) {
        dienste().dialoge->Meldung(kNurRtf);
        return;
    }
    QCoreApplication::processEvents();
    if (index == 0) {
        // The panel applies on "OK" and keeps the changed flag itself.
        m_f.Ausfuehren(Befehlsklasse::Format,
                       [this] { Schritt(Orte::Formatbefehl, [this] { m_schrift->Oeffnen(); }); });
        return;
    }
    Formatieren(Orte::Formatbefehl, [&] {
        // Formatbefehl maps the menu index to the formatting step; the card counts as changed only
        // when text is selected.
        FormatAusfuehren(*feld, Formatbefehl(index));
        return feld->selLength() > 0;
    });
}

void Formatbefehle::Groesse(int i) {
    Formatieren(Orte::Schriftgroesse, [&] {
        Richtextfeld* feld = AktuellesFeld();
        // Here the field is checked inside the gate, so the message shows only after the gate has
        // passed.
        if (!feld) {
            dienste().dialoge->Meldung(kNurRtf);
            return false;
        }
        // The base font: the whole field, whatever is selected.
        feld->setSchriftGroesse(kKleinsteGroesse + i);
        return feld->selLength() > 0;
    });
}

void Formatbefehle::Farbe(int i) {
    Formatieren(Orte::Schriftfarbe, [&] {
        Richtextfeld* feld = AktuellesFeld();
        // Without a field the colour command ends with no message and changes nothing.
        if (!feld) return false;
        feld->setSelColor(Farbwert(i));
        return feld->selLength() > 0;
    });
}
