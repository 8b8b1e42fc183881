/*
 * Reads and writes format chains: byte strings of records, each made of a two-byte position, a
 * length byte and that many format codes. FormatsaetzeFinden splits a chain into record places,
 * FormatketteBis and FormatsaetzeLesen build on it, and FormatsatzAnfuegen appends codes as one or
 * more records.
 */
#include "formatkette.h"

Formatangabe FormatcodeDeuten(unsigned char c) {
    using A = Formatangabe;
    namespace F = Formatcode;
    // Each kind owns a range of code bytes, and the value is the offset from that range's base:
    // sizes give 4 to 30, raised and lowered codes give 1 to 16. Any other byte gives a
    // default-built Formatangabe.
    if (c >= F::Schrift && c < F::Schrifttabelle) return {A::Schrift, c - F::Schrift};
    if (c == F::Schrifttabelle) return {A::Schrifttabelle, 0};
    if (c >= F::Groesse + 4 && c <= F::Groesse + 30) return {A::Groesse, c - F::Groesse};
    if (c > F::Hoch && c <= F::Hoch + 16) return {A::Hoch, c - F::Hoch};
    if (c > F::Tief && c <= F::Tief + 16) return {A::Tief, c - F::Tief};
    if (c >= F::Farbe && c < F::Farbe + 16) return {A::Farbe, c - F::Farbe};
    if (c == F::Unterstrichen) return {A::Unterstrichen, 0};
    if (c == F::Kursiv) return {A::Kursiv, 0};
    if (c == F::Fett) return {A::Fett, 0};
    if (c == F::Normal) return {A::Normal, 0};
    return {};
}

bool FormatsaetzeFinden(QByteArrayView kette, std::vector<Formatsatzlage>& saetze) {
    bool heil = true;
    qsizetype i = 0;
    const qsizetype n = kette.size();
    while (i < n) {
        // Fewer than three bytes cannot hold a record head, so the chain is marked damaged.
        if (n - i < 3) {
            heil = false;
            break;
        }
        Formatsatzlage s;
        // The position is big-endian: head bytes 1, 2, 3 give position 258 and place the three
        // codes at i + 3 to i + 5.
        s.position =
            static_cast<unsigned char>(kette[i]) * 256 + static_cast<unsigned char>(kette[i + 1]);
        s.anfang = i + 3;
        s.laenge = static_cast<unsigned char>(kette[i + 2]);
        // A length past the end is cut to the bytes left, so a damaged chain still yields its last
        // record.
        if (s.laenge > n - s.anfang) {
            heil = false;
            s.laenge = n - s.anfang;
        }
        saetze.push_back(s);
        i = s.anfang + s.laenge;
    }
    return heil;
}

QByteArray FormatketteBis(const QByteArray& formatkette, int position) {
    std::vector<Formatsatzlage> saetze;
    FormatsaetzeFinden(formatkette, saetze);
    qsizetype ende = 0;
    for (const Formatsatzlage& satz : saetze) {
        // Records are taken in order until one starts after the position, and the chain is cut
        // after the last record kept. The result is empty when the first record already lies
        // beyond.
        if (satz.position > position) break;
        ende = satz.anfang + satz.laenge;
    }
    return formatkette.left(ende);
}

bool FormatsaetzeLesen(const QByteArray& formatkette, QList<Formatsatz>& saetze) {
    std::vector<Formatsatzlage> s;
    const bool heil = FormatsaetzeFinden(formatkette, s);
    saetze.clear();
    saetze.reserve(qsizetype(s.size()));
    for (const Formatsatzlage& satz : s)
        saetze.append({satz.position, formatkette.mid(satz.anfang, satz.laenge)});
    return heil;
}

void FormatsatzAnfuegen(QByteArray& formatkette, const QByteArray& codes, quint16 position) {
    auto satz = [&](QByteArrayView teil) {
        // Writes the same head that FormatsaetzeFinden reads, high byte first.
        formatkette.append(static_cast<char>(position >> 8));
        formatkette.append(static_cast<char>(position & 0xFF));
        formatkette.append(static_cast<char>(teil.size()));
        formatkette.append(teil);
    };
    QByteArrayView rest(codes);
    if (rest.size() > FormatcodesMax &&
        static_cast<unsigned char>(rest[0]) == Formatcode::Schrifttabelle) {
        // The rest of a font table record is read as font text, so it cannot
        // go on in a second record: keep the whole fonts that fit.
        qsizetype ende = FormatcodesMax;
        // Searches back from index FormatcodesMax, the first byte that no longer fits, for a
        // separator. The record ends just before it, or at FormatcodesMax when there is none, and
        // the bytes after the cut are not written.
        for (qsizetype i = FormatcodesMax; i > 1; --i) {
            if (IstSchrifttrenner(static_cast<unsigned char>(rest[i]))) {
                ende = i;
                break;
            }
        }
        satz(rest.first(ende));
        return;
    }
    while (!rest.isEmpty()) {
        // Other codes are split into records of at most FormatcodesMax bytes, each with the same
        // position.
        const qsizetype n = qMin<qsizetype>(rest.size(), FormatcodesMax);
        satz(rest.first(n));
        rest = rest.sliced(n);
    }
}
