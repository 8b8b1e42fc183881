/*
 * Builds the font panel from controls placed in twips and keeps a sample drawing in step with
 * them. SchriftPanelOeffnen fills the lists once, then loads the given values with m_fuellen set,
 * so list signals and attribute clicks draw no sample in between, and then draws the sample once.
 * Each later change of a list or attribute calls SchriftVorschau, which builds the font and the
 * sample's top and passes them to Schriftvorschau to paint. Ergebnis reads the controls back and
 * turns the sample's top m_y into the offset.
 */
#include "schriftpanel.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/steuerelemente.h"
#include "plattform/dialoge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Left edge of the sample text within the drawing area.
constexpr int kXTwips = 360;

const QStringList kErsatzschriften = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                      QStringLiteral("Times New Roman")};

// The sample is drawn with the size asked for; Qt scales outline fonts to
// any size, so that is the size the drawing area uses.
constexpr int kKleinste = 4;
// Bounds of the size list and of the sizes Groesse accepts.
constexpr int kGroesste = 30;

void Waehlen(QComboBox* liste, const QString& text) {
    // A text not in the list leaves the current selection as it is.
    const int i = liste->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) liste->setCurrentIndex(i);
}

} // namespace

// Integer halving: size 11 raised gives 180-50 = 130, lowered 230; hoch wins when both are set.
int VorschauY(int groesse, bool hoch, bool tief) {
    if (hoch) return 180 - (groesse / 2) * 10;
    if (tief) return 180 + (groesse / 2) * 10;
    return 180;
}

Schriftvorschau::Schriftvorschau(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picRTF"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Schriftvorschau::Zeigen(const QFont& schrift, const QColor& farbe, int yTwips) {
    m_schrift = schrift;
    m_farbe = farbe;
    m_y = yTwips;
    // Before the first call, paintEvent draws nothing on the white background.
    m_leer = false;
    update();
}

void Schriftvorschau::paintEvent(QPaintEvent*) {
    if (m_leer) return;
    QPainter p(this);
    p.setFont(m_schrift);
    p.setPen(m_farbe);
    // The drawing position is the top of the text.
    const int y = TwipsNachPixel(m_y, this) + p.fontMetrics().ascent();
    p.drawText(TwipsNachPixel(kXTwips, this), y, QStringLiteral("Textbeispiel"));
}

Schriftpanel::Schriftpanel(std::vector<Farbname> farben, QString titel, QWidget* parent)
    : QWidget(parent), m_farben(std::move(farben)), m_titel(std::move(titel)) {
    setObjectName(QStringLiteral("pic3"));
    TwipsSetzen(this, 0, 0, 5400, 3690);

    frmFontAttribute =
        Steuerelement<QGroupBox>(this, QStringLiteral("frmFontAttribute"), 120, 60, 5160, 1620);
    frmFontAttribute->setTitle(QStringLiteral("Einstellungen"));
    QWidget* f = frmFontAttribute;
    Beschriftung(f, QStringLiteral("Schriftart"), 120, 270, 2640);
    cboFontname = Steuerelement<QComboBox>(f, QStringLiteral("cboFontname"), 120, 510, 2640, 315);
    Beschriftung(f, QStringLiteral("Grösse"), 2880, 270, 840);
    cboFontsize = Steuerelement<QComboBox>(f, QStringLiteral("cboFontsize"), 2880, 510, 840, 315);
    Beschriftung(f, QStringLiteral("Farbe"), 3840, 270, 1200);
    cboFontColor =
        Steuerelement<QComboBox>(f, QStringLiteral("cboFontColor"), 3840, 510, 1200, 315);
    Beschriftung(f, QStringLiteral("Attribute"), 120, 930, 960);
    const char* const namen[5] = {"Fett", "Kursiv", "Unterstrichen", "Hochgestellt",
                                  "Tiefgestellt"};
    // Wide enough for the captions in the usual system fonts.
    const int links[5] = {1080, 1980, 3000, 1080, 2760};
    const int breite[5] = {900, 1020, 2040, 1680, 1680};
    for (int i = 0; i < 5; ++i) {
        QCheckBox* box = Steuerelement<QCheckBox>(f, Name("chkAttribute", i), links[i],
                                                  i < 3 ? 900 : 1200, breite[i], 270);
        box->setText(QString::fromUtf8(namen[i]));
        // clicked fires only on user action, so setChecked in SchriftPanelOeffnen does not reach
        // AttributGeklickt.
        connect(box, &QCheckBox::clicked, this, [this, i] { AttributGeklickt(i); });
        chkAttribute[size_t(i)] = box;
    }

    frmFontMuster =
        Steuerelement<QGroupBox>(this, QStringLiteral("frmFontMuster"), 120, 1740, 5160, 1320);
    frmFontMuster->setTitle(QStringLiteral("Vorschau"));
    picRTF = new Schriftvorschau(frmFontMuster);
    TwipsSetzen(picRTF, 120, 240, 4920, 960);

    const char* const knoepfe[2] = {"Abbrechen", "OK"};
    for (int i = 0; i < 2; ++i) {
        cmdFont[size_t(i)] =
            Steuerelement<QPushButton>(this, Name("cmdFont", i), 2880 + i * 1200, 3180, 1080, 375);
        cmdFont[size_t(i)]->setText(QString::fromLatin1(knoepfe[i]));
    }
    connect(cmdFont[0], &QPushButton::clicked, this, [this] {
        if (abbrechen) abbrechen();
    });
    connect(cmdFont[1], &QPushButton::clicked, this, [this] {
        // The values are read before the callback runs, so the callback gets the state at the
        // moment of the click.
        const Schriftwahl werte = Ergebnis();
        if (ok) ok(werte);
    });
    for (QComboBox* liste : {cboFontname, cboFontsize, cboFontColor})
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { SchriftVorschau(); });
}

void Schriftpanel::ListenFuellen() {
    QStringList namen = QFontDatabase::families();
    // Reports and cards name the fonts of the old platform; fontconfig maps
    // them to fonts with the same metrics, but lists only those fonts' own
    // names. Without them a panel opened for "Arial" would keep another
    // font chosen, and OK would change the font.
    for (const QString& alt : kErsatzschriften) {
        if (namen.contains(alt, Qt::CaseInsensitive)) continue;
        // Inserts before the first name that sorts above, ignoring case, or appends when there is
        // none; this keeps a sorted list sorted.
        const auto stelle = std::find_if(namen.begin(), namen.end(), [&](const QString& n) {
            return n.compare(alt, Qt::CaseInsensitive) > 0;
        });
        namen.insert(stelle, alt);
    }
    cboFontname->addItems(namen);
    // Sizes 4 to 30: 27 entries.
    for (int g = kKleinste; g <= kGroesste; ++g)
        cboFontsize->addItem(QString::number(g));
    for (const Farbname& f : m_farben)
        cboFontColor->addItem(f.name);
    // Prevents the items from being appended a second time.
    m_gefuellt = true;
}

void Schriftpanel::SchriftPanelOeffnen(const Schriftwahl& werte) {
    m_fuellen = true;
    if (!m_gefuellt) ListenFuellen();
    chkAttribute[Fett]->setChecked(werte.fett);
    chkAttribute[Kursiv]->setChecked(werte.kursiv);
    chkAttribute[Unterstrichen]->setChecked(werte.unterstrichen);
    chkAttribute[Hochgestellt]->setChecked(werte.versatz > 0);
    chkAttribute[Tiefgestellt]->setChecked(werte.versatz < 0);
    Waehlen(cboFontname, werte.name.isEmpty() ? QStringLiteral("Arial") : werte.name);
    // A size outside 4..30 matches no item and leaves the previous size chosen.
    Waehlen(cboFontsize, QString::number(werte.groesse));
    // -1 or an index past the list keeps the current colour.
    if (werte.farbe >= 0 && werte.farbe < cboFontColor->count())
        cboFontColor->setCurrentIndex(werte.farbe);
    window()->setWindowTitle(m_titel);
    m_fuellen = false;
    SchriftVorschau();
    cmdFont[0]->setFocus();
}

int Schriftpanel::Groesse() const {
    const int g = cboFontsize->currentText().toInt();
    // toInt gives 0 for empty or non-numeric text, so that also falls back to 10.
    return g < kKleinste || g > kGroesste ? 10 : g;
}

QColor Schriftpanel::Farbe() const {
    // The colour by its name, black for a name the list does not have.
    for (const Farbname& f : m_farben) {
        // With duplicate names, the first one wins.
        if (f.name == cboFontColor->currentText()) return QColor(f.wert);
    }
    return QColor(Qt::black);
}

void Schriftpanel::SchriftVorschau() {
    if (m_fuellen) return;
    QFont schrift(cboFontname->currentText());
    schrift.setPointSize(Groesse());
    schrift.setBold(chkAttribute[Fett]->isChecked());
    schrift.setItalic(chkAttribute[Kursiv]->isChecked());
    schrift.setUnderline(chkAttribute[Unterstrichen]->isChecked());
    m_y = VorschauY(Groesse(), chkAttribute[Hochgestellt]->isChecked(),
                    chkAttribute[Tiefgestellt]->isChecked());
    picRTF->Zeigen(schrift, Farbe(), m_y);
}

void Schriftpanel::AttributGeklickt(int i) {
    if (m_fuellen) return;
    // Raised and lowered exclude each other: the box just checked is unchecked again and the other
    // stays checked.
    if (i == Hochgestellt && chkAttribute[Tiefgestellt]->isChecked()) {
        dienste().dialoge->Meldung(QStringLiteral("Tiefgestellt ist bereits aktiv!"));
        chkAttribute[Hochgestellt]->setChecked(false);
    } else if (i == Tiefgestellt && chkAttribute[Hochgestellt]->isChecked()) {
        dienste().dialoge->Meldung(QStringLiteral("Hochgestellt ist bereits aktiv!"));
        chkAttribute[Tiefgestellt]->setChecked(false);
    }
    SchriftVorschau();
}

Schriftwahl Schriftpanel::Ergebnis() const {
    Schriftwahl w;
    w.name = cboFontname->currentText();
    w.groesse = Groesse();
    w.fett = chkAttribute[Fett]->isChecked();
    w.kursiv = chkAttribute[Kursiv]->isChecked();
    w.unterstrichen = chkAttribute[Unterstrichen]->isChecked();
    // Size 11 raised gives m_y 130 and offset 50; lowered gives -50. Before any sample, m_y is 180
    // and the offset is 0.
    w.versatz = 180 - m_y;
    // -1 when the colour list is empty.
    w.farbe = cboFontColor->currentIndex();
    return w;
}
