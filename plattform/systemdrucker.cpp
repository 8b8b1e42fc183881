#include "systemdrucker.h"

#include "plattform/fehler.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cmath>

namespace {

// Names of the old platform's fonts and the families with their metrics.
struct Ersatzschrift {
    const char* name;
    const char* familie;
};
constexpr Ersatzschrift kErsatz[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

Fehler Druckerfehler(const QString& text) {
    return Fehler{DruckerFehler::Druckerfehler, text};
}

Fehler UngueltigerWert() {
    return Fehler{DruckerFehler::UngueltigerWert, QStringLiteral("Ungültiger Eigenschaftswert")};
}

// Control characters (tabs are stored as code 8) print as blanks.
QString Druckbar(const QString& text) {
    QString t = text;
    for (QChar& c : t) {
        if (c.unicode() < 32) c = QLatin1Char(' ');
    }
    return t;
}

} // namespace

struct Systemdrucker::Intern {
    QString ordner;
    QString reportname;
    bool pdf = true;

    std::unique_ptr<QPrinter> drucker;
    std::unique_ptr<QSaveFile> datei;
    std::unique_ptr<QPdfWriter> schreiber;
    QPainter maler;
    bool begonnen = false;
    bool seiteOffen = false;
    bool gescheitert = false;
    QString pdfPfad;

    QFont schrift{QStringLiteral("Liberation Sans"), 10};
    QColor farbe{Qt::black};
    int x = 0;
    int y = 0;
    QStringList schriften;

    QPaintDevice* Geraet() {
        if (!pdf) return drucker.get();
        if (!schreiber) {
            datei = std::make_unique<QSaveFile>(QDir(ordner).filePath(PdfDateiname(reportname)));
            schreiber = std::make_unique<QPdfWriter>(datei.get());
            schreiber->setResolution(1440);
            schreiber->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(0, 0, 0, 0)));
            schreiber->setTitle(reportname);
            schreiber->setCreator(QStringLiteral("Merkwerk"));
        }
        return schreiber.get();
    }

    double GeraetX(double twips) { return twips * Geraet()->logicalDpiX() / 1440.0; }
    double GeraetY(double twips) { return twips * Geraet()->logicalDpiY() / 1440.0; }

    // A device that failed once stays failed: the user heard of it, and the
    // rest of the document is dropped.
    void Pruefen() {
        // Buffered bytes reach the disk now, so a full disk shows at this sheet.
        if (pdf) datei->flush();
        const bool fehler = pdf ? datei->error() != QFileDevice::NoError
                                : drucker->printerState() == QPrinter::Error;
        if (!fehler || gescheitert) return;
        gescheitert = true;
        throw Druckerfehler(pdf ? QStringLiteral("PDF kann nicht geschrieben werden: ") +
                                      datei->fileName()
                                : QStringLiteral("Der Drucker meldet einen Fehler"));
    }

    // Every drawing starts the document or the next sheet when needed;
    // false while the device is failed.
    bool Zeichnen() {
        if (gescheitert) return false;
        if (!begonnen) {
            QPaintDevice* geraet = Geraet();
            if (pdf && !datei->open(QIODevice::WriteOnly)) {
                const QString text =
                    QStringLiteral("PDF kann nicht angelegt werden: ") + datei->fileName();
                schreiber.reset();
                datei.reset();
                throw Fehler{75, text};
            }
            if (!maler.begin(geraet)) {
                if (pdf) {
                    schreiber.reset();
                    datei.reset();
                }
                throw Druckerfehler(QStringLiteral("Der Drucker kann nicht beginnen"));
            }
            begonnen = true;
            seiteOffen = true;
            return true;
        }
        if (!seiteOffen) {
            const bool neu = pdf ? schreiber->newPage() : drucker->newPage();
            seiteOffen = true;
            if (!neu) {
                gescheitert = true;
                throw Druckerfehler(QStringLiteral("Neue Seite nicht möglich"));
            }
            Pruefen();
        }
        return true;
    }

    QFontMetricsF Metrik() { return QFontMetricsF(schrift, Geraet()); }
};

Systemdrucker::Systemdrucker(const QString& pdfOrdner, const QString& reportname, Ziel ziel)
    : d(std::make_unique<Intern>()) {
    d->ordner = pdfOrdner;
    d->reportname = reportname;
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    d->pdf = ziel == Ziel::Pdf || standard.isNull();
    if (!d->pdf) {
        d->drucker = std::make_unique<QPrinter>(standard, QPrinter::HighResolution);
        d->drucker->setDocName(reportname);
    }
    for (const Ersatzschrift& e : kErsatz) {
        if (QFontDatabase::hasFamily(QLatin1String(e.familie)))
            d->schriften << QLatin1String(e.name);
    }
    d->schriften << QFontDatabase::families();
}

Systemdrucker::~Systemdrucker() {
    if (d->begonnen) d->maler.end();
    if (d->datei) d->datei->cancelWriting();
}

bool Systemdrucker::AufPdf() const {
    return d->pdf;
}

QString Systemdrucker::PdfPfad() const {
    return d->pdfPfad;
}

QString Systemdrucker::PdfDateiname(const QString& reportname) {
    QString name = reportname.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("Report");
    return name + QStringLiteral(".pdf");
}

void Systemdrucker::PositionSetzen(int x, int y) {
    d->x = x;
    d->y = y;
}

int Systemdrucker::X() const {
    return d->x;
}

int Systemdrucker::Y() const {
    return d->y;
}

void Systemdrucker::Schriftname(const QString& name) {
    QString familie;
    for (const Ersatzschrift& e : kErsatz) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0 &&
            QFontDatabase::hasFamily(QLatin1String(e.familie))) {
            familie = QLatin1String(e.familie);
        }
    }
    if (familie.isEmpty()) {
        if (name.isEmpty() || !QFontDatabase::hasFamily(name)) throw UngueltigerWert();
        familie = name;
    }
    d->schrift.setFamily(familie);
}

void Systemdrucker::Schriftgroesse(double punkte) {
    if (!(punkte > 0) || punkte > 2048) throw UngueltigerWert();
    d->schrift.setPointSizeF(punkte);
}

void Systemdrucker::Fett(bool an) {
    d->schrift.setBold(an);
}

void Systemdrucker::Kursiv(bool an) {
    d->schrift.setItalic(an);
}

void Systemdrucker::Unterstrichen(bool an) {
    d->schrift.setUnderline(an);
}

void Systemdrucker::Textfarbe(const QColor& farbe) {
    d->farbe = farbe;
}

void Systemdrucker::Text(const QString& text) {
    const QString t = Druckbar(text);
    const int breite = TextBreite(t);
    if (d->Zeichnen()) {
        const double oben = d->GeraetY(d->y);
        d->maler.setFont(d->schrift);
        d->maler.setPen(d->farbe);
        d->maler.drawText(QPointF(d->GeraetX(d->x), oben + d->Metrik().ascent()), t);
    }
    d->x += breite;
}

int Systemdrucker::TextBreite(const QString& text) {
    const double pixel = d->Metrik().horizontalAdvance(Druckbar(text));
    return int(std::lround(pixel * 1440.0 / d->Geraet()->logicalDpiX()));
}

double Systemdrucker::Oberlaenge() {
    return d->Metrik().ascent();
}

int Systemdrucker::PixelJeZoll() const {
    return d->Geraet()->logicalDpiY();
}

void Systemdrucker::Linie(int dx, int dy) {
    if (d->Zeichnen()) {
        d->maler.setPen(QPen(d->farbe, 0));
        d->maler.drawLine(QPointF(d->GeraetX(d->x), d->GeraetY(d->y)),
                          QPointF(d->GeraetX(qint64(d->x) + dx), d->GeraetY(qint64(d->y) + dy)));
    }
    d->x += dx;
    d->y += dy;
}

void Systemdrucker::Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) {
    if (!d->Zeichnen()) return;
    const QRectF r(QPointF(d->GeraetX(d->x), d->GeraetY(d->y)),
                   QPointF(d->GeraetX(qint64(d->x) + breite), d->GeraetY(qint64(d->y) + hoehe)));
    if (gefuellt) {
        d->maler.fillRect(r.normalized(), farbe);
    } else {
        d->maler.setPen(QPen(farbe, 0));
        d->maler.setBrush(Qt::NoBrush);
        d->maler.drawRect(r.normalized());
    }
}

void Systemdrucker::Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) {
    if (!d->Zeichnen()) return;
    // Whole device pixels, as the printer places pictures.
    const QRectF geraet(std::floor(d->GeraetX(ziel.x())), std::floor(d->GeraetY(ziel.y())),
                        std::floor(d->GeraetX(ziel.width())),
                        std::floor(d->GeraetY(ziel.height())));
    d->maler.drawImage(geraet, bild, quelle);
}

void Systemdrucker::ZeichenmodusKopieren() {
    if (d->begonnen) d->maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Systemdrucker::SeiteBeenden() {
    if (!d->begonnen || !d->seiteOffen) return;
    d->seiteOffen = false;
    d->Pruefen();
}

void Systemdrucker::DokumentBeenden() {
    if (!d->begonnen) return;
    d->maler.end();
    d->begonnen = false;
    d->seiteOffen = false;
    if (!d->pdf) {
        d->Pruefen();
        return;
    }
    const bool warGescheitert = d->gescheitert;
    bool fertig = false;
    if (!warGescheitert && d->datei->error() == QFileDevice::NoError) fertig = d->datei->commit();
    const QString pfad = d->datei->fileName();
    if (!fertig) d->datei->cancelWriting();
    d->schreiber.reset();
    d->datei.reset();
    d->gescheitert = false;
    if (fertig) {
        d->pdfPfad = pfad;
        return;
    }
    if (!warGescheitert) {
        throw Druckerfehler(QStringLiteral("PDF kann nicht geschrieben werden: ") + pfad);
    }
}

QStringList Systemdrucker::Schriften() const {
    return d->schriften;
}
