#include "druck.h"

#include "drucken/hilfen.h"
#include "gemeinsam/fehlerbehandlung.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

const QString kKartengrafik = QStringLiteral("*G*");

// The existing file of a path. Names are kept in lower case by the
// programs, so a part of the path that differs only in case is found too.
QString DateiFinden(const QString& pfad) {
    if (pfad.isEmpty()) return {};
    const QFileInfo genau(pfad);
    if (genau.isFile()) return genau.absoluteFilePath();
    const QStringList teile =
        QDir::cleanPath(genau.absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDir ordner = QDir::root();
    for (qsizetype i = 0; i < teile.size(); ++i) {
        QString teil = teile[i];
        if (!QFileInfo::exists(ordner.filePath(teil))) {
            const QStringList eintraege = ordner.entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
            const auto treffer =
                std::find_if(eintraege.begin(), eintraege.end(), [&](const QString& e) {
                    return e.compare(teil, Qt::CaseInsensitive) == 0;
                });
            if (treffer == eintraege.end()) return {};
            teil = *treffer;
        }
        if (i + 1 == teile.size()) {
            const QFileInfo datei(ordner.filePath(teil));
            return datei.isFile() ? datei.absoluteFilePath() : QString();
        }
        if (!ordner.cd(teil)) return {};
    }
    return {};
}

// The card's picture lies in the picture folder; its name never leads out
// of it.
QString KartengrafikPfad(Druck& d) {
    const QString ort = d.Ort(Prozedur::GrafikObjektDrucken);
    QString name;
    QString ordner;
    Schritt(ort, [&] {
        name = d.quelle.Feld(QStringLiteral("Grafik")).value_or(QString());
        ordner = d.quelle.Grafikordner();
    });
    if (name.isEmpty() || ordner.isEmpty()) return {};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral(".."))) {
        return {};
    }
    return DateiFinden(DateiImOrdner(ordner, name));
}

QImage BildLaden(Druck& d, const QString& pfad) {
    if (pfad.isEmpty()) return {};
    if (pfad != d.bildPfad) {
        QImageReader leser(pfad);
        d.bild = leser.read();
        d.bildPfad = pfad;
    }
    return d.bild;
}

// The picture's own size in twips, by the resolution its file states (the
// reader assumes 96 dpi when it states none).
int BildTwips(int pixel, int punkteJeMeter) {
    const double dpi = punkteJeMeter > 0 ? punkteJeMeter * 0.0254 : 96.0;
    return int(std::lround(pixel * 1440.0 / dpi));
}

void BildMalen(Druck& d, const QImage& bild, int x, int y, int breite, int hoehe,
               const QRectF& teil) {
    const int altX = d.drucker.X();
    const int altY = d.drucker.Y();
    try {
        d.drucker.Bild(bild, teil, QRect(x, y, breite, hoehe));
    } catch (const Fehler&) {
        // A picture the printer cannot take is left out.
    }
    try {
        d.drucker.PositionSetzen(altX, altY);
    } catch (const Fehler&) {
    }
}

} // namespace

void GrafikObjektDrucken(Druck& d) {
    const Reportobjekt& o = d.Objekt();
    const bool kartengrafik = o.inhalt == kKartengrafik;
    if (kartengrafik && d.quelle.Testdruck()) {
        RahmenObjektDrucken(d);
        TextUmbrechen(d, QStringLiteral("Interne Grafik"));
        return;
    }
    const QImage bild = BildLaden(d, kartengrafik ? KartengrafikPfad(d) : DateiFinden(o.inhalt));
    if (bild.isNull()) return;

    const qint64 w = o.wert[Obj::Breite];
    const qint64 h = o.wert[Obj::Hoehe];
    const qint64 eigenW = BildTwips(bild.width(), bild.dotsPerMeterX());
    const qint64 eigenH = BildTwips(bild.height(), bild.dotsPerMeterY());
    if (w <= 0 || h <= 0 || eigenW <= 0 || eigenH <= 0) return;

    const int p = o.wert[Obj::Prozent];
    int ausW = 0;
    int ausH = 0;
    QRectF teil(0, 0, bild.width(), bild.height());
    if (p > 0) {
        // At scale p, cut at the object's box from the top-left corner.
        const qint64 sw = RundenGerade(eigenW * p, 100);
        const qint64 sh = RundenGerade(eigenH * p, 100);
        const double xVerhaeltnis = sw > w ? double(sw) / double(w) : 1.0;
        const double yVerhaeltnis = sh > h ? double(sh) / double(h) : 1.0;
        ausW = Klemmen(std::min(sw, w));
        ausH = Klemmen(std::min(sh, h));
        teil.setWidth(bild.width() / xVerhaeltnis);
        teil.setHeight(bild.height() / yVerhaeltnis);
    } else {
        // Whole picture, aspect ratio kept, the box filled in one direction.
        // The side with the larger ratio picture / box fills the box; the
        // comparison is done on whole numbers so no rounding steals a twip.
        if (eigenW * h >= eigenH * w) {
            ausW = Klemmen(w);
            ausH = Klemmen(eigenH * w / eigenW);
        } else {
            ausH = Klemmen(h);
            ausW = Klemmen(eigenW * h / eigenH);
        }
    }
    const int x = Klemmen(qint64(d.ursprungX) + o.wert[Obj::Links]);
    const int y = Klemmen(qint64(d.ursprungY) + o.wert[Obj::Oben] + d.verschiebung);
    BildMalen(d, bild, x, y, ausW, ausH, teil);
}
