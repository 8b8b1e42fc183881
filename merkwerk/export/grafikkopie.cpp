/*
 * Picks the extension for a picture's copy, and copies a picture into a folder under the first
 * free "expo" number. GrafikKopieren opens the source once and streams it in 1 MiB pieces into a
 * Zwischendatei. Only after that does it try to take the target name, and on a clash it moves on
 * to the next number.
 */
#include "grafikkopie.h"

#include "plattform/fehler.h"
#include "plattform/zwischendatei.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Numbers tried before the copy gives up; a folder holds fewer files.
constexpr int kVersuche = 100000;
constexpr qint64 kStueck = 1 << 20;

// A reason, when there is one, follows the path in parentheses, as in "... /a/b.bmp (Permission
// denied)".
Fehler Zugriffsfehler(const QString& pfad, const QString& grund) {
    return Fehler{Laufzeitfehler::Pfadzugriff,
                  QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad +
                      (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + u')')};
}

// A dangling symbolic link counts as taken, because exists() follows the link and is false for it.
bool Belegt(const QString& pfad) {
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

} // namespace

QString GrafikEndung(const QString& name) {
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // "Bild.BMP" gives "bmp", "Bild.png" gives "png", and both "Bild" and "Bild." give "bmp".
    const QString endung = punkt < 0 ? QString() : name.mid(punkt + 1);
    if (endung.isEmpty() || endung.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("bmp");
    return endung;
}

QString GrafikKopieren(const QString& quelle, const QString& ordner, const QString& endung,
                       int& nummer) {
    QFile q(quelle);
    if (!q.open(QIODevice::ReadOnly)) throw Zugriffsfehler(quelle, q.errorString());
    // nummer grows with every try, skipped names included, so the next call starts past them.
    for (int versuch = 0; versuch < kVersuche; ++versuch, ++nummer) {
        const QString ziel =
            ordner + QStringLiteral("expo") + QString::number(nummer) + u'.' + endung;
        if (Belegt(ziel)) continue;
        Zwischendatei kopie(ziel);
        if (!kopie.Offen()) throw Zugriffsfehler(ziel, kopie.Fehlertext());
        // The source is rewound on every try, because an earlier try may already have read it to
        // the end.
        if (!q.seek(0)) throw Zugriffsfehler(quelle, q.errorString());
        while (!q.atEnd()) {
            const QByteArray stueck = q.read(kStueck);
            // An empty read before the end is a read error; without this check the loop would
            // never end.
            if (stueck.isEmpty()) throw Zugriffsfehler(quelle, q.errorString());
            if (!kopie.Schreiben(stueck)) throw Zugriffsfehler(ziel, kopie.Fehlertext());
        }
        // Another program may have taken the name meanwhile: then the next.
        if (kopie.Uebernehmen(false)) {
            ++nummer;
            return ziel;
        }
        // A failure that leaves no file at the target is no name clash, so it ends the copy
        // instead of trying the next number.
        if (!kopie.ZielVorhanden()) throw Zugriffsfehler(ziel, kopie.Fehlertext());
    }
    throw Zugriffsfehler(ordner, QStringLiteral("kein freier Name"));
}
