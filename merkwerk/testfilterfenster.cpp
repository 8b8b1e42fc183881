/*
 * Builds one of three filter dialogs, chosen by Art in the constructor, and turns its fields into
 * a Testfilter. Zeigen must come first on each opening: it stores the whole filter set and heute,
 * fills the fields and shows the window application-modal. Uebernehmen reads the fields through
 * the filtereingabe functions, reports errors with Meldung and keeps the window open. Ausschalten
 * and a successful Uebernehmen both hide the window and emit gewaehlt with a copy of the stored
 * set in which only this window's part changed.
 */
#include "testfilterfenster.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/twips.h"
#include "merkwerk/testmodus/filtereingabe.h"
#include "plattform/dialoge.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A field wide enough for `zeichen` digits.
QLineEdit* Feld(const char* name, int zeichen) {
    auto* t = new QLineEdit;
    t->setObjectName(QString::fromLatin1(name));
    const QFontMetrics m(t->font());
    // The width is the advance of that many zeros plus 16 pixels for frame and margins, so 8
    // digits fit a date field.
    t->setFixedWidth(m.horizontalAdvance(QString(zeichen, u'0')) + 16);
    return t;
}

QHBoxLayout* Zeile(std::initializer_list<QWidget*> teile) {
    auto* z = new QHBoxLayout;
    for (QWidget* w : teile)
        z->addWidget(w);
    // The stretch keeps the parts packed to the left instead of spread over the row.
    z->addStretch();
    return z;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without close buttons, so the
// window closes through its own buttons.
Testfilterfenster::Testfilterfenster(Art art, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_art(art) {
    setAutoFillBackground(true);
    QPalette p = palette();
    // A fixed grey background, painted because autoFillBackground is set.
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setWindowModality(Qt::ApplicationModal);
    // Laid out rather than placed: the labels must fit whatever font the
    // system gives.
    auto* spalte = new QVBoxLayout(this);
    switch (art) {
    case Art::Datum:
        spalte->addLayout(DatumAufbauen());
        break;
    case Art::Stufe:
        spalte->addLayout(StufeAufbauen());
        break;
    case Art::Quote:
        spalte->addLayout(QuoteAufbauen());
        break;
    }
    spalte->addSpacing(8);
    spalte->addLayout(KnoepfeAufbauen());
    // Fixed to the size the finished layout asks for, so it is only set after every row and the
    // buttons are in.
    setFixedSize(sizeHint());
}

QLayout* Testfilterfenster::DatumAufbauen() {
    setObjectName(QStringLiteral("frmDatumsbereich"));
    setWindowTitle(QStringLiteral("Merkwerk: Datumsbereich"));
    const char* namen[4] = {"optDatum0", "optDatum1", "optDatum2", "optDatum3"};
    const QString texte[4] = {QStringLiteral("&nie getestet wurden"), QStringLiteral("&seit dem"),
                              QStringLiteral("seit &mehr als"),
                              QStringLiteral("&erfasst wurden vom")};
    // Column 0 holds the radio buttons in rows 1 to 4; the fields go into column 1 at rows 2 to 4,
    // beside the three choices that need input, and row 0 carries the heading across both columns.
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Nur Karten testen, die ...")), 0, 0, 1, 2);
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optDatum[i] = new QRadioButton(texte[i]);
        optDatum[i]->setObjectName(QString::fromLatin1(namen[i]));
        // Button ids 0 to 3; optDatum[i] stands for Datumsart(i + 1) when the fields are read.
        gruppe->addButton(optDatum[i], i);
        raster->addWidget(optDatum[i], i + 1, 0);
    }
    txtSeit = Feld("txtSeit", 8);
    txtTage = Feld("txtTage", 4);
    txtVon = Feld("txtVon", 8);
    txtBis = Feld("txtBis", 8);
    raster->addLayout(Zeile({txtSeit, new QLabel(QStringLiteral("nicht getestet wurden"))}), 2, 1);
    raster->addLayout(Zeile({txtTage, new QLabel(QStringLiteral("Tagen nicht getestet wurden"))}),
                      3, 1);
    raster->addLayout(Zeile({txtVon, new QLabel(QStringLiteral("bis")), txtBis}), 4, 1);
    // Typing into a field chooses its line.
    const std::array<std::pair<QLineEdit*, int>, 4> felder{
        {{txtSeit, 1}, {txtTage, 2}, {txtVon, 3}, {txtBis, 3}}};
    // textEdited fires only for typing, so filling the fields in Zeigen leaves the chosen line
    // alone.
    for (auto [feld, i] : felder)
        connect(feld, &QLineEdit::textEdited, this,
                [this, i = i] { optDatum[i]->setChecked(true); });
    return raster;
}

QLayout* Testfilterfenster::StufeAufbauen() {
    setObjectName(QStringLiteral("frmSchwierigkeitsgrad"));
    setWindowTitle(QStringLiteral("Merkwerk: Schwierigkeitsgrad"));
    txtStufeVon = Feld("txtStufeVon", 6);
    txtStufeBis = Feld("txtStufeBis", 6);
    QLabel* von = new QLabel(QStringLiteral("Nur Karten mit Teststufe &von"));
    QLabel* bis = new QLabel(QStringLiteral("&bis"));
    // The buddies let the & shortcuts of the labels move focus into the fields.
    von->setBuddy(txtStufeVon);
    bis->setBuddy(txtStufeBis);
    auto* spalte = new QVBoxLayout;
    spalte->addLayout(Zeile({von, txtStufeVon, bis, txtStufeBis}));
    spalte->addWidget(new QLabel(QStringLiteral("(Karten ohne Teststufe zählen als Stufe 0)")));
    return spalte;
}

QLayout* Testfilterfenster::QuoteAufbauen() {
    setObjectName(QStringLiteral("frmTrefferquote"));
    setWindowTitle(QStringLiteral("Merkwerk: Trefferquote"));
    txtQuote = Feld("txtQuote", 5);
    QLabel* unter = new QLabel(QStringLiteral("Nur Karten mit Trefferquote &unter"));
    unter->setBuddy(txtQuote);
    auto* spalte = new QVBoxLayout;
    spalte->addLayout(Zeile({unter, txtQuote, new QLabel(QStringLiteral("%"))}));
    spalte->addWidget(new QLabel(QStringLiteral("(nie getestete Karten zählen als 0 %)")));
    return spalte;
}

QLayout* Testfilterfenster::KnoepfeAufbauen() {
    const QString texte[3] = {QStringLiteral("Filter &aus"), QStringLiteral("Abbrechen"),
                              QStringLiteral("OK")};
    auto* zeile = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdFilter[i] = new QPushButton(texte[i]);
        cmdFilter[i]->setObjectName(QStringLiteral("cmdFilter%1").arg(i));
        // No button takes Enter merely by having focus; OK is the one default, so Enter in a field
        // confirms.
        cmdFilter[i]->setAutoDefault(false);
        // 1260 twips converted for this window's screen, as the minimum width of each button.
        cmdFilter[i]->setMinimumWidth(TwipsNachPixel(1260, this));
        zeile->addWidget(cmdFilter[i]);
        // The stretch after "Filter aus" puts it alone on the left, with Abbrechen and OK on the
        // right.
        if (i == FilterAus) zeile->addStretch();
    }
    cmdFilter[OK]->setDefault(true);
    connect(cmdFilter[FilterAus], &QPushButton::clicked, this, &Testfilterfenster::Ausschalten);
    connect(cmdFilter[Abbrechen], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFilter[OK], &QPushButton::clicked, this, &Testfilterfenster::Uebernehmen);
    return zeile;
}

void Testfilterfenster::Zeigen(const Testfilter& filter, const QDate& heute) {
    m_filter = filter;
    m_heute = heute;
    // The first time every field gets a value to start from; later the
    // fields keep what was typed, and an active filter shows its own values.
    QWidget* fokus = nullptr;
    switch (m_art) {
    case Art::Datum: {
        const Datumsfilter& d = filter.datum;
        // First-time defaults: one week before heute, 7 days, and the range from the first of
        // January of heute's year to heute.
        if (!m_gefuellt) {
            txtSeit->setText(DatumFeld(heute.addDays(-7)));
            txtTage->setText(QStringLiteral("7"));
            txtVon->setText(DatumFeld(QDate(heute.year(), 1, 1)));
            txtBis->setText(DatumFeld(heute));
        }
        if (d.art == Datumsart::NichtGetestetSeit) txtSeit->setText(DatumFeld(d.datum));
        if (d.art == Datumsart::NichtGetestetSeitTagen) txtTage->setText(QString::number(d.tage));
        if (d.art == Datumsart::ErfasstZwischen) {
            txtVon->setText(DatumFeld(d.von));
            txtBis->setText(DatumFeld(d.bis));
        }
        // Datumsart i + 1 maps to button i; an inactive filter checks "nie getestet", button 0.
        const int i = d.art == Datumsart::Aus ? 0 : int(d.art) - 1;
        optDatum[i]->setChecked(true);
        fokus = optDatum[i];
        break;
    }
    case Art::Stufe:
        // An inactive level filter keeps earlier typing; the first time it starts from 0 to 0.
        if (!m_gefuellt || filter.stufeAktiv) {
            txtStufeVon->setText(QString::number(filter.stufeAktiv ? filter.stufeVon : 0));
            txtStufeBis->setText(QString::number(filter.stufeAktiv ? filter.stufeBis : 0));
        }
        fokus = txtStufeVon;
        break;
    case Art::Quote:
        // 50 % is the starting value until a rate filter is active.
        if (!m_gefuellt || filter.quoteAktiv)
            txtQuote->setText(QuoteFeld(filter.quoteAktiv ? filter.quoteUnter : 50));
        fokus = txtQuote;
        break;
    }
    m_gefuellt = true;
    // Over the middle of the main window, as the program's other panels.
    if (QWidget* haupt = parentWidget(); haupt && haupt->isVisible()) {
        const QRect r = haupt->frameGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    // Focus goes to the checked button or the first field; a field's text is selected so that
    // typing replaces it.
    fokus->setFocus();
    if (auto* feld = qobject_cast<QLineEdit*>(fokus)) feld->selectAll();
}

void Testfilterfenster::Ausschalten() {
    // Starts from the stored set so that the other two filters pass through unchanged.
    Testfilter f = m_filter;
    switch (m_art) {
    case Art::Datum:
        f.datum.art = Datumsart::Aus;
        break;
    case Art::Stufe:
        f.stufeAktiv = false;
        break;
    case Art::Quote:
        f.quoteAktiv = false;
        break;
    }
    hide();
    Q_EMIT gewaehlt(f);
}

void Testfilterfenster::Uebernehmen() {
    Testfilter f = m_filter;
    QString fehler;
    QLineEdit* falsch = nullptr;
    switch (m_art) {
    case Art::Datum: {
        Datumseingabe e;
        // If no button is checked, art keeps its default NieGetestet.
        for (int i = 0; i < 4; ++i)
            if (optDatum[i]->isChecked()) e.art = Datumsart(i + 1);
        e.datum = txtSeit->text();
        e.tage = txtTage->text();
        e.von = txtVon->text();
        e.bis = txtBis->text();
        const Eingabe<Datumsfilter> d = DatumsfilterLesen(e, m_heute);
        if (d.wert) f.datum = *d.wert;
        fehler = d.fehler;
        // The field to focus after an error, indexed by art - 1: none for "nie getestet", and
        // txtVon for a date range even when txtBis holds the wrong date.
        const std::array<QLineEdit*, 4> feld{nullptr, txtSeit, txtTage, txtVon};
        falsch = feld[int(e.art) - 1];
        break;
    }
    case Art::Stufe: {
        const Eingabe<Stufenbereich> s = StufenLesen(txtStufeVon->text(), txtStufeBis->text());
        if (s.wert) {
            f.stufeAktiv = true;
            f.stufeVon = s.wert->von;
            f.stufeBis = s.wert->bis;
        }
        fehler = s.fehler;
        // Level errors always focus the first field.
        falsch = txtStufeVon;
        break;
    }
    case Art::Quote: {
        const Eingabe<double> q = QuoteLesen(txtQuote->text());
        if (q.wert) {
            f.quoteAktiv = true;
            f.quoteUnter = *q.wert;
        }
        fehler = q.fehler;
        falsch = txtQuote;
        break;
    }
    }
    // On any error the message is shown and the window stays open with the filter unchanged;
    // gewaehlt is emitted only for valid input.
    if (!fehler.isEmpty()) {
        dienste().dialoge->Meldung(fehler);
        if (falsch) {
            falsch->setFocus();
            falsch->selectAll();
        }
        return;
    }
    hide();
    Q_EMIT gewaehlt(f);
}
