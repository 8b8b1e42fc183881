/*
 * Shows the sheets of a Vorschau in a dialog. A toolbar changes the page, the zoom and whether one
 * or two sheets are shown, and every change ends in Aktualisieren. Aktualisieren asks Vorschau for
 * the sheets on display, turns them into pictures with BlattBild at the current pixels per inch,
 * and hands them to the Blattflaeche inside a scroll area. Pictures are cached by page only for
 * the sheets on display, and the cache is dropped when the pixel zoom changes. Laying a sheet out
 * can lower the page count, so the page and the controls are clamped after each update.
 */
#include "vorschaufenster.h"

#include "drucken/vorschaubild.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kAbstand = 16; // pixels around and between the sheets
const QColor kTisch(128, 128, 128);
// These are combo entries 2 onward: entry 0 is Seitenbreite and entry 1 Ganze Seite, so entry i
// maps to kProzente[i - 2].
const int kProzente[] = {50, 75, 100, 150, 200, 300, 400};

// Creates a child widget with an object name, and sets a tooltip only when one is given.
template <class W> W* Control(QWidget* eltern, const char* name, const QString& tipp = {}) {
    auto* w = new W(eltern);
    w->setObjectName(QString::fromLatin1(name));
    if (!tipp.isEmpty()) w->setToolTip(tipp);
    return w;
}

QToolButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp) {
    auto* k = Control<QToolButton>(eltern, name, tipp);
    k->setText(text);
    k->setAutoRaise(true);
    return k;
}

} // namespace

// The sheets side by side on a grey desk.
class frmVorschau::Blattflaeche : public QWidget {
  public:
    explicit Blattflaeche(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("picBlatt"));
    }

    // Sizes the widget to hold every picture in a row with kAbstand around and between them. Two
    // 600-pixel sheets give 16 + 616 + 616 = 1248 wide, and the height is the tallest sheet plus
    // 32.
    void Setzen(std::vector<QImage> bilder) {
        m_bilder = std::move(bilder);
        int breite = kAbstand;
        int hoehe = 0;
        for (const QImage& b : m_bilder) {
            breite += b.width() + kAbstand;
            hoehe = std::max(hoehe, b.height());
        }
        resize(breite, hoehe + 2 * kAbstand);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.fillRect(rect(), kTisch);
        int x = kAbstand;
        for (const QImage& b : m_bilder) {
            // A dark rectangle 3 pixels down and to the right, painted before the sheet, shows as
            // its shadow.
            maler.fillRect(QRect(x + 3, kAbstand + 3, b.width(), b.height()), QColor(70, 70, 70));
            maler.drawImage(x, kAbstand, b);
            x += b.width() + kAbstand;
        }
    }

  private:
    std::vector<QImage> m_bilder;
};

frmVorschau::frmVorschau(Vorschau& vorschau, const Systemdrucker::Blattmasse& masse,
                         const QString& titel, const QString& ziel, QWidget* eltern)
    : QDialog(eltern), m_vorschau(vorschau), m_masse(masse) {
    setObjectName(QStringLiteral("frmVorschau"));
    setWindowTitle(titel);

    auto* leiste = new QHBoxLayout;
    cmdErste =
        Knopf(this, "cmdErste", QStringLiteral("|<"), QStringLiteral("Erste Seite (Strg+Pos1)"));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("<"),
                       QStringLiteral("Vorherige Seite (Bild auf)"));
    txtSeite = Control<QSpinBox>(this, "txtSeite", QStringLiteral("Seite"));
    // The page changes only when typing is finished, not on each digit, because every change lays
    // sheets out.
    txtSeite->setKeyboardTracking(false);
    lblSeiten = Control<QLabel>(this, "lblSeiten");
    cmdVor = Knopf(this, "cmdVor", QStringLiteral(">"), QStringLiteral("Nächste Seite (Bild ab)"));
    cmdLetzte =
        Knopf(this, "cmdLetzte", QStringLiteral(">|"), QStringLiteral("Letzte Seite (Strg+Ende)"));
    cboZoom = Control<QComboBox>(this, "cboZoom", QStringLiteral("Vergrößerung"));
    cboZoom->addItem(QStringLiteral("Seitenbreite"));
    cboZoom->addItem(QStringLiteral("Ganze Seite"));
    for (int p : kProzente)
        cboZoom->addItem(QString::number(p) + QStringLiteral(" %"));
    optEineSeite = Knopf(this, "optEineSeite", QStringLiteral("Eine Seite"),
                         QStringLiteral("Eine Seite zeigen"));
    optZweiSeiten = Knopf(this, "optZweiSeiten", QStringLiteral("Zwei Seiten"),
                          QStringLiteral("Zwei Seiten nebeneinander zeigen"));
    auto* seiten = new QButtonGroup(this);
    for (QToolButton* k : {optEineSeite, optZweiSeiten}) {
        k->setCheckable(true);
        seiten->addButton(k);
    }
    optEineSeite->setChecked(true);
    auto* schliessen = Control<QPushButton>(this, "cmdSchliessen");
    schliessen->setText(QStringLiteral("Schließen"));
    schliessen->setAutoDefault(false);

    for (QWidget* w : std::initializer_list<QWidget*>{cmdErste, cmdZurueck, txtSeite, lblSeiten,
                                                      cmdVor, cmdLetzte}) {
        leiste->addWidget(w);
    }
    leiste->addSpacing(16);
    leiste->addWidget(cboZoom);
    leiste->addSpacing(16);
    leiste->addWidget(optEineSeite);
    leiste->addWidget(optZweiSeiten);
    leiste->addStretch(1);
    leiste->addWidget(schliessen);

    m_flaeche = new QScrollArea(this);
    m_flaeche->setObjectName(QStringLiteral("scrBlatt"));
    m_flaeche->setAlignment(Qt::AlignCenter);
    m_flaeche->setBackgroundRole(QPalette::Dark);
    QPalette tisch = m_flaeche->palette();
    tisch.setColor(QPalette::Dark, kTisch);
    m_flaeche->setPalette(tisch);
    m_blaetter = new Blattflaeche(m_flaeche);
    m_flaeche->setWidget(m_blaetter);
    // The area keeps the size that Setzen gives, so large sheets scroll instead of shrinking.
    m_flaeche->setWidgetResizable(false);

    lblDrucker = Control<QLabel>(this, "lblDrucker");
    lblDrucker->setText(QStringLiteral("Drucker: ") + ziel);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(leiste);
    aufbau->addWidget(m_flaeche, 1);
    aufbau->addWidget(lblDrucker);

    connect(cmdErste, &QToolButton::clicked, this, [this] { SeiteZeigen(1); });
    connect(cmdZurueck, &QToolButton::clicked, this, [this] { Blaettern(-1); });
    connect(cmdVor, &QToolButton::clicked, this, [this] { Blaettern(1); });
    connect(cmdLetzte, &QToolButton::clicked, this, [this] { SeiteZeigen(Seitenzahl()); });
    // This test skips a change to the page already shown.
    connect(txtSeite, &QSpinBox::valueChanged, this, [this](int s) {
        if (s != m_seite) SeiteZeigen(s);
    });
    connect(cboZoom, &QComboBox::activated, this, [this](int i) {
        // Index 1 leaves the default Art, Ganze Seite.
        Vorschauzoom z;
        if (i == 0) {
            z.art = Vorschauzoom::Art::Seitenbreite;
        } else if (i >= 2) {
            z.art = Vorschauzoom::Art::Prozent;
            z.prozent = kProzente[i - 2];
        }
        ZoomSetzen(z);
    });
    connect(optEineSeite, &QToolButton::clicked, this, [this] { NebeneinanderSetzen(1); });
    connect(optZweiSeiten, &QToolButton::clicked, this, [this] { NebeneinanderSetzen(2); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    auto kurz = [this](const QKeySequence& taste, auto tun) {
        connect(new QShortcut(taste, this), &QShortcut::activated, this, tun);
    };
    kurz(QKeySequence(Qt::Key_PageDown), [this] { Blaettern(1); });
    kurz(QKeySequence(Qt::Key_PageUp), [this] { Blaettern(-1); });
    kurz(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { SeiteZeigen(1); });
    kurz(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { SeiteZeigen(Seitenzahl()); });

    resize(900, 760);
    // Index 1 matches the default zoom; setCurrentIndex does not emit activated, so only the
    // following call updates.
    cboZoom->setCurrentIndex(1);
    Aktualisieren();
}

double frmVorschau::PixelJeZoll() const {
    const double bildschirm = logicalDpiX();
    if (m_zoom.art == Vorschauzoom::Art::Prozent) return bildschirm * m_zoom.prozent / 100.0;
    // The fits are measured without scroll bars; a sheet as wide as the
    // window is taller than it, so the vertical bar will be there.
    QSize sicht = m_flaeche->maximumViewportSize();
    if (m_zoom.art == Vorschauzoom::Art::Seitenbreite)
        sicht.rwidth() -= m_flaeche->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int n = m_nebeneinander;
    const double breite = std::max(1, sicht.width() - (n + 1) * kAbstand);
    const double zollBreit = n * m_masse.papier.width() / 1440.0;
    double dpi = breite / zollBreit;
    if (m_zoom.art == Vorschauzoom::Art::GanzeSeite) {
        // Ganze Seite also fits the height, less kAbstand above and below, and takes the smaller
        // of the two values.
        const double hoehe = std::max(1, sicht.height() - 2 * kAbstand);
        dpi = std::min(dpi, hoehe / (m_masse.papier.height() / 1440.0));
    }
    // A sheet stays big enough to be seen, and small enough to be held.
    return std::clamp(dpi, bildschirm * 0.1, bildschirm * 4.0);
}

void frmVorschau::SeiteZeigen(int seite) {
    // With no sheets the page stays at 1.
    m_seite = std::clamp(seite, 1, std::max(1, Seitenzahl()));
    Aktualisieren();
}

void frmVorschau::Blaettern(int schritte) {
    // Steps by the number of sheets shown, so with two shown page 5 goes back to 3; the clamp in
    // SeiteZeigen keeps the result in range.
    SeiteZeigen(m_seite + schritte * m_nebeneinander);
}

void frmVorschau::ZoomSetzen(Vorschauzoom zoom) {
    // The value is clamped for every Art, although only Prozent uses it.
    zoom.prozent = std::clamp(zoom.prozent, 50, 400);
    m_zoom = zoom;
    int index = 1;
    if (zoom.art == Vorschauzoom::Art::Seitenbreite) index = 0;
    if (zoom.art == Vorschauzoom::Art::Prozent) {
        const auto* p = std::find(std::begin(kProzente), std::end(kProzente), zoom.prozent);
        // A percentage not in the list, such as 120, leaves no entry selected; 150 selects entry
        // 5.
        index = p == std::end(kProzente) ? -1 : int(p - std::begin(kProzente)) + 2;
    }
    cboZoom->setCurrentIndex(index);
    Aktualisieren();
}

void frmVorschau::NebeneinanderSetzen(int anzahl) {
    // Also checks the matching button, because this method can be called without a click.
    m_nebeneinander = std::clamp(anzahl, 1, 2);
    (m_nebeneinander == 1 ? optEineSeite : optZweiSeiten)->setChecked(true);
    Aktualisieren();
}

QImage frmVorschau::Bild(int seite) {
    // Vorschau may lay the sheet out here, so the count is read only after this call.
    const Vorschaublatt* blatt = m_vorschau.Blatt(seite);
    if (!blatt) return {};
    // Laying out may have found the run shorter: the sheet is the last one.
    seite = std::min(seite, Seitenzahl());
    // If page 12 is asked for and the run ends at 10, the picture is kept under page 10.
    const auto it = m_bilder.find(seite);
    if (it != m_bilder.end()) return it->second;
    return m_bilder[seite] = BlattBild(*blatt, m_masse, PixelJeZoll());
}

void frmVorschau::Aktualisieren() {
    // Returns at once when called during an update that is still running.
    if (m_beschaeftigt) return;
    m_beschaeftigt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double dpi = PixelJeZoll();
    // Pictures made at another zoom are dropped.
    if (dpi != m_bilderDpi) m_bilder.clear();
    m_bilderDpi = dpi;

    std::vector<QImage> bilder;
    std::map<int, QImage> behalten;
    // Seitenzahl is read again each round, because laying out may lower it.
    for (int s = m_seite; s < m_seite + m_nebeneinander && s <= Seitenzahl(); ++s) {
        QImage b = Bild(s);
        // A page past the new end came back as the last sheet, which is not shown a second time.
        if (b.isNull() || s > Seitenzahl()) break;
        behalten[s] = b;
        bilder.push_back(std::move(b));
    }
    // Only the pictures now on display stay cached.
    m_bilder = std::move(behalten);
    m_seite = std::clamp(m_seite, 1, std::max(1, Seitenzahl()));
    m_blaetter->Setzen(std::move(bilder));

    const int n = Seitenzahl();
    {
        // Blocks valueChanged, so setting the spin box does not call SeiteZeigen again.
        const QSignalBlocker sperre(txtSeite);
        // With no sheets the range is 0..0 and the box shows 0.
        txtSeite->setRange(n > 0 ? 1 : 0, n);
        txtSeite->setValue(n > 0 ? m_seite : 0);
    }
    lblSeiten->setText(QStringLiteral("von ") + QString::number(n));
    cmdErste->setEnabled(m_seite > 1);
    cmdZurueck->setEnabled(m_seite > 1);
    // Forward stays enabled while a sheet lies beyond those shown: page 9 of 10 with two shown
    // gives 11 > 10, so it is disabled.
    cmdVor->setEnabled(m_seite + m_nebeneinander <= n);
    cmdLetzte->setEnabled(m_seite + m_nebeneinander <= n);
    QApplication::restoreOverrideCursor();
    m_beschaeftigt = false;
}

void frmVorschau::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Only the fits depend on the window size.
    if (m_zoom.art != Vorschauzoom::Art::Prozent) Aktualisieren();
}

QImage frmVorschau::Ansicht() {
    // Captures the whole sheet widget with its desk, not just the part visible in the scroll area.
    return m_blaetter->grab().toImage();
}
