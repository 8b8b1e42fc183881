#include "testfilterfenster.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/twips.h"
#include "merkwerk/testmodus/filtereingabe.h"
#include "plattform/dialoge.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QLabel* Beschriftung(const QString& text, QWidget* eltern, int links, int oben, int breite) {
    auto* l = new QLabel(text, eltern);
    TwipsSetzen(l, links, oben, breite, 285);
    return l;
}

QLineEdit* Feld(const char* name, QWidget* eltern, int links, int oben, int breite) {
    auto* t = new QLineEdit(eltern);
    t->setObjectName(QString::fromLatin1(name));
    TwipsSetzen(t, links, oben, breite, 285);
    return t;
}

} // namespace

Testfilterfenster::Testfilterfenster(Art art, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_art(art) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setWindowModality(Qt::ApplicationModal);
    switch (art) {
    case Art::Datum:
        DatumAufbauen();
        break;
    case Art::Stufe:
        StufeAufbauen();
        break;
    case Art::Quote:
        QuoteAufbauen();
        break;
    }
}

void Testfilterfenster::DatumAufbauen() {
    setObjectName(QStringLiteral("frmDatumsbereich"));
    setWindowTitle(QStringLiteral("Merkwerk: Datumsbereich"));
    TwipsSetzen(this, 0, 0, 5160, 2520);
    setFixedSize(size());
    Beschriftung(QStringLiteral("Nur Karten testen, die ..."), this, 120, 90, 4800);
    const char* namen[4] = {"optDatum0", "optDatum1", "optDatum2", "optDatum3"};
    const QString texte[4] = {QStringLiteral("&nie getestet wurden"), QStringLiteral("&seit dem"),
                              QStringLiteral("seit &mehr als"),
                              QStringLiteral("&erfasst wurden vom")};
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optDatum[i] = new QRadioButton(texte[i], this);
        optDatum[i]->setObjectName(QString::fromLatin1(namen[i]));
        TwipsSetzen(optDatum[i], 240, 420 + i * 360, 1920, 285);
        gruppe->addButton(optDatum[i], i);
    }
    txtSeit = Feld("txtSeit", this, 2220, 780, 1020);
    Beschriftung(QStringLiteral("nicht getestet wurden"), this, 3330, 780, 1800);
    txtTage = Feld("txtTage", this, 2220, 1140, 600);
    Beschriftung(QStringLiteral("Tagen nicht getestet wurden"), this, 2910, 1140, 2200);
    txtVon = Feld("txtVon", this, 2220, 1500, 1020);
    Beschriftung(QStringLiteral("bis"), this, 3330, 1500, 330);
    txtBis = Feld("txtBis", this, 3690, 1500, 1020);
    // Typing into a field chooses its line.
    const std::array<std::pair<QLineEdit*, int>, 4> felder{
        {{txtSeit, 1}, {txtTage, 2}, {txtVon, 3}, {txtBis, 3}}};
    for (auto [feld, i] : felder)
        connect(feld, &QLineEdit::textEdited, this,
                [this, i = i] { optDatum[i]->setChecked(true); });
    KnoepfeAufbauen(1980);
}

void Testfilterfenster::StufeAufbauen() {
    setObjectName(QStringLiteral("frmSchwierigkeitsgrad"));
    setWindowTitle(QStringLiteral("Merkwerk: Schwierigkeitsgrad"));
    TwipsSetzen(this, 0, 0, 5160, 1440);
    setFixedSize(size());
    Beschriftung(QStringLiteral("Nur Karten mit Teststufe &von"), this, 120, 240, 2340)
        ->setBuddy(txtStufeVon = Feld("txtStufeVon", this, 2520, 240, 600));
    Beschriftung(QStringLiteral("&bis"), this, 3210, 240, 330)
        ->setBuddy(txtStufeBis = Feld("txtStufeBis", this, 3570, 240, 600));
    Beschriftung(QStringLiteral("(Karten ohne Teststufe zählen als Stufe 0)"), this, 120, 570,
                 4900);
    KnoepfeAufbauen(900);
}

void Testfilterfenster::QuoteAufbauen() {
    setObjectName(QStringLiteral("frmTrefferquote"));
    setWindowTitle(QStringLiteral("Merkwerk: Trefferquote"));
    TwipsSetzen(this, 0, 0, 5160, 1440);
    setFixedSize(size());
    Beschriftung(QStringLiteral("Nur Karten mit Trefferquote &unter"), this, 120, 240, 2700)
        ->setBuddy(txtQuote = Feld("txtQuote", this, 2880, 240, 720));
    Beschriftung(QStringLiteral("%"), this, 3690, 240, 300);
    Beschriftung(QStringLiteral("(nie getestete Karten zählen als 0 %)"), this, 120, 570, 4900);
    KnoepfeAufbauen(900);
}

void Testfilterfenster::KnoepfeAufbauen(int oben) {
    const QString texte[3] = {QStringLiteral("Filter &aus"), QStringLiteral("Abbrechen"),
                              QStringLiteral("OK")};
    const int links[3] = {120, 2280, 3780};
    for (int i = 0; i < 3; ++i) {
        cmdFilter[i] = new QPushButton(texte[i], this);
        cmdFilter[i]->setObjectName(QStringLiteral("cmdFilter%1").arg(i));
        cmdFilter[i]->setAutoDefault(false);
        TwipsSetzen(cmdFilter[i], links[i], oben, 1260, 405);
    }
    cmdFilter[OK]->setDefault(true);
    connect(cmdFilter[FilterAus], &QPushButton::clicked, this, &Testfilterfenster::Ausschalten);
    connect(cmdFilter[Abbrechen], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFilter[OK], &QPushButton::clicked, this, &Testfilterfenster::Uebernehmen);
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
        const int i = d.art == Datumsart::Aus ? 0 : int(d.art) - 1;
        optDatum[i]->setChecked(true);
        fokus = optDatum[i];
        break;
    }
    case Art::Stufe:
        if (!m_gefuellt || filter.stufeAktiv) {
            txtStufeVon->setText(QString::number(filter.stufeAktiv ? filter.stufeVon : 0));
            txtStufeBis->setText(QString::number(filter.stufeAktiv ? filter.stufeBis : 0));
        }
        fokus = txtStufeVon;
        break;
    case Art::Quote:
        if (!m_gefuellt || filter.quoteAktiv)
            txtQuote->setText(QuoteFeld(filter.quoteAktiv ? filter.quoteUnter : 50));
        fokus = txtQuote;
        break;
    }
    m_gefuellt = true;
    show();
    raise();
    activateWindow();
    fokus->setFocus();
    if (auto* feld = qobject_cast<QLineEdit*>(fokus)) feld->selectAll();
}

void Testfilterfenster::Ausschalten() {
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
        for (int i = 0; i < 4; ++i)
            if (optDatum[i]->isChecked()) e.art = Datumsart(i + 1);
        e.datum = txtSeit->text();
        e.tage = txtTage->text();
        e.von = txtVon->text();
        e.bis = txtBis->text();
        const Eingabe<Datumsfilter> d = DatumsfilterLesen(e, m_heute);
        if (d.wert) f.datum = *d.wert;
        fehler = d.fehler;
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
