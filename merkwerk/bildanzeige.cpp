/*
 * Decides whether the definition field's area shows the current card's picture or its text, and
 * imports picture files into the card file's picture folder. BildAnzeigen reads the Grafik field
 * at the card cursor and resolves it with GrafikPfad. It hides the text field and lays the picture
 * label over the field's box, sized by BildGroesse, only when the file exists, the test mode is
 * not Definition and the image loads. GrafikImportieren makes sure the folder exists and copies
 * the file in unless it already lies there. GrafikSetzen then stores the name in box 2 and in the
 * card and redraws through BildAnzeigen.
 */
#include "bildanzeige.h"

#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "grafikordner.h"
#include "hauptfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <cmath>
#include <filesystem>

namespace {

const QString kNichtImportiert = QStringLiteral("Grafik konnte nicht importiert werden!");
const QString kImportiert = QStringLiteral("Grafik erfolgreich importiert! ");

Dialoge& dlg() {
    return *dienste().dialoge;
}

bool GleicherOrdner(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a path that does not exist, so a missing folder never counts
    // as the same, not even compared with another missing one.
    const QString ka = QFileInfo(a).canonicalFilePath();
    return !ka.isEmpty() && ka == QFileInfo(b).canonicalFilePath();
}

// Copies beside the target first and swaps it in, so that a failed copy
// leaves the picture that was there.
void Kopieren(const QString& quelle, const QString& ziel) {
    // A leftover draft from an earlier failed copy is removed first, because QFile::copy does not
    // overwrite an existing file.
    const QString entwurf = ziel + QStringLiteral(".neu");
    QFile::remove(entwurf);
    QFile q(quelle);
    if (!q.copy(entwurf)) {
        QFile::remove(entwurf);
        throw Fehler{Laufzeitfehler::Pfadzugriff,
                     QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + q.errorString()};
    }
    std::error_code fehler;
    // std::filesystem::rename replaces an existing target. Its error comes back through the
    // error_code, not as an exception, and is turned into a Fehler after the draft is removed.
    std::filesystem::rename(QFile::encodeName(entwurf).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehler);
    if (fehler) {
        QFile::remove(entwurf);
        throw Fehler{Laufzeitfehler::Pfadzugriff,
                     QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") +
                         QString::fromStdString(fehler.message())};
    }
}

// The picture name goes into the box and into the current card.
void GrafikSetzen(Hauptfenster& f, const QString& name) {
    // Box 2 gets the name before the database write, so it shows the name even when that write
    // fails.
    f.Textfeld(2).setText(name);
    Tabelle& t = *f.programm().kartei.karten;
    const int e = AktuellerEintrag(f.baum());
    Schritt(Orte::Grafik, [&] {
        // The card cursor is moved to the current entry's card by Laufnummer; BildAnzeigen then
        // reads the name back from that same position.
        t.Seek(f.baum().baum[e].Laufnummer);
        t.Aendern([&] { t.SetzeWert(QStringLiteral("Grafik"), name); });
    });
    BildAnzeigen(f);
}

} // namespace

QSize BildGroesse(QSize bild, QSize box) {
    // An empty picture or box returns the box itself. Example: a 400x200 picture in a 100x100 box
    // gives m = max(4, 2) = 4 and a size of 100x50. A 50x25 picture gives m = 0.5 and also 100x50.
    if (bild.isEmpty() || box.isEmpty()) return box;
    const double m =
        std::max(double(bild.width()) / box.width(), double(bild.height()) / box.height());
    return QSize(int(std::lround(bild.width() / m)), int(std::lround(bild.height() / m)));
}

void DefinitionZeigen(Hauptfenster& f) {
    f.Richtext(1).show();
    f.Bild().hide();
    // Clearing drops the pixmap, so the hidden label holds no old picture.
    f.Bild().clear();
}

void BildEinpassen(Hauptfenster& f) {
    const QRect box = f.Richtext(1).geometry();
    const QPixmap bild = f.Bild().pixmap();
    // The label's top-left corner sits on the text field's corner, so the fitted picture covers
    // the field from its top-left.
    f.Bild().setGeometry(QRect(box.topLeft(), BildGroesse(bild.size(), box.size())));
}

void BildAnzeigen(Hauptfenster& f) {
    KarteiZustand& k = f.programm().kartei;
    if (!k.offen()) return;
    Tabelle& t = *k.karten;
    // The card cursor stands on the card being shown; off any row (an empty
    // card table) there is no picture.
    QString name;
    Schritt(Orte::BildAnzeigen, [&] {
        if (!t.Eof() && !t.Bof()) name = t.Wert(QStringLiteral("Grafik")).toString();
    });

    QString datei = GrafikPfad(k.ordner, name);
    // A name whose file does not exist is treated like no name at all.
    if (!datei.isEmpty() && !QFileInfo(datei).isFile()) datei.clear();
    if (datei.isEmpty()) {
        // The code switches back only while a picture is showing; otherwise the text field is left
        // as it is.
        if (!f.Bild().isHidden()) DefinitionZeigen(f);
        return;
    }
    if (f.programm().test == Testmodus::Definition) {
        DefinitionZeigen(f);
        return;
    }
    QImage bild;
    // Schritt's result says whether the block ran without error; an unreadable file falls back to
    // the definition.
    const bool geladen = Schritt(Orte::BildAnzeigen, [&] {
        if (!bild.load(datei))
            throw Fehler{Laufzeitfehler::UngueltigesBild,
                         QStringLiteral("Ungültiges Bild: ") + datei};
    });
    if (!geladen) {
        DefinitionZeigen(f);
        return;
    }
    f.Richtext(1).hide();
    f.Bild().setPixmap(QPixmap::fromImage(bild));
    BildEinpassen(f);
    f.Bild().show();
    // Raised above its sibling widgets so it covers the field's area.
    f.Bild().raise();
}

void GrafikImportieren(Hauptfenster& f, const QString& name, const QString& ordner,
                       const QString& pfad, bool vorhanden) {
    // When vorhanden is false nothing happens and no message is shown.
    if (!vorhanden) return;
    const QString ziel = Grafikordner(f.programm().kartei.ordner);
    // Asks again until the folder exists or the user says no; a failed mkpath leads back to the
    // question.
    while (!QFileInfo(ziel).isDir()) {
        if (!dlg().Frage(QStringLiteral("Grafikverzeichnis fehlt! Wollen Sie dieses eröffnen?"))) {
            dlg().Meldung(kNichtImportiert);
            return;
        }
        Schritt(Orte::Grafik, [&] {
            if (!QDir().mkpath(ziel))
                throw Fehler{Laufzeitfehler::Pfadzugriff,
                             QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + ziel};
        });
    }

    // A file that already lies in the picture folder is used as it is, without a copy.
    if (GleicherOrdner(ordner, ziel)) {
        GrafikSetzen(f, name);
        dlg().Meldung(kImportiert);
        return;
    }
    // Another file of that name may already be some other card's picture.
    const QString kopie = ziel + name;
    // When UeberschreibenFragen returns false the import ends here without a message.
    if (!UeberschreibenFragen(kopie)) return;
    // The copy counts only if Schritt reports no error and the file really exists afterwards.
    if (!Schritt(Orte::Grafik, [&] { Kopieren(pfad, kopie); }) || !QFileInfo(kopie).isFile()) {
        dlg().Meldung(kNichtImportiert);
        return;
    }
    dlg().Meldung(kImportiert +
                  QStringLiteral("Importierte Grafik wurde ins Grafikverzeichnis kopiert!"));
    GrafikSetzen(f, name);
}
