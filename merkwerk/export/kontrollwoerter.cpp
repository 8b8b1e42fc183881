/*
 * Rewrites an RTF fragment in one pass: text passes through, and braces are counted so that groups
 * stay balanced. Each control word is split into its letters, an optional signed number and an
 * optional delimiting space. Then \f numbers go through the font table, \fs sizes within a range
 * are replaced, and \par may become a space.
 */
#include "kontrollwoerter.h"

namespace {

bool IstBuchstabe(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IstZiffer(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IstZeilenende(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool IstHex(QChar c) {
    const char16_t u = c.unicode();
    return IstZiffer(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QString KontrollwoerterUmschreiben(QStringView rtf, const Kontrollwortregeln& r) {
    QString aus;
    aus.reserve(rtf.size() + 16);
    int tiefe = 0;
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            ++tiefe;
            aus += c;
            ++i;
            continue;
        }
        // A closing brace without an open group is dropped.
        if (c == QLatin1Char('}')) {
            if (tiefe > 0) {
                --tiefe;
                aus += c;
            }
            ++i;
            continue;
        }
        if (IstZeilenende(c) && r.zeilenendenEntfernen) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            aus += c;
            ++i;
            continue;
        }
        // A backslash: control symbol or control word.
        if (i + 1 >= n) {
            // A lone backslash at the end would take whatever follows the
            // fragment for its word.
            ++i;
            continue;
        }
        // A control symbol is a backslash and one non-letter, or \' with up to two hex digits, and
        // it is copied as it stands: "\'e9" is four characters.
        if (!IstBuchstabe(rtf[i + 1])) {
            qsizetype laenge = 2;
            if (rtf[i + 1] == QLatin1Char('\'')) {
                while (laenge < 4 && i + laenge < n && IstHex(rtf[i + laenge]))
                    ++laenge;
            }
            aus += rtf.sliced(i, laenge);
            i += laenge;
            continue;
        }
        qsizetype e = i + 1;
        while (e < n && IstBuchstabe(rtf[e]))
            ++e;
        const QStringView name = rtf.sliced(i + 1, e - i - 1);
        const qsizetype zahlAnfang = e;
        // A minus counts only when a digit follows, so in "\fs-x" the "-" stays text.
        if (e < n && rtf[e] == QLatin1Char('-') && e + 1 < n && IstZiffer(rtf[e + 1])) ++e;
        long long zahl = 0;
        bool zahlGelesen = false;
        while (e < n && IstZiffer(rtf[e])) {
            // Digits past about a billion are still consumed but no longer added, so the value
            // cannot overflow.
            if (zahl < 1000000000LL) zahl = zahl * 10 + (rtf[e].unicode() - u'0');
            zahlGelesen = true;
            ++e;
        }
        if (zahlGelesen && rtf[zahlAnfang] == QLatin1Char('-')) zahl = -zahl;
        const bool trenner = e < n && rtf[e] == QLatin1Char(' ');
        const QStringView wort = rtf.sliced(i, e - i);
        // The delimiting space is consumed here and put back after the output word.
        i = trenner ? e + 1 : e;

        // A run of \par words gives one space, because a space already at the end is not doubled.
        if (r.absatzAlsLeerzeichen && name == u"par" && !zahlGelesen) {
            if (!aus.endsWith(QLatin1Char(' '))) aus += QLatin1Char(' ');
            continue;
        }
        if (zahlGelesen && name == u"f") {
            const auto neu = r.schriften.constFind(int(zahl));
            // A font missing from the table takes andereSchrift; a negative result keeps the
            // original word, e.g. \f3 stays \f3.
            const int nummer = neu != r.schriften.cend() ? neu.value() : r.andereSchrift;
            if (nummer >= 0)
                aus += QStringLiteral("\\f") + QString::number(nummer);
            else
                aus += wort;
        } else if (zahlGelesen && name == u"fs" && zahl >= r.groesseVon && zahl <= r.groesseBis) {
            aus += QStringLiteral("\\fs") + QString::number(r.groesseNeu);
        } else {
            aus += wort;
        }
        // A removed line end right after a word becomes its delimiter: "\b\r\nx" gives "\b x".
        if (trenner)
            aus += QLatin1Char(' ');
        else if (r.zeilenendenEntfernen && i < n && IstZeilenende(rtf[i]))
            aus += QLatin1Char(' ');
    }
    for (; tiefe > 0; --tiefe)
        aus += QLatin1Char('}');
    return aus;
}
