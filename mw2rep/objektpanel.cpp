/*
 * Builds the panel for editing the current object: a frame for position and size in the display
 * unit, a frame for placement and two flags, five option frames stacked at one place of which only
 * the current kind's is shown, and two buttons with a size hint below. The constructor runs Bauen,
 * OptionenBauen, Verbinden and Anordnen in that order, as connections and layout need the
 * controls. ObjektPanelOeffnen fills the controls from the current object, and the handlers write
 * each edit straight back to it, then call the optional neuZeichnen. The callbacks grafikWaehlen,
 * zurueck and schrift are only invoked when set.
 */
#include "objektpanel.h"

#include "ansicht.h"
#include "gemeinsam/farbnamen.h"
#include "gemeinsam/steuerelemente.h"
#include "objektwerte.h"
#include "seitenwerte.h"
#include "verlassen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The panel's measures are in twips; the frames leave 120 on each side of the 5400 wide panel.
constexpr int kBreite = 5400;
constexpr int kRahmenBreite = 5160;
constexpr int kHoehe0 = 1020;
constexpr int kHoehe1 = 1080;
// The option frames start at 2280, below both upper frames with 60 between each.
constexpr int kOptionenOben = 60 + kHoehe0 + 60 + kHoehe1 + 60;
constexpr int kKnopfHoehe = 375;
// Heights of the five option frames, by kind.
constexpr std::array<int, 5> kOptionenHoehe = {1740, 2220, 1740, 1620, 1380};
// Right edge of the controls inside a frame.
constexpr int kInnenRechts = 5040;

// Indexed by the kind value, the same order as the option frames and kOptionenHoehe.
const QString kArtNamen[5] = {QStringLiteral("Feldobjekt"), QStringLiteral("Textobjekt"),
                              QStringLiteral("Kombiobjekt"), QStringLiteral("Grafikobjekt"),
                              QStringLiteral("Rahmen-/Linienobjekt")};

} // namespace

Objektpanel::Objektpanel(Designer& d, QWidget* parent) : QWidget(parent), m_d(d) {
    setObjectName(QStringLiteral("pic4"));
    Bauen();
    OptionenBauen();
    Verbinden();
    // Gives a first layout before any object is opened.
    Anordnen(Textobjekt);
}

void Objektpanel::Bauen() {
    frmObjekte[0] =
        Steuerelement<QGroupBox>(this, Name("frmObjekte", 0), 120, 60, kRahmenBreite, kHoehe0);
    frmObjekte[0]->setTitle(QStringLiteral("Positionierung und Grösse"));
    const char* const masse[4] = {"Links (mm)", "Oben (mm)", "Breite (mm)", "Höhe (mm)"};
    // Two columns of two rows: j 0 and 1 on the left, even j on the upper row; j must match the
    // first four entries of wert, which ObjektPanelOeffnen reads by the same index.
    for (int j = 0; j < 4; ++j) {
        const int links = j < 2 ? 120 : 2640;
        const int oben = j % 2 == 0 ? 300 : 660;
        lblObj[size_t(j)] =
            Steuerelement<QLabel>(frmObjekte[0], Name("lblObj", j), links, oben, 1320, 240);
        lblObj[size_t(j)]->setText(QString::fromUtf8(masse[j]));
        txtObj[size_t(j)] = Steuerelement<QLineEdit>(frmObjekte[0], Name("txtObj", j), links + 1380,
                                                     oben - 30, 960, 300);
    }

    frmObjekte[1] = Steuerelement<QGroupBox>(this, Name("frmObjekte", 1), 120, 60 + kHoehe0 + 60,
                                             kRahmenBreite, kHoehe1);
    frmObjekte[1]->setTitle(QStringLiteral("Allgemeine Angaben"));
    optObj[0] = Steuerelement<QRadioButton>(frmObjekte[1], Name("optObj", 0), 120, 240, 2400, 255);
    optObj[0]->setText(QStringLiteral("Drucken in jeder Zelle"));
    optObj[1] = Steuerelement<QRadioButton>(frmObjekte[1], Name("optObj", 1), 2520, 240, 2580, 255);
    optObj[1]->setText(QStringLiteral("Drucken einmal auf Seite"));
    chkObj[0] = Steuerelement<QCheckBox>(frmObjekte[1], Name("chkObj", 0), 120, 600, 3600, 255);
    chkObj[0]->setText(QStringLiteral("Objekte ohne Inhalte ignorieren"));
    chkObj[1] = Steuerelement<QCheckBox>(frmObjekte[1], Name("chkObj", 1), 3720, 600, 1320, 255);
    chkObj[1]->setText(QStringLiteral("Variable Höhe"));
    chkObj[1]->hide();

    // Its place and the buttons' places are set again by Anordnen.
    lblObjGroesse = Steuerelement<QLabel>(this, QStringLiteral("lblObjGrösse"), 120, 0, 2640, 480);
    const char* const knoepfe[2] = {"Zurück", "Schrift..."};
    for (int i = 0; i < 2; ++i) {
        cmdObj[size_t(i)] = Steuerelement<QPushButton>(this, Name("cmdObj", i),
                                                       i == 0 ? 4200 : 3000, 0, 1080, kKnopfHoehe);
        cmdObj[size_t(i)]->setText(QString::fromUtf8(knoepfe[i]));
    }
}

void Objektpanel::OptionenBauen() {
    // All five frames share one place; Anordnen shows only the current kind's.
    for (int k = 0; k < 5; ++k) {
        frmObjOptionen[size_t(k)] =
            Steuerelement<QGroupBox>(this, Name("frmObjOptionen", k), 120, kOptionenOben,
                                     kRahmenBreite, kOptionenHoehe[size_t(k)]);
        frmObjOptionen[size_t(k)]->setTitle(QStringLiteral("Optionen"));
    }
    // Alignment and line height of the three text kinds.
    for (int k = 0; k < 3; ++k) {
        QGroupBox* f = frmObjOptionen[size_t(k)];
        Beschriftung(f, QStringLiteral("Ausrichten"), 120, 300, 1500);
        cboObjAusrichten[size_t(k)] =
            Steuerelement<QComboBox>(f, Name("cboObjAusrichten", k), 1620, 270, 1440, 315);
        cboObjAusrichten[size_t(k)]->addItems(
            {QStringLiteral("Links"), QStringLiteral("Mitte"), QStringLiteral("Rechts")});
        Beschriftung(f, QStringLiteral("Zeilenhöhe in %"), 120, 660, 1500);
        txtObjProzent[size_t(k)] =
            Steuerelement<QLineEdit>(f, Name("txtObjProzent", k), 1620, 630, 720, 300);
    }
    QGroupBox* feld = frmObjOptionen[Feldobjekt];
    Beschriftung(feld, QStringLiteral("Feld"), 120, 1020, 1440);
    cboObjFelder =
        Steuerelement<QComboBox>(feld, QStringLiteral("cboObjFelder"), 1620, 990, 2160, 315);
    cboObjFelder->addItems(Feldliste());
    Beschriftung(feld, QStringLiteral("Anzahl Zeichen"), 120, 1380, 1440);
    txtObjZusatz =
        Steuerelement<QLineEdit>(feld, QStringLiteral("txtObjZusatz"), 1620, 1350, 720, 300);

    QGroupBox* text = frmObjOptionen[Textobjekt];
    Beschriftung(text, QStringLiteral("Textmarke"), 120, 1020, 1440);
    // Indexes 1 and 2 match Textobjekt and Kombiobjekt, so ObjektPanelOeffnen can index by kind.
    txtObjStandard[1] =
        Steuerelement<QLineEdit>(text, Name("txtObjStandard", 1), 1620, 990, 3420, 300);
    Beschriftung(text,
                 QStringLiteral("**=1 Sternchen, *P*=Druckseite, *S*=Seitentotal, *D*= Datum, "
                                "*N*=Datensatz, *Zahl*=ASCII-Wert (z.B. *145*)"),
                 120, 1380, 4920, 720);

    QGroupBox* kombi = frmObjOptionen[Kombiobjekt];
    Beschriftung(kombi, QStringLiteral("Definition"), 120, 1020, 1440);
    txtObjStandard[2] =
        Steuerelement<QLineEdit>(kombi, Name("txtObjStandard", 2), 1620, 990, 3420, 300);
    Beschriftung(kombi, QStringLiteral("Definitionsbeispiel: (Feld1)xxxxxxx(Feld2,5)xxxx"), 120,
                 1350, 4920);

    QGroupBox* grafik = frmObjOptionen[Grafikobjekt];
    Beschriftung(grafik, QStringLiteral("Grafik"), 120, 300, 960);
    txtObjGrafik =
        Steuerelement<QLineEdit>(grafik, QStringLiteral("txtObjGrafik"), 1080, 270, 2760, 300);
    cmdObjGrafik =
        Steuerelement<QPushButton>(grafik, QStringLiteral("cmdObjGrafik"), 3960, 255, 1080, 330);
    cmdObjGrafik->setText(QStringLiteral("Imporieren..."));
    // The button as wide as its caption needs in the desktop's font; the
    // path box takes what is left.
    const int rechts = TwipsNachPixel(kInnenRechts, grafik);
    const int knopf = std::max(cmdObjGrafik->width(), cmdObjGrafik->sizeHint().width());
    cmdObjGrafik->setGeometry(rechts - knopf, cmdObjGrafik->y(), knopf, cmdObjGrafik->height());
    // For example right edge 336, button 80, gap 8 and box left 72 leave a box 176 pixels wide.
    txtObjGrafik->resize(rechts - knopf - TwipsNachPixel(120, grafik) - txtObjGrafik->x(),
                         txtObjGrafik->height());
    Beschriftung(grafik, QStringLiteral("*G* = interne Grafik aufgrund Feld 'Grafik'"), 120, 660,
                 4920);
    Beschriftung(grafik, QStringLiteral("Skalierung"), 120, 1020, 960);
    txtObjProzent[3] =
        Steuerelement<QLineEdit>(grafik, Name("txtObjProzent", 3), 1080, 990, 720, 300);
    // Two lines where the font is too wide for one.
    Beschriftung(grafik, QStringLiteral("% (0 = Skalierung mit Objektmassen)"), 1920, 1020,
                 kInnenRechts - 1920, 480);

    QGroupBox* rahmen = frmObjOptionen[Rahmenobjekt];
    Beschriftung(rahmen, QStringLiteral("Farbe"), 120, 300, 960);
    cboObjFarbe =
        Steuerelement<QComboBox>(rahmen, QStringLiteral("cboObjFarbe"), 1080, 270, 1680, 315);
    // The entries follow Farbnamen's order, so the stored colour is the position in that list.
    for (const Farbname& f : Farbnamen())
        cboObjFarbe->addItem(f.name);
    chkObjColor =
        Steuerelement<QCheckBox>(rahmen, QStringLiteral("chkObjColor"), 120, 660, 2400, 255);
    chkObjColor->setText(QStringLiteral("Rahmen drucken"));
    Beschriftung(rahmen, QStringLiteral("Definition Linie: Objekthöhe auf min. Wert setzen!"), 120,
                 1020, 4920);
}

void Objektpanel::Verbinden() {
    // Lets every handler redraw without checking whether neuZeichnen is set.
    auto zeichnen = [this] {
        if (neuZeichnen) neuZeichnen();
    };
    for (int j = 0; j < 4; ++j) {
        // Applied on leaving the box; the helper may change the text, which is shown back, and the
        // canvas is redrawn only when the object changed.
        BeimVerlassen(txtObj[size_t(j)], [this, j, zeichnen] {
            QString text = txtObj[size_t(j)]->text();
            const bool geaendert = ObjektMassVerlassen(m_d, j, text, m_zuletzt[size_t(j)]);
            txtObj[size_t(j)]->setText(text);
            if (geaendert) zeichnen();
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optObj[size_t(i)], &QRadioButton::clicked, this, [this, i, zeichnen] {
            // Button 1 means once per page; the size hint is refreshed only when the placement
            // changed.
            if (!PlatzierungSetzen(m_d, i == 1)) return;
            lblObjGroesse->setText(GroessenHinweis(m_d));
            zeichnen();
        });
        connect(chkObj[size_t(i)], &QCheckBox::clicked, this, [this, i, zeichnen](bool an) {
            m_d.Aktuell().wert[size_t(i == 0 ? Obj::LeerIgnorieren : Obj::VariableHoehe)] = an;
            zeichnen();
        });
    }
    for (int k = 0; k < 3; ++k) {
        // The index 0 to 2 (Links, Mitte, Rechts) is stored as the alignment.
        connect(cboObjAusrichten[size_t(k)], &QComboBox::activated, this, [this, zeichnen](int i) {
            m_d.Aktuell().wert[Obj::Ausrichtung] = i;
            zeichnen();
        });
    }
    for (int k = 0; k < 4; ++k) {
        // k is the kind whose percent box was left; the corrected text is shown back.
        BeimVerlassen(txtObjProzent[size_t(k)], [this, k, zeichnen] {
            QString text = txtObjProzent[size_t(k)]->text();
            ProzentVerlassen(m_d, k, text);
            txtObjProzent[size_t(k)]->setText(text);
            zeichnen();
        });
    }
    // A click on an entry counts as well as a change of the entry.
    connect(cboObjFelder, &QComboBox::currentTextChanged, this,
            [this, zeichnen](const QString& name) {
                // While the panel is being filled, setting the index must not write the field name
                // back.
                if (m_fuellen) return;
                InhaltSetzen(m_d, name);
                zeichnen();
            });
    connect(cboObjFelder, &QComboBox::activated, this, [this, zeichnen] {
        InhaltSetzen(m_d, cboObjFelder->currentText());
        zeichnen();
    });
    connect(txtObjZusatz, &QLineEdit::textChanged, this, [this, zeichnen](const QString& text) {
        // Runs on each keystroke; writing a corrected text back raises textChanged again, so that
        // text passes once more through the check.
        if (const auto anzeigen = ZeichenanzahlAendern(m_d, text)) txtObjZusatz->setText(*anzeigen);
        zeichnen();
    });
    for (int k = 1; k <= 2; ++k) {
        BeimVerlassen(txtObjStandard[size_t(k)], [this, k, zeichnen] {
            InhaltSetzen(m_d, txtObjStandard[size_t(k)]->text());
            zeichnen();
        });
    }
    BeimVerlassen(txtObjGrafik, [this, zeichnen] {
        GrafikSetzen(m_d, txtObjGrafik->text());
        // The box shows what GrafikSetzen stored, not what was typed.
        txtObjGrafik->setText(m_d.Aktuell().inhalt);
        zeichnen();
    });
    connect(cmdObjGrafik, &QPushButton::clicked, this, [this] {
        if (grafikWaehlen) grafikWaehlen();
    });
    connect(cboObjFarbe, &QComboBox::activated, this, [this, zeichnen](int i) {
        m_d.Aktuell().wert[Obj::Farbe] = i;
        zeichnen();
    });
    connect(chkObjColor, &QCheckBox::clicked, this, [this, zeichnen](bool an) {
        // A checked box stores 0, which means the frame is printed.
        m_d.Aktuell().wert[Obj::Prozent] = an ? 0 : 100;
        zeichnen();
    });
    connect(cmdObj[0], &QPushButton::clicked, this, [this] {
        if (zurueck) zurueck();
    });
    connect(cmdObj[1], &QPushButton::clicked, this, [this] {
        if (schrift) schrift();
    });
}

void Objektpanel::Anordnen(int art) {
    for (int k = 0; k < 5; ++k)
        frmObjOptionen[size_t(k)]->setVisible(k == art);
    // An unknown kind shows no option frame and puts the buttons right below the upper frames.
    const int unten = kOptionenOben + (art >= 0 && art < 5 ? kOptionenHoehe[size_t(art)] : 0);
    const int knopfOben = unten + 90;
    for (QPushButton* k : cmdObj)
        TwipsSetzen(k, k == cmdObj[0] ? 4200 : 3000, knopfOben, 1080, kKnopfHoehe);
    TwipsSetzen(lblObjGroesse, 120, knopfOben - 60, 2760, 480);
    // For a text object the buttons sit at 2280 + 2220 + 90 = 4590, and the panel is 4590 + 375 +
    // 120 = 5085 high.
    TwipsSetzen(this, 0, 0, kBreite, knopfOben + kKnopfHoehe + 120);
}

void Objektpanel::ObjektPanelOeffnen() {
    const Reportobjekt& o = m_d.Aktuell();
    const int art = o.wert[Obj::Art];
    // Holds back the field list's change handler while controls are set from the object.
    m_fuellen = true;
    for (int j = 0; j < 4; ++j) {
        m_zuletzt[size_t(j)] = EinheitText(o.wert[size_t(j)], m_d.einheit);
        txtObj[size_t(j)]->setText(m_zuletzt[size_t(j)]);
        // Each label gets the current unit, derived from its present text.
        lblObj[size_t(j)]->setText(SeitenBeschriftung(lblObj[size_t(j)]->text(), m_d.einheit));
    }
    optObj[ProSeite(o) ? 1 : 0]->setChecked(true);
    chkObj[0]->setChecked(FlagAn(o.wert[Obj::LeerIgnorieren]));
    chkObj[1]->setChecked(FlagAn(o.wert[Obj::VariableHoehe]));
    // Laid out before the per-kind controls are filled, as the shown frame depends on the kind.
    Anordnen(art);
    lblObjGroesse->setText(GroessenHinweis(m_d));
    if (art >= Feldobjekt && art <= Kombiobjekt)
        cboObjAusrichten[size_t(art)]->setCurrentIndex(o.wert[Obj::Ausrichtung]);
    if (art >= Feldobjekt && art <= Grafikobjekt)
        txtObjProzent[size_t(art)]->setText(QString::number(o.wert[Obj::Prozent]));

    QString titel = art >= 0 && art < 5 ? kArtNamen[art] : QString();
    // A picture's title carries no object number.
    if (art != Grafikobjekt)
        titel += QStringLiteral(" '") + QString::number(m_d.aktuell) + QLatin1Char('\'');
    window()->setWindowTitle(titel + QStringLiteral(" bearbeiten"));
    switch (art) {
    case Feldobjekt:
        // A name missing from the list gives index -1 and shows the first entry, but inhalt stays
        // as it was, as m_fuellen still blocks the change handler.
        cboObjFelder->setCurrentIndex(std::max<int>(0, int(Feldliste().indexOf(o.inhalt))));
        break;
    case Textobjekt:
    case Kombiobjekt:
        txtObjStandard[size_t(art)]->setText(o.inhalt);
        break;
    case Grafikobjekt:
        txtObjGrafik->setText(o.inhalt);
        break;
    case Rahmenobjekt:
        cboObjFarbe->setCurrentIndex(o.wert[Obj::Farbe]);
        chkObjColor->setChecked(o.wert[Obj::Prozent] == 0);
        break;
    default:
        break;
    }
    m_fuellen = false;
    if (art == Feldobjekt) {
        // Filling the box counts as a change of it, so a limit is asked about.
        txtObjZusatz->blockSignals(true);
        txtObjZusatz->clear();
        txtObjZusatz->blockSignals(false);
        // Clearing first makes setText a change: a box already showing 5 for a limit of 5 would
        // otherwise raise no textChanged.
        txtObjZusatz->setText(QString::number(o.wert[Obj::Zusatz]));
    }
    // The focus starts on the left position box.
    txtObj[0]->setFocus();
}
