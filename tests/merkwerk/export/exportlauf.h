#pragma once

// A card file for the export tests, opened with its tree as the program
// holds it, and runs of the RTF export over it; no window.

#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/export/rtfexport.h"
#include "merkwerk/kartei.h"
#include "merkwerk/karteizugriff.h"
#include "merkwerk/programm.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "testsupport/testdienste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

// One card in tree order. Term and definition are the rich-text field's RTF
// when they begin with "{\rtf", else plain text without formatting.
struct Exportkarte {
    int ebene = 1;
    QString begriff;
    QString definition = {};
    QString grafik = {};
    QString quelle = {};
    QString siehe = {};
    QDate datum = {};
};

// The RTF a rich-text field delivers: its font table, a colour table with
// black and red, and the body, closed by a paragraph end.
inline QString FeldRtf(const QString& schriften, const QString& rumpf) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl") + schriften +
           QStringLiteral("}\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                          "\\deflang2055\\pard") +
           rumpf + QStringLiteral("\r\n\\par }");
}

// Card i (from 0) gets the key i + 1 and entry i + 1.
inline void ExportkarteiAnlegen(const QString& pfad, const std::vector<Exportkarte>& karten) {
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    KarteiSchemaAnlegen(*db);
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    Baumtexte texte;
    auto feld = [&t](const QString& name, const QString& inhalt) {
        if (inhalt.isEmpty()) return;
        QString text = inhalt;
        QByteArray format;
        if (inhalt.startsWith(QLatin1String("{\\rtf"))) RTFZerlegen(inhalt, text, format);
        t->SetzeWert(name, text);
        t->SetzeBytes(name + QStringLiteral("RTF"), format);
    };
    for (const Exportkarte& k : karten) {
        t->AddNew();
        feld(QStringLiteral("Begriff"), k.begriff);
        feld(QStringLiteral("Definition"), k.definition);
        if (!k.grafik.isEmpty()) t->SetzeWert(QStringLiteral("Grafik"), k.grafik);
        if (!k.quelle.isEmpty()) t->SetzeWert(QStringLiteral("Quelle"), k.quelle);
        if (!k.siehe.isEmpty()) t->SetzeWert(QStringLiteral("Siehe"), k.siehe);
        if (k.datum.isValid()) t->SetzeWert(QStringLiteral("DatumErfasst"), k.datum);
        t->Update();
        BaumtexteAnfuegen(texte, qint32(t->LetzterNeuerSchluessel()), k.ebene);
    }
    t.reset();
    BaumSichern(*db, texte, false);
    db->Schliessen();
}

// Six cards on levels 1, 2, 3 and 10: fonts with and without Arial, sizes
// around the limits of heading and definition, a picture card, a card with
// date, source and see-also entry, one without definition.
inline std::vector<Exportkarte> Beispielkarten() {
    const QString times = QStringLiteral("{\\f0\\froman\\fprq2 Times New Roman;}");
    const QString courierTimes =
        QStringLiteral("{\\f0\\fmodern\\fprq1 Courier New;}{\\f1\\froman\\fprq2 Times New Roman;}");
    const QString arial =
        QStringLiteral("{\\f0\\fswiss MS Sans Serif;}{\\f1\\fswiss\\fprq2 Arial;}");
    const QString gruen = QStringLiteral("{\\f0\\fswiss Gr\\'fcn Sans;}");
    return {
        {1,
         FeldRtf(times, QStringLiteral("\\plain\\f0\\fs24 Gew\\'e4sser")),
         FeldRtf(courierTimes, QStringLiteral("\\plain\\f1\\fs20 Stehende und "
                                              "\\plain\\f0\\fs22\\b flie\\'dfende "
                                              "\\plain\\f1\\fs60 Gew\\'e4sser")),
         {},
         QStringLiteral("Lexikon {Band 2}"),
         QStringLiteral("Meer"),
         QDate(2024, 5, 3)},
        {2,
         FeldRtf(arial, QStringLiteral("\\plain\\f1\\fs8 F\\plain\\f1\\fs28 l\\plain\\f1\\fs30 "
                                       "u\\plain\\f1\\fs40\\i ss")),
         QStringLiteral("Fließt ins Meer.\r\nZweiter Absatz") + QChar(8) +
             QStringLiteral("mit Tab.")},
        {3, QStringLiteral("Quelle"), QStringLiteral("Wird nicht geschrieben."),
         QStringLiteral("quelle.bmp")},
        {3, QStringLiteral("Mündung")},
        {1,
         FeldRtf(gruen, QStringLiteral("\\plain\\f0\\fs24 Meer")),
         FeldRtf(gruen, QStringLiteral("\\plain\\f0\\fs20 Salz \\{und\\} Wasser \\\\ mehr")),
         {},
         {},
         {},
         QDate(2025, 1, 2)},
        {10,
         QStringLiteral("Tiefsee"),
         QStringLiteral("Dunkel."),
         {},
         QStringLiteral("Atlas"),
         QStringLiteral("Meer")},
    };
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
}

inline QByteArray DateiLesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Listenbild : public Baumanzeige {
  public:
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

// The card program's state on a card file of its own.
struct Exportlauf {
    TestDienste t;
    QTemporaryDir dir;
    Programm p;
    Listenbild bild;
    KarteiZugriff zugriff{p.kartei, [] { return false; }};
    Baumkontext k{zugriff, bild};
    QStringList status;                            // every status message, in order
    std::function<void(const QString&)> beiStatus; // runs on each status message
    bool nieFrei = true;                           // the busy flag was set at every status message

    // vorher may change the folder (pictures, files) before the card file opens.
    explicit Exportlauf(const std::vector<Exportkarte>& karten,
                        const std::function<void(Exportlauf&)>& vorher = {}) {
        const QString kartei = pfad(QStringLiteral("merkwerk.mdb"));
        ExportkarteiAnlegen(kartei, karten);
        if (vorher) vorher(*this);
        p.kartei.programmordner = dir.path() + QLatin1Char('/');
        p.kartei.meldungSetzen = [this](const QString& text) {
            status << text;
            if (!p.befehl.beschaeftigt) nieFrei = false;
            if (beiStatus) beiStatus(text);
        };
        if (!KarteiOeffnen(p.kartei, kartei)) qFatal("fixture card file does not open");
        k.liste.seitengroesse = 10;
        BaumLaden(k, *p.kartei.db);
        status.clear();
    }

    QString pfad(const QString& name) const { return dir.filePath(name); }

    // Runs the export into the file of that name, dated 7 March 2025; gives
    // the document's bytes.
    QByteArray Exportieren(const QString& name = QStringLiteral("export.rtf")) {
        RtfExportieren(p, k, pfad(name), QDate(2025, 3, 7));
        return DateiLesen(pfad(name));
    }

    // Raises the abort request when this status message shows, as a click
    // on it would.
    void AbbrechenBei(const QString& text) {
        beiStatus = [this, text](const QString& s) {
            if (s == text) p.abbruch.gesetzt = true;
        };
    }

    QStringList dateien() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};
