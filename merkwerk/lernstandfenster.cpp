/*
 * Shows a range's learning state as bar charts in a window of its own. Diagramm creates the empty
 * chart views once, and each Anzeigen call refills them through BalkenSetzen, which removes the
 * old series and axes first. An optional forecast switches the grid's last row between one wide
 * chart and two side by side. BildSpeichern grabs only the inner widget m_bild, so the buttons
 * stay out of the PNG.
 */
#include "lernstandfenster.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The chart belongs to the view; without a legend, each chart's title alone names it.
QChartView* Diagramm(const char* name, QWidget* eltern) {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* v = new QChartView(chart, eltern);
    v->setObjectName(QString::fromLatin1(name));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(360, 240);
    return v;
}

// An axis with one named place for each bar; with many names they get a
// smaller font so that each fits below its bar.
QAbstractAxis* Kategorien(const QStringList& namen) {
    // The new axis has no owner until BalkenSetzen adds it to a chart.
    auto* x = new QBarCategoryAxis;
    x->append(namen);
    // The rate chart, for example, has eleven bars and so gets the smaller font.
    if (namen.size() > 8) {
        QFont f = x->labelsFont();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        x->setLabelsFont(f);
    }
    return x;
}

// One bar for each value along the axis x; the value axis counts whole cards.
void BalkenSetzen(QChartView* v, const QString& titel, const QList<qreal>& werte,
                  const QColor& farbe, QAbstractAxis* x) {
    QChart* c = v->chart();
    // Old axes are removed and deleted before new ones are added, so repeated calls neither stack
    // axes nor keep them alive.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(titel);

    auto* satz = new QBarSet(QString());
    satz->append(werte);
    satz->setColor(farbe);
    satz->setBorderColor(farbe.darker(130));
    auto* reihe = new QBarSeries;
    reihe->append(satz);
    reihe->setBarWidth(0.8);
    c->addSeries(reihe);
    c->addAxis(x, Qt::AlignBottom);
    reihe->attachAxis(x);

    auto* y = new QValueAxis;
    // With no values the largest is 0, which gives an axis from 0 to 1.
    const qreal groesster = werte.isEmpty() ? 0 : *std::max_element(werte.begin(), werte.end());
    // Whole numbers on the axis: at most ten steps, each a whole card.
    const int schritt = std::max(1, int(std::ceil(groesster / 10)));
    y->setRange(0, std::max(1, int(std::ceil(groesster / schritt)) * schritt));
    y->setTickType(QValueAxis::TicksDynamic);
    // The anchor at 0 puts every tick on a multiple of the step.
    y->setTickAnchor(0);
    y->setTickInterval(schritt);
    y->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(y, Qt::AlignLeft);
    reihe->attachAxis(y);
}

} // namespace

Lernstandfenster::Lernstandfenster(QWidget* eltern) : QWidget(eltern, Qt::Window) {
    setObjectName(QStringLiteral("frmLernstand"));
    setWindowTitle(QStringLiteral("Merkwerk: Lernstand"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);

    m_bild = new QWidget(this);
    m_bild->setAutoFillBackground(true);
    lblBereich = new QLabel(m_bild);
    lblBereich->setObjectName(QStringLiteral("lblBereich"));
    QFont f = lblBereich->font();
    f.setBold(true);
    lblBereich->setFont(f);
    chtStufen = Diagramm("chtStufen", m_bild);
    chtQuoten = Diagramm("chtQuoten", m_bild);
    chtTage = Diagramm("chtTage", m_bild);
    lblBehalten = new QLabel(m_bild);
    lblBehalten->setObjectName(QStringLiteral("lblBehalten"));
    chtVorschau = Diagramm("chtVorschau", m_bild);
    lblBehalten->hide();
    chtVorschau->hide();
    m_raster = new QGridLayout(m_bild);
    m_raster->addWidget(lblBereich, 0, 0, 1, 2);
    m_raster->addWidget(chtStufen, 1, 0);
    m_raster->addWidget(chtQuoten, 1, 1);
    m_raster->addWidget(chtTage, 2, 0, 1, 2);
    m_raster->addWidget(lblBehalten, 3, 0, 1, 2);
    m_raster->setRowStretch(1, 1);
    m_raster->setRowStretch(2, 1);
    m_raster->setColumnStretch(0, 1);
    m_raster->setColumnStretch(1, 1);

    cmdSpeichern = new QPushButton(QStringLiteral("Als &PNG speichern..."), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdSchliessen = new QPushButton(QStringLiteral("&Schliessen"), this);
    cmdSchliessen->setObjectName(QStringLiteral("cmdSchliessen"));
    connect(cmdSpeichern, &QPushButton::clicked, this, &Lernstandfenster::speichernGewaehlt);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::hide);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addWidget(cmdSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(m_bild, 1);
    spalte->addLayout(knoepfe);
    resize(1100, 760);
}

void Lernstandfenster::Anzeigen(const Lernstand& s, const QString& bereich, const QDate& heute,
                                const std::optional<Vorschau>& vorschau) {
    lblBereich->setText(QStringLiteral("%1: %2 Karten, Stand %3")
                            .arg(bereich)
                            .arg(s.karten)
                            .arg(heute.toString(QStringLiteral("dd.MM.yy"))));

    QStringList stufen;
    QList<qreal> proStufe;
    // One bar for each entry of s.proStufe, in that container's order, named by its level.
    for (const auto& [stufe, n] : s.proStufe) {
        stufen << QString::number(stufe);
        proStufe << n;
    }
    BalkenSetzen(chtStufen, QStringLiteral("Karten je Teststufe"), proStufe,
                 QColor(0x00, 0x00, 0x80), Kategorien(stufen));

    // The first bar counts cards never tested, before the rate classes.
    QStringList klassen{QStringLiteral("nie")};
    QList<qreal> quoten{qreal(s.nieGetestet)};
    // Each bar is named by its lower bound ("10" for 10-19 %): whole class
    // names do not fit below eleven bars; the title names the classes.
    for (int i = 0; i < QuotenKlassen; ++i) {
        // With ten classes, i = 3 gives the name 30; the integer division rounds each bound down.
        klassen << QString::number(i * 100 / QuotenKlassen);
        quoten << s.quoten[i];
    }
    BalkenSetzen(
        chtQuoten,
        QStringLiteral("Karten nach Trefferquote in % (Klassen %1, %2, …, %3)")
            .arg(QuotenKlasseText(0), QuotenKlasseText(1), QuotenKlasseText(QuotenKlassen - 1)),
        quoten, QColor(0x00, 0x80, 0x00), Kategorien(klassen));

    // Sixty names would not fit below their bars: the bars stand on a scale
    // of days before today, today at the right.
    QList<qreal> proTag;
    // The bar at position d takes s.proTag[LernstandTage - 1 - d], so position 0, which the
    // reversed axis draws at the right and labels as today, holds the last entry of s.proTag.
    for (int d = 0; d < LernstandTage; ++d)
        proTag << s.proTag[LernstandTage - 1 - d];
    auto* tage = new QValueAxis;
    // The half-day margins centre each bar on a whole number; ticks every 7 days mark weeks.
    tage->setRange(-0.5, LernstandTage - 0.5);
    tage->setReverse(true);
    tage->setTickType(QValueAxis::TicksDynamic);
    tage->setTickAnchor(0);
    tage->setTickInterval(7);
    tage->setLabelFormat(QStringLiteral("%d"));
    tage->setTitleText(QStringLiteral("Tage vor heute (0: heute, %1)")
                           .arg(heute.toString(QStringLiteral("dd.MM.yy"))));
    QString titel = QStringLiteral("Karten nach dem Tag ihres letzten Tests (letzte %1 Tage; "
                                   "früher: %2, nie: %3")
                        .arg(LernstandTage)
                        .arg(s.aelter)
                        .arg(s.ohneDatum);
    // Tests after today are only named when there are any.
    if (s.spaeter) titel += QStringLiteral(", nach heute: %1").arg(s.spaeter);
    // The closing parenthesis is appended here so that it closes the title with or without the
    // part before it.
    BalkenSetzen(chtTage, titel + u')', proTag, QColor(0x80, 0x00, 0x00), tage);

    // The forecast shares the last row with the days of the last tests, so
    // that the charts above keep their height.
    m_raster->removeWidget(chtTage);
    m_raster->removeWidget(chtVorschau);
    if (vorschau) {
        m_raster->addWidget(chtTage, 2, 0);
        m_raster->addWidget(chtVorschau, 2, 1);
    } else {
        m_raster->addWidget(chtTage, 2, 0, 1, 2);
    }
    // Without a forecast the label and its chart are hidden, and the days chart spans both
    // columns.
    lblBehalten->setVisible(vorschau.has_value());
    chtVorschau->setVisible(vorschau.has_value());
    if (vorschau) VorschauAnzeigen(*vorschau);
}

void Lernstandfenster::VorschauAnzeigen(const Vorschau& v) {
    // behalten is a fraction shown as a percent with one decimal: 0.873 becomes 87.3.
    lblBehalten->setText(
        QStringLiteral("Lernplan: heute voraussichtlich gewusst %1 % der Karten des Bereichs "
                       "(%2 Karten noch ohne Lernplan zählen als nicht gewusst)")
            .arg(QString::number(100.0 * v.behalten, 'f', 1))
            .arg(v.neu));
    QList<qreal> proTag;
    for (int n : v.proTag)
        proTag << n;
    auto* tage = new QValueAxis;
    // Not reversed: today stands at the left, later days to the right.
    tage->setRange(-0.5, VorschauTage - 0.5);
    tage->setTickType(QValueAxis::TicksDynamic);
    tage->setTickAnchor(0);
    tage->setTickInterval(7);
    tage->setLabelFormat(QStringLiteral("%d"));
    tage->setTitleText(QStringLiteral("Tage ab heute (0: heute und überfällig)"));
    BalkenSetzen(chtVorschau,
                 QStringLiteral("Lernplan: fällige Karten je Tag (später: %1, neu: %2)")
                     .arg(v.spaeter)
                     .arg(v.neu),
                 proTag, QColor(0x80, 0x00, 0x80), tage);
}

bool Lernstandfenster::BildSpeichern(const QString& pfad) {
    // The picture is grabbed at the widget's current size before the file is opened.
    const QPixmap bild = m_bild->grab();
    // QSaveFile writes into a temporary file; cancelWriting and a failed commit leave any existing
    // file at pfad as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    if (!bild.save(&datei, "PNG")) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}
