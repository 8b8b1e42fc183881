// Times the designer's canvas on a report of 50 objects at 200 %: a full
// redraw, a drag of one object across the canvas in 100 mouse moves (once
// snapping to the objects and the cell, once to the grid as well), and 1,000
// undos after 1,000 arrow-key moves, each through the real window (event,
// designer, history, repaint) beside the bare QPainter drawing of the same
// rectangles and captions in the same run (for a move: of the part of the
// canvas that changed, and of the whole view).
// Run with QT_QPA_PLATFORM=offscreen or on a display.

#include "mw2rep/ansicht.h"
#include "mw2rep/frmmessages.h"
#include "mw2rep/frmreport.h"
#include "mw2rep/leinwand.h"
#include "mw2rep/verlauf.h"
#include "testsupport/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 3 x 8 labels on A4; 40 objects in every cell, 10 once per sheet.
QString Report50() {
    QString text = QStringLiteral("11906;16838;397;850;397;850;0;0;8;3;170;113;0;0;1;0;;");
    for (int i = 0; i < 50; ++i) {
        const bool seite = i >= 40;
        const int art = i % 5;
        const int x = seite ? 600 + (i - 40) * 1000 : (i % 4) * 800;
        const int y = seite ? 15000 + (i % 2) * 400 : (i / 4) * 150;
        text += QStringLiteral("\r\n%1;%2;%3;%4;%5;0;0;%6;0;120;10;0;0;0;0;0;0;Arial;Objekt %7;")
                    .arg(x)
                    .arg(y)
                    .arg(seite ? 900 : 750)
                    .arg(art == 4 ? 15 : 300)
                    .arg(seite ? 1 : 0)
                    .arg(art)
                    .arg(i);
    }
    return text;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same rectangles and captions drawn with plain QPainter calls: those
// that touch the visible part of the canvas, as the window draws them.
void Blank(QImage& bild, const QRect& sichtbar, const Designer& d, const Leinwand& pic) {
    QPainter p(&bild);
    p.fillRect(bild.rect(), Qt::white);
    p.translate(-sichtbar.topLeft());
    auto rahmen = [&](const QRectF& t) {
        const QRect r = pic.Pixel(t);
        if (r.intersects(sichtbar)) p.drawRect(r);
    };
    p.setPen(QColor(224, 224, 224));
    for (const QRectF& z : d.zellRahmen)
        rahmen(z);
    p.setPen(QColor(192, 192, 192));
    for (const QRectF& z : d.innenRahmen)
        rahmen(z);
    for (size_t k = 1; k < d.innenRahmen.size(); ++k) {
        for (const QRectF& r : d.kopien)
            rahmen(r.translated(d.innenRahmen[k].topLeft()));
    }
    p.setPen(Qt::black);
    for (size_t i = 0; i < d.etiketten.size(); ++i) {
        const QRect r = pic.Pixel(d.etiketten[i]);
        if (!r.intersects(sichtbar)) continue;
        p.drawRect(r);
        p.drawText(r, d.namen[i]);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestDienste dienste;
    Designer d;
    frmMessages meldungen;
    frmReport fenster(d, meldungen);
    dienste.dialoge.Antwort(Knopf::Nein);
    fenster.Laden();
    fenster.resize(1280, 1000);
    d.gespeicherterText = Report50();
    AnsichtVorbereiten(d);
    const Reportdefinition gelesen = d.report;
    fenster.ZoomSetzen(4);
    fenster.Anzeigen();
    QApplication::processEvents();
    Leinwand& pic = *fenster.leinwand();

    // Full redraw of what the window shows of the canvas.
    const QRect sichtbar = pic.visibleRegion().boundingRect();
    QImage bild(sichtbar.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> neu;
    std::vector<double> blank;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        pic.repaint();
        neu.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        Blank(bild, sichtbar, d, pic);
        blank.push_back(t.nsecsElapsed() / 1e6);
    }

    // A drag of the current object from the top-left of the inner frame
    // across and down the canvas: press, 100 moves, press.
    d.aktuell = 0;
    ObjekteAnzeigen(d);
    fenster.Anzeigen();
    const QPoint griff = pic.Pixel(d.etiketten[0]).topLeft() + QPoint(4, 4);
    auto senden = [&](QEvent::Type typ, QPoint wo, Qt::MouseButton taste) {
        QMouseEvent e(typ, QPointF(wo), pic.mapToGlobal(QPointF(wo)), taste,
                      typ == QEvent::MouseMove ? Qt::NoButton : taste, Qt::NoModifier);
        QApplication::sendEvent(&pic, &e);
    };
    senden(QEvent::MouseButtonPress, griff, Qt::LeftButton);
    senden(QEvent::MouseButtonRelease, griff, Qt::LeftButton);
    std::vector<double> zug;
    std::vector<double> zugBlank;
    std::vector<double> zugGanz;
    for (int i = 1; i <= 100; ++i) {
        const QPoint wo = griff + QPoint(i * 6, i * 5);
        const QRect vorher = pic.Pixel(d.etiketten[0]);
        QElapsedTimer t;
        t.start();
        // The user's path: the event, the designer, the repaint the window
        // asks for.
        senden(QEvent::MouseMove, wo, Qt::NoButton);
        QApplication::processEvents();
        zug.push_back(t.nsecsElapsed() / 1e6);
        // Bare drawing of the part that changed: the label's old and new place.
        const QRect teil = vorher.united(pic.Pixel(d.etiketten[0])).adjusted(-1, -1, 1, 1);
        QImage teilbild(teil.size(), QImage::Format_ARGB32_Premultiplied);
        t.start();
        Blank(teilbild, teil, d, pic);
        zugBlank.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        Blank(bild, sichtbar, d, pic);
        zugGanz.push_back(t.nsecsElapsed() / 1e6);
    }
    senden(QEvent::MouseButtonPress, griff, Qt::LeftButton);
    const QPoint nachZug(d.Objekt(0).wert[Obj::Links], d.Objekt(0).wert[Obj::Oben]);

    // The same drag with the grid on: the label snaps to the grid where no
    // object or cell edge is in reach, and the guide lines follow.
    d.gitter.an = true;
    d.aktuell = 0;
    ObjekteAnzeigen(d);
    fenster.Anzeigen();
    const QPoint griff2 = pic.Pixel(d.etiketten[0]).topLeft() + QPoint(4, 4);
    senden(QEvent::MouseButtonPress, griff2, Qt::LeftButton);
    senden(QEvent::MouseButtonRelease, griff2, Qt::LeftButton);
    std::vector<double> fang;
    std::vector<double> fangGanz;
    int gefangen = 0;
    for (int i = 1; i <= 100; ++i) {
        // Back up and left: the first drag left the object at the cell's
        // corner.
        const QPoint wo = griff2 - QPoint(i * 4, i * 2);
        QElapsedTimer t;
        t.start();
        senden(QEvent::MouseMove, wo, Qt::NoButton);
        QApplication::processEvents();
        fang.push_back(t.nsecsElapsed() / 1e6);
        if (d.hilfslinieX || d.hilfslinieY) ++gefangen;
        t.start();
        Blank(bild, sichtbar, d, pic);
        fangGanz.push_back(t.nsecsElapsed() / 1e6);
    }
    senden(QEvent::MouseButtonPress, griff2, Qt::LeftButton);
    d.gitter.an = false;

    // 1,000 arrow-key moves, each a step of the history, then 1,000 undos
    // through the menu command, each redrawn.
    auto taste = [&](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&pic, &e);
    };
    QElapsedTimer schieben;
    schieben.start();
    for (int i = 0; i < 1000; ++i)
        taste(i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
    const double schiebenMs = schieben.nsecsElapsed() / 1e6 / 1000;
    // Each press was a step; undo takes all 1,000 back, the two drags stay.
    QAction* rueckgaengig = fenster.aktion(QStringLiteral("mnuRueckgaengig"));
    std::vector<double> zurueck;
    std::vector<double> zurueckBlank;
    for (int i = 0; i < 1000; ++i) {
        QElapsedTimer t;
        t.start();
        // The user's path: the command, the history, the repaint the window
        // asks for.
        rueckgaengig->trigger();
        QApplication::processEvents();
        zurueck.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        Blank(bild, sichtbar, d, pic);
        zurueckBlank.push_back(t.nsecsElapsed() / 1e6);
    }
    const int schritteUebrig = fenster.verlauf().stapel().index();
    while (fenster.verlauf().Rueckgaengig()) {
    }
    // Back before both drags: the report as it was read.
    const bool allesZurueck = d.report == gelesen;

    const double neuMs = Median(neu);
    const double blankMs = Median(blank);
    std::printf("Report mit %d Objekten, %zu Zellen, Zoom 200 %%, sichtbar %dx%d Pixel\n",
                d.LetztesObjekt() + 1, d.zellRahmen.size(), sichtbar.width(), sichtbar.height());
    std::printf("Neuzeichnen:          %8.3f ms  (blank %.3f ms, Faktor %.2f)\n", neuMs, blankMs,
                neuMs / blankMs);
    const double zugMs = Median(zug);
    const double zugBlankMs = Median(zugBlank);
    std::printf("Ziehen, je Bewegung:  %8.3f ms  (blank dasselbe Stueck %.3f ms, Faktor %.2f; "
                "blank die ganze Sicht %.3f ms)\n",
                zugMs, zugBlankMs, zugMs / zugBlankMs, Median(zugGanz));
    // On a busy machine single moves wait for the processor; the bare
    // drawing of the whole view shows how long such waits are in the same run.
    std::printf("Laengste Bewegung:    %8.3f ms  (laengstes blankes Zeichnen der Sicht %.3f ms), "
                "ueber 16 ms: %d von %zu\n",
                *std::max_element(zug.begin(), zug.end()),
                *std::max_element(zugGanz.begin(), zugGanz.end()),
                int(std::count_if(zug.begin(), zug.end(), [](double ms) { return ms > 16; })),
                zug.size());
    std::printf("Die ersten Bewegungen:");
    for (int i = 0; i < 5; ++i)
        std::printf(" %.3f", zug[size_t(i)]);
    std::printf(" ms\n");
    std::printf("Objekt nach dem ersten Ziehen bei %d, %d Twips\n", nachZug.x(), nachZug.y());
    const double fangMs = Median(fang);
    std::printf("Ziehen mit Raster:    %8.3f ms  (blank die ganze Sicht %.3f ms, Faktor %.2f); "
                "laengste %.3f ms, ueber 16 ms: %d von %zu; Hilfslinie bei %d Bewegungen\n",
                fangMs, Median(fangGanz), fangMs / Median(fangGanz),
                *std::max_element(fang.begin(), fang.end()),
                int(std::count_if(fang.begin(), fang.end(), [](double ms) { return ms > 16; })),
                fang.size(), gefangen);
    const double zurueckMs = Median(zurueck);
    std::printf("Pfeiltaste je Schritt: %7.3f ms\n", schiebenMs);
    std::printf(
        "Rueckgaengig, je Schritt: %5.3f ms  (blank die ganze Sicht %.3f ms, Faktor "
        "%.2f); laengster %.3f ms (laengstes blankes Zeichnen %.3f ms), ueber 16 ms: %d von "
        "%zu; danach %d Schritte uebrig, "
        "nach allen Schritten wie gelesen: %s\n",
        zurueckMs, Median(zurueckBlank), zurueckMs / Median(zurueckBlank),
        *std::max_element(zurueck.begin(), zurueck.end()),
        *std::max_element(zurueckBlank.begin(), zurueckBlank.end()),
        int(std::count_if(zurueck.begin(), zurueck.end(), [](double ms) { return ms > 16; })),
        zurueck.size(), schritteUebrig, allesZurueck ? "ja" : "nein");
    return 0;
}
