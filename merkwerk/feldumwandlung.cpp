#include "feldumwandlung.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <cmath>

QString DatumUmwandeln(const QString& eingabe, const QDate& heute) {
    QString rest;
    for (const QChar c : eingabe) {
        if (c.isDigit() || c == QLatin1Char('.')) rest += c;
    }
    if (rest.isEmpty()) return heute.toString(QStringLiteral("dd.MM.yy"));
    if (rest.endsWith(QLatin1Char('.'))) rest.chop(1);

    const Fehler keinDatum{13, QStringLiteral("Typen unverträglich")};
    const QStringList teile = rest.split(QLatin1Char('.'));
    if (teile.size() < 2 || teile.size() > 3) throw keinDatum;
    bool ok = true;
    int zahlen[3] = {0, 0, heute.year()};
    for (int i = 0; i < teile.size(); ++i) {
        if (teile[i].isEmpty() || teile[i].size() > 4) throw keinDatum;
        zahlen[i] = teile[i].toInt(&ok);
        if (!ok) throw keinDatum;
    }
    int jahr = zahlen[2];
    if (teile.size() == 3 && teile[2].size() <= 2) jahr += jahr < 30 ? 2000 : 1900;
    const QDate datum(jahr, zahlen[1], zahlen[0]);
    if (!datum.isValid()) throw keinDatum;
    return datum.toString(QStringLiteral("dd.MM.yy"));
}

QString ZahlPruefen(const QString& eingabe, QChar systemDezimal, bool& fehlerhaft) {
    fehlerhaft = false;
    QString wert = eingabe.isEmpty() ? QStringLiteral("0") : eingabe;
    bool trenner = false;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert[i];
        if (c.isDigit() && c.unicode() < 128) continue;
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !trenner) {
            trenner = true;
            continue;
        }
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
        wert = QString::number(zahl, 'g', 15);
        break;
    }
    const QChar anderer = systemDezimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype pos = wert.indexOf(anderer);
    if (pos >= 0) wert[pos] = systemDezimal;
    return wert;
}

std::optional<QString> JaNeinUmwandeln(const QString& eingabe) {
    const QString w = eingabe.toLower();
    static const QStringList ja = {"ja", "j", "yes", "y", "true", "wahr", "1", "-1"};
    static const QStringList nein = {"nein", "n", "no", "false", "falsch", "0"};
    if (ja.contains(w)) return QStringLiteral("Ja");
    if (nein.contains(w)) return QStringLiteral("Nein");
    return std::nullopt;
}

QString WertAlsText(const QVariant& wert) {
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
        return wert.toDate().toString(QStringLiteral("dd.MM.yy"));
    case QMetaType::QDateTime:
        return wert.toDateTime().date().toString(QStringLiteral("dd.MM.yy"));
    default:
        return {};
    }
}
