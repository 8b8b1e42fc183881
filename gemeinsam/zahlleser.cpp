#include "zahlleser.h"

#include <QString>

namespace {

bool Ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

Zahlfund ZahlFinden(QStringView text, Zahlregeln regeln) {
    Zahlfund f;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto ist = [&](qsizetype k, char16_t c) { return k < n && text[k] == c; };
    auto ziffern = [&](qsizetype& k) {
        const qsizetype anfang = k;
        while (k < n && Ziffer(text[k]))
            ++k;
        return text.sliced(anfang, k - anfang);
    };

    while (ist(i, u' ') || ist(i, u'\t') ||
           (regeln.zeilenumbruch && (ist(i, u'\r') || ist(i, u'\n'))))
        ++i;
    if (ist(i, u'+') || ist(i, u'-')) f.negativ = text[i++] == u'-';
    f.ganz = ziffern(i);
    if (ist(i, u'.') || (regeln.komma && ist(i, u','))) {
        ++i;
        f.bruch = ziffern(i);
    }
    f.gefunden = !f.ganz.isEmpty() || !f.bruch.isEmpty();
    if (!f.gefunden) return Zahlfund{};
    // An "e" without digits after it is no exponent but the text's next word.
    if (regeln.exponent && (ist(i, u'e') || ist(i, u'E'))) {
        qsizetype k = i + 1;
        if (ist(k, u'+') || ist(k, u'-')) ++k;
        if (k < n && Ziffer(text[k])) {
            const qsizetype anfang = i + 1;
            ziffern(k);
            f.exponent = text.sliced(anfang, k - anfang);
        }
    }
    return f;
}

double Zahlfund::Wert() const {
    if (!gefunden) return 0;
    QString zahl;
    zahl.reserve(ganz.size() + bruch.size() + exponent.size() + 4);
    if (negativ) zahl += u'-';
    if (ganz.isEmpty())
        zahl += u'0';
    else
        zahl += ganz;
    if (!bruch.isEmpty()) {
        zahl += u'.';
        zahl += bruch;
    }
    if (!exponent.isEmpty()) {
        zahl += u'e';
        zahl += exponent;
    }
    // The text is a well-formed number; Qt fails it only for its range and
    // then gives +-infinity or +-0, which is what the callers want.
    return zahl.toDouble();
}
