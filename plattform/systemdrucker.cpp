#include "systemdrucker.h"

#include "plattform/fehler.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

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
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32; }))
        return text;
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
    QString pdfZiel; // a file the user chose; empty: the report's PDF in the folder
    bool pdf = true;
    QPaintDevice* fremd = nullptr; // the caller's device (preview)
    QPointF ursprung;

    std::unique_ptr<QPrinter> drucker;
    std::unique_ptr<QSaveFile> datei;
    std::unique_ptr<QPdfWriter> schreiber;
    QPainter maler;
    bool begonnen = false;
    bool seiteOffen = false;
    bool gescheitert = false;
    QString pdfPfad;

    QFont schrift = [] {
        QFont f(QStringLiteral("Liberation Sans"), 10);
        f.setKerning(false);
        return f;
    }();
    QColor farbe{Qt::black};
    int x = 0;
    int y = 0;
    QStringList schriften;
    QHash<QString, QString> familien; // name as given -> family, "" when unknown

    QPaintDevice* Geraet() {
        if (fremd) return fremd;
        if (!pdf) return drucker.get();
        if (!schreiber) {
            datei = std::make_unique<QSaveFile>(
                pdfZiel.isEmpty() ? QDir(ordner).filePath(PdfDateiname(reportname)) : pdfZiel);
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
        if (fremd) return;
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
            // A document that cannot start is reported once; its drawings
            // are dropped like those after a failure.
            if (pdf && !datei->open(QIODevice::WriteOnly)) {
                const QString text =
                    QStringLiteral("PDF kann nicht angelegt werden: ") + datei->fileName();
                schreiber.reset();
                datei.reset();
                gescheitert = true;
                throw Fehler{Laufzeitfehler::Pfadzugriff, text};
            }
            if (!maler.begin(geraet)) {
                if (pdf) {
                    schreiber.reset();
                    datei.reset();
                }
                gescheitert = true;
                throw Druckerfehler(QStringLiteral("Der Drucker kann nicht beginnen"));
            }
            if (fremd) maler.translate(ursprung);
            begonnen = true;
            malerSchrift = false;
            seiteOffen = true;
            return true;
        }
        if (!seiteOffen && fremd) {
            // The caller's device holds one sheet; the next one is drawn
            // on it again.
            seiteOffen = true;
        } else if (!seiteOffen) {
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

    // Metrics and widths of the current font. The engine sets the font
    // before every line and measures every word it adds to a line, so
    // widths are kept per word and font. Kerning is off (as on the old
    // printers), which makes the width of a text the sum of its words'.
    std::optional<QFontMetricsF> metrik;
    using Wortbreiten = QHash<size_t, std::pair<QString, double>>;
    // The few fonts of a report, each with its words; found by comparing
    // fonts, which is cheaper than building a font's key.
    std::vector<std::pair<QFont, Wortbreiten>> breiten;
    Wortbreiten* breitenJetzt = nullptr;
    bool malerSchrift = false; // the painter has the current font

    // Callers change only what differs.
    template <class F> void Aendern(F&& aendern) {
        aendern(schrift);
        metrik.reset();
        breitenJetzt = nullptr;
        malerSchrift = false;
    }
    const QFontMetricsF& Metrik() {
        if (!metrik) metrik.emplace(schrift, Geraet());
        return *metrik;
    }
    // Keyed by the hash of the word, so that a lookup allocates nothing; a
    // colliding word replaces the one stored.
    double Wortbreite(QStringView wort) {
        if (!breitenJetzt) {
            auto it = std::find_if(breiten.begin(), breiten.end(),
                                   [&](const auto& b) { return b.first == schrift; });
            if (it == breiten.end()) {
                if (breiten.size() >= 32) breiten.clear();
                breiten.emplace_back(schrift, Wortbreiten());
                it = breiten.end() - 1;
            }
            breitenJetzt = &it->second;
        }
        // Kept small so that it stays in the cache; numbers fill it once each.
        if (breitenJetzt->size() > 4096) breitenJetzt->clear();
        const size_t schluessel = qHash(wort);
        auto it = breitenJetzt->find(schluessel);
        if (it != breitenJetzt->end() && it->first == wort) return it->second;
        const QString w = wort.toString();
        const double pixel = Metrik().horizontalAdvance(Druckbar(w));
        breitenJetzt->insert(schluessel, {w, pixel});
        return pixel;
    }
    // The engine measures a line, then the line with the next word: the
    // width of the text measured last is the start of the next sum.
    QString letzterText;
    double letztePixel = 0;
    int Breite(const QString& text) {
        if (breitenJetzt && text == letzterText)
            return int(std::lround(letztePixel * 1440.0 / Geraet()->logicalDpiX()));
        double pixel = 0;
        qsizetype anfang = 0;
        if (breitenJetzt && !letzterText.isEmpty() && text.startsWith(letzterText) &&
            letzterText.endsWith(QLatin1Char(' '))) {
            pixel = letztePixel;
            anfang = letzterText.size();
        }
        for (qsizetype i = anfang; i < text.size(); ++i) {
            if (text[i] != QLatin1Char(' ')) continue;
            pixel += Wortbreite(QStringView(text).mid(anfang, i + 1 - anfang));
            anfang = i + 1;
        }
        if (anfang < text.size()) pixel += Wortbreite(QStringView(text).mid(anfang));
        // A copy of its own: sharing the caller's text would make the caller
        // copy it when the next word is appended.
        letzterText.truncate(0);
        letzterText.append(text);
        letztePixel = pixel;
        return int(std::lround(pixel * 1440.0 / Geraet()->logicalDpiX()));
    }
};

namespace {

QPrinterInfo GewaehlterDrucker(const Druckerwahl& wahl) {
    return wahl.drucker.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(wahl.drucker);
}

QStringList Schriftliste() {
    QStringList schriften;
    for (const Ersatzschrift& e : kErsatz) {
        if (QFontDatabase::hasFamily(QLatin1String(e.familie))) schriften << QLatin1String(e.name);
    }
    return schriften << QFontDatabase::families();
}

} // namespace

Systemdrucker::Systemdrucker(const QString& pdfOrdner, const QString& reportname, Ziel ziel,
                             const Druckerwahl& wahl)
    : d(std::make_unique<Intern>()) {
    d->ordner = pdfOrdner;
    d->reportname = reportname;
    QPrinterInfo zielDrucker = GewaehlterDrucker(wahl);
    const bool gewaehlt = ziel == Ziel::Standarddrucker && !zielDrucker.isNull();
    if (ziel == Ziel::Standarddrucker && !wahl.pdfDatei.isEmpty()) {
        d->pdfZiel = wahl.pdfDatei;
    } else if (!gewaehlt) {
        zielDrucker = QPrinterInfo::defaultPrinter();
    }
    d->pdf = ziel == Ziel::Pdf || !d->pdfZiel.isEmpty() || zielDrucker.isNull();
    if (!d->pdf) {
        d->drucker = std::make_unique<QPrinter>(zielDrucker, QPrinter::HighResolution);
        d->drucker->setDocName(reportname);
        if (gewaehlt) {
            if (wahl.seite) d->drucker->setPageLayout(*wahl.seite);
            d->drucker->setCopyCount(std::max(1, wahl.kopien));
        }
    }
    d->schriften = Schriftliste();
}

Systemdrucker::Systemdrucker(QPaintDevice& geraet, QPointF ursprung)
    : d(std::make_unique<Intern>()) {
    d->pdf = false;
    d->fremd = &geraet;
    d->ursprung = ursprung;
    d->schriften = Schriftliste();
}

QString Systemdrucker::ZielBeschreibung(Ziel ziel, const Druckerwahl& wahl) {
    if (ziel == Ziel::Standarddrucker && !wahl.pdfDatei.isEmpty())
        return QStringLiteral("PDF-Datei ") + wahl.pdfDatei;
    if (ziel == Ziel::Standarddrucker && !GewaehlterDrucker(wahl).isNull()) return wahl.drucker;
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (ziel == Ziel::Standarddrucker && !standard.isNull())
        return standard.printerName() + QStringLiteral(" (Standarddrucker)");
    return QStringLiteral("PDF-Datei im Programmordner");
}

Systemdrucker::Blattmasse Systemdrucker::Masse() const {
    auto twips = [](const QRectF& punkte) {
        return QRect(int(std::lround(punkte.x() * 20)), int(std::lround(punkte.y() * 20)),
                     int(std::lround(punkte.width() * 20)), int(std::lround(punkte.height() * 20)));
    };
    if (d->fremd) {
        const QPaintDevice& g = *d->fremd;
        const QRect r(0, 0, int(std::lround(g.width() * 1440.0 / g.logicalDpiX())),
                      int(std::lround(g.height() * 1440.0 / g.logicalDpiY())));
        return {r, r};
    }
    if (d->pdf) {
        const QRect a4(0, 0, 11906, 16838); // without margins
        return {a4, a4};
    }
    const QPageLayout seite = d->drucker->pageLayout();
    const QRectF voll = seite.fullRectPoints();
    const QRectF bereich = seite.paintRectPoints();
    return {twips(voll.translated(-bereich.topLeft())),
            twips(QRectF(QPointF(0, 0), bereich.size()))};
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
        // Control characters too: the C1 range is where the bytes that code
        // page 1252 leaves undefined end up in a report name.
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("Report");
    // A file name takes at most NAME_MAX bytes, and the temporary file the
    // PDF is written to first adds seven ("." and six characters).
    const QString endung = QStringLiteral(".pdf");
    constexpr qsizetype kHoechstens = NAME_MAX - 7;
    if (QFile::encodeName(name + endung).size() > kHoechstens) {
        qsizetype bytes = QFile::encodeName(endung).size();
        qsizetype laenge = 0;
        while (laenge < name.size()) {
            const qsizetype zeichen =
                name[laenge].isHighSurrogate() && laenge + 1 < name.size() ? 2 : 1;
            const qsizetype mehr = QFile::encodeName(name.mid(laenge, zeichen)).size();
            if (bytes + mehr > kHoechstens) break;
            bytes += mehr;
            laenge += zeichen;
        }
        name.truncate(laenge);
    }
    return name + endung;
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
    // Asking the font database goes through fontconfig each time; a run sets
    // the font for every line, so each name is looked up once.
    auto it = d->familien.constFind(name);
    if (it == d->familien.constEnd()) {
        QString familie;
        for (const Ersatzschrift& e : kErsatz) {
            if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0 &&
                QFontDatabase::hasFamily(QLatin1String(e.familie))) {
                familie = QLatin1String(e.familie);
            }
        }
        if (familie.isEmpty() && !name.isEmpty() && QFontDatabase::hasFamily(name)) familie = name;
        it = d->familien.insert(name, familie);
    }
    if (it->isEmpty()) throw UngueltigerWert();
    if (d->schrift.family() == *it) return;
    const QString familie = *it;
    d->Aendern([&](QFont& f) { f.setFamily(familie); });
}

void Systemdrucker::Schriftgroesse(double punkte) {
    if (!(punkte > 0) || punkte > 2048) throw UngueltigerWert();
    if (d->schrift.pointSizeF() == punkte) return;
    d->Aendern([&](QFont& f) { f.setPointSizeF(punkte); });
}

void Systemdrucker::Fett(bool an) {
    if (d->schrift.bold() != an) d->Aendern([&](QFont& f) { f.setBold(an); });
}

void Systemdrucker::Kursiv(bool an) {
    if (d->schrift.italic() != an) d->Aendern([&](QFont& f) { f.setItalic(an); });
}

void Systemdrucker::Unterstrichen(bool an) {
    if (d->schrift.underline() != an) d->Aendern([&](QFont& f) { f.setUnderline(an); });
}

void Systemdrucker::Textfarbe(const QColor& farbe) {
    d->farbe = farbe;
}

void Systemdrucker::Text(const QString& text) {
    const int breite = TextBreite(text);
    if (d->Zeichnen()) {
        if (!d->malerSchrift) {
            d->maler.setFont(d->schrift);
            d->malerSchrift = true;
        }
        d->maler.setPen(d->farbe);
        d->maler.drawText(QPointF(d->GeraetX(d->x), d->GeraetY(d->y) + d->Metrik().ascent()),
                          Druckbar(text));
    }
    d->x += breite;
}

int Systemdrucker::TextBreite(const QString& text) {
    return d->Breite(text);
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
    if (!d->begonnen) {
        d->gescheitert = false;
        return;
    }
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
