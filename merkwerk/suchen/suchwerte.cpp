#include "suchwerte.h"

#include "plattform/fehler.h"

#include <QStringList>
#include <cmath>

std::optional<bool> JaNeinWort(const QString& text) {
    static const QStringList ja = {"ja", "j", "yes", "y", "true", "wahr", "1", "-1"};
    static const QStringList nein = {"nein", "n", "no", "false", "falsch", "0"};
    const QString w = text.toLower();
    if (ja.contains(w)) return true;
    if (nein.contains(w)) return false;
    return std::nullopt;
}

double FuehrenderWert(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto ziffer = [&](qsizetype j) { return j < n && text[j] >= u'0' && text[j] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString zahl;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) zahl += text[i++];
    bool ziffern = false;
    while (ziffer(i)) {
        zahl += text[i++];
        ziffern = true;
    }
    if (i < n && text[i] == u'.') {
        zahl += text[i++];
        while (ziffer(i)) {
            zahl += text[i++];
            ziffern = true;
        }
    }
    if (!ziffern) return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exponent += text[j++];
        if (ziffer(j)) {
            while (ziffer(j))
                exponent += text[j++];
            zahl += exponent;
        }
    }
    if (zahl.endsWith(u'.')) zahl.chop(1);
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok && std::isfinite(wert) ? wert : 0;
}

QString ZahlText(double wert) {
    QString t = QString::number(wert, 'g', 15).toUpper();
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString ZahlNormalisieren(const QString& text) {
    QString t = text;
    const qsizetype komma = t.indexOf(u',');
    if (komma >= 0) t[komma] = u'.';
    const double wert = FuehrenderWert(t);
    if (wert == 0) return t.contains(u'0') ? QStringLiteral("0") : QString();
    return ZahlText(wert);
}

QDate DatumNormalisieren(const QString& text, const QDate& heute) {
    QString rest;
    bool ziffer = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            rest += c;
            ziffer = true;
        } else if (c == u'.') {
            rest += c;
        }
    }
    if (!ziffer) return heute;
    if (rest.endsWith(u'.')) rest.chop(1);

    const Fehler keinDatum{13, QStringLiteral("Typen unverträglich")};
    const QStringList teile = rest.split(u'.');
    if (teile.size() < 2 || teile.size() > 3) throw keinDatum;
    int zahlen[3] = {0, 0, heute.year()};
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (teile[i].isEmpty() || teile[i].size() > 4) throw keinDatum;
        zahlen[i] = teile[i].toInt();
    }
    int jahr = zahlen[2];
    if (teile.size() == 3 && teile[2].size() <= 2) jahr += jahr < 30 ? 2000 : 1900;
    const QDate gelesen(jahr, zahlen[1], zahlen[0]);
    if (!gelesen.isValid()) throw keinDatum;
    // Through "dd.mm.yy": the century follows the two-digit year.
    const int jj = gelesen.year() % 100;
    return QDate(jj < 30 ? 2000 + jj : 1900 + jj, gelesen.month(), gelesen.day());
}

QString DatumText(const QDate& datum) {
    return datum.toString(QStringLiteral("dd.MM.yy"));
}
