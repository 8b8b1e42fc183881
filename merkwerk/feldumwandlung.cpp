/*
 * Converts typed text into the form its field stores, and shows stored values as text. Dates pass
 * through DatumLesen and DatumText, and numbers through a character check that keeps the valid
 * leading part. Yes/no words are matched against two fixed word lists, and WertAlsText picks its
 * format by the QVariant's type.
 */
#include "feldumwandlung.h"

#include "gemeinsam/datumleser.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <cmath>

QString DatumUmwandeln(const QString& eingabe, const QDate& heute) {
    return DatumText(DatumLesen(eingabe, heute, Heute::OhneZeichen));
}

QString ZahlPruefen(const QString& eingabe, QChar systemDezimal, bool& fehlerhaft) {
    fehlerhaft = false;
    // Empty input counts as 0, so an empty number field is written as "0" and is not flagged.
    QString wert = eingabe.isEmpty() ? QStringLiteral("0") : eingabe;
    bool trenner = false;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert[i];
        // Only ASCII digits pass; a digit from another script fails here.
        if (c.isDigit() && c.unicode() < 128) continue;
        // The first '.' or ',' is the separator and a second one fails, so "1.2.3" is cut at its
        // second point and read as 1.2.
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !trenner) {
            trenner = true;
            continue;
        }
        // '-' passes only as the first character, so "5-" fails at the minus and becomes 5.
        if (c == QLatin1Char('-') && i == 0) continue;
        fehlerhaft = true;
        // The leading part as a number, "." as decimal point.
        QString vorn = wert.left(i);
        vorn.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        double zahl = vorn.toDouble(&ok);
        if (!ok) {
            // "-" or "." alone, or "5." read as far as they go.
            while (!vorn.isEmpty() && !ok) {
                vorn.chop(1);
                zahl = vorn.toDouble(&ok);
            }
            if (!ok) zahl = 0;
        }
        // Gives up to 15 significant digits, with '.' as the separator if there is one; the step
        // below turns it into the system's.
        wert = QString::number(zahl, 'g', 15);
        break;
    }
    // At most one separator is left after the check, so swapping the first one is enough. With ','
    // as system separator, "3.5" becomes "3,5".
    const QChar anderer = systemDezimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype pos = wert.indexOf(anderer);
    if (pos >= 0) wert[pos] = systemDezimal;
    return wert;
}

std::optional<QString> JaNeinUmwandeln(const QString& eingabe) {
    const QString w = eingabe.toLower();
    // Compared in lower case, so "JA" and "Yes" pass; "-1" counts as yes and "0" as no.
    static const QStringList ja = {"ja", "j", "yes", "y", "true", "wahr", "1", "-1"};
    static const QStringList nein = {"nein", "n", "no", "false", "falsch", "0"};
    if (ja.contains(w)) return QStringLiteral("Ja");
    if (nein.contains(w)) return QStringLiteral("Nein");
    return std::nullopt;
}

QString WertAlsText(const QVariant& wert) {
    // A null or invalid value gives an empty text, as does any type not listed below, bool among
    // them.
    if (wert.isNull() || !wert.isValid()) return {};
    switch (wert.typeId()) {
    case QMetaType::QString:
        return wert.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(wert.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = wert.toDouble();
        // Single values read back with float precision: show what was stored.
        return QString::number(static_cast<float>(d), 'g', 7);
    }
    case QMetaType::QDate:
        return DatumText(wert.toDate());
    case QMetaType::QDateTime:
        return DatumText(wert.toDateTime().date());
    default:
        return {};
    }
}
