/*
 * Reads a SQLite database file page by page through the QFile given to Seitenleser, with no SQLite
 * connection involved. The constructor checks the 100-byte file header and sets the page size, the
 * usable bytes per page and the page count; later reads go through Seite, which returns an empty
 * array for a page number out of range or a short read. Blaetter walks table b-trees from a root
 * page down to their leaves, Freiliste follows the free-list trunk chain, and Waisen collects
 * table leaf pages that neither of them reaches. Zeilen then decodes each cell of a leaf into a
 * rowid and a vector of values, following overflow chains through Nutzdaten, and hands each fully
 * read row to a callback. Offsets read from the file are checked against the usable page size
 * before use, and each chain walk keeps a set of visited pages so that a cycle ends it.
 */
#include "plattform/datenbank_seiten.h"

#include <cstring>

namespace db {

namespace {

// Page type bytes of SQLite's b-tree header, for an interior table page and a table leaf page;
// index pages and any other byte are not followed.
constexpr unsigned char InnereTabellenseite = 0x05;
constexpr unsigned char Tabellenblatt = 0x0D;

// Big-endian, as the file format stores its integers: bytes 00 00 10 00 give 4096.
quint32 Gross32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3];
}

int Gross16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] << 8 | u[1];
}

// SQLite's variable-length integer; false when it runs past the end.
bool Varint(const char* p, const char* ende, quint64& wert, int& laenge) {
    // Each of up to eight bytes adds its low seven bits, and a set high bit means another byte
    // follows; a ninth byte adds all eight bits. Bytes 81 00 give 1, then 1 << 7 | 0 = 128, with
    // length 2.
    wert = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= ende) return false;
        const auto b = static_cast<unsigned char>(p[i]);
        if (i == 8) {
            wert = (wert << 8) | b;
            laenge = 9;
            return true;
        }
        wert = (wert << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            laenge = i + 1;
            return true;
        }
    }
    return false;
}

// The b-tree header of a page: page 1 has the file header before it.
int Kopf(qint64 nummer) {
    // Page 1 begins with the 100-byte file header, so its b-tree header starts at offset 100; on
    // every other page it starts at 0.
    return nummer == 1 ? 100 : 0;
}

} // namespace

Seitenleser::Seitenleser(QFile& datei) : m_datei(datei) {
    // Any failed check leaves m_seitenGroesse at 0, which Gueltig reports; m_seiten then stays 0
    // as well, so Seite returns nothing for any number.
    if (!m_datei.isOpen() || !m_datei.seek(0)) return;
    const QByteArray kopf = m_datei.read(100);
    if (kopf.size() < 100 || !kopf.startsWith(QByteArray("SQLite format 3\0", 16))) return;
    // The page size sits at offset 16; the stored value 1 stands for 65536, which does not fit in
    // 16 bits.
    int groesse = Gross16(kopf.constData() + 16);
    if (groesse == 1) groesse = 65536;
    // Only powers of two from 512 to 65536 pass: groesse & (groesse - 1) is nonzero for anything
    // else, e.g. 1000 & 999.
    if (groesse < 512 || groesse > 65536 || (groesse & (groesse - 1))) return;
    // Text is taken as UTF-8 below.
    if (Gross32(kopf.constData() + 56) != 1) return;
    // Offset 20 holds the bytes reserved at the end of each page; a usable size below 480, the
    // format's minimum, is refused.
    const int reserviert = static_cast<unsigned char>(kopf[20]);
    if (groesse - reserviert < 480) return;
    m_seitenGroesse = groesse;
    m_nutzbar = groesse - reserviert;
    // Integer division: a trailing partial page is not counted, so a file cut short loses its last
    // page instead of being read past its end.
    m_seiten = m_datei.size() / groesse;
}

QByteArray Seitenleser::Seite(qint64 nummer) const {
    // Page n lies at (n - 1) times the page size; an empty array for a bad number or a short read
    // is what every caller takes as a page to skip.
    if (nummer < 1 || nummer > m_seiten || !m_datei.seek((nummer - 1) * m_seitenGroesse)) return {};
    QByteArray s = m_datei.read(m_seitenGroesse);
    return s.size() == m_seitenGroesse ? s : QByteArray();
}

void Seitenleser::Blaetter(qint64 wurzel, std::set<qint64>& blaetter) const {
    // Depth-first with an explicit stack; gesehen ends cycles and stops a page that two parents
    // point to from being read twice.
    std::set<qint64> gesehen;
    std::vector<qint64> offen{wurzel};
    while (!offen.empty()) {
        const qint64 nummer = offen.back();
        offen.pop_back();
        if (!gesehen.insert(nummer).second) continue;
        const QByteArray s = Seite(nummer);
        if (s.isEmpty()) continue;
        const int k = Kopf(nummer);
        const auto art = static_cast<unsigned char>(s[k]);
        if (art == Tabellenblatt) {
            blaetter.insert(nummer);
            continue;
        }
        if (art != InnereTabellenseite) continue; // damaged: what lies below is found as orphans
        // The interior header is 12 bytes: cell count at offset 3, right-most child at 8, cell
        // pointer array from 12. A pointer array that would run past the usable area makes the
        // whole page skipped.
        const int zellen = Gross16(s.constData() + k + 3);
        if (k + 12 + 2 * zellen > m_nutzbar) continue;
        offen.push_back(Gross32(s.constData() + k + 8));
        for (int i = 0; i < zellen; ++i) {
            // Each interior cell starts with the 4-byte left child page number; a cell offset too
            // near the end is passed over, while the other children are still followed.
            const int stelle = Gross16(s.constData() + k + 12 + 2 * i);
            if (stelle + 4 <= m_nutzbar) offen.push_back(Gross32(s.constData() + stelle));
        }
    }
}

std::set<qint64> Seitenleser::Freiliste() const {
    std::set<qint64> frei;
    // Offset 32 of the file header holds the first trunk page. Each trunk has the next trunk at 0,
    // a leaf count at 4 and leaf page numbers from 8; trunks and leaves both go into the set, and
    // a trunk already in it ends the loop.
    if (!m_datei.seek(32)) return frei;
    const QByteArray kopf = m_datei.read(4);
    if (kopf.size() < 4) return frei;
    qint64 stamm = Gross32(kopf.constData());
    while (stamm > 0 && frei.insert(stamm).second) {
        const QByteArray s = Seite(stamm);
        if (s.isEmpty()) break;
        const qint64 anzahl = Gross32(s.constData() + 4);
        // The count is capped by what fits in the usable area, so a damaged count cannot read past
        // the page.
        for (qint64 i = 0; i < anzahl && 8 + 4 * i + 4 <= m_nutzbar; ++i)
            frei.insert(Gross32(s.constData() + 8 + 4 * i));
        stamm = Gross32(s.constData());
    }
    return frei;
}

std::vector<qint64> Seitenleser::Waisen(const std::set<qint64>& erreicht) const {
    const std::set<qint64> frei = Freiliste();
    std::vector<qint64> waisen;
    // Page 1 is left out, as it holds the file header and the schema. A page counts only when it
    // is neither reached nor free, is a table leaf and has at least one cell whose pointer array
    // fits.
    for (qint64 n = 2; n <= m_seiten; ++n) {
        if (erreicht.count(n) || frei.count(n)) continue;
        const QByteArray s = Seite(n);
        if (s.isEmpty() || static_cast<unsigned char>(s[0]) != Tabellenblatt) continue;
        const int zellen = Gross16(s.constData() + 3);
        if (zellen > 0 && 8 + 2 * zellen <= m_nutzbar) waisen.push_back(n);
    }
    return waisen;
}

bool Seitenleser::Nutzdaten(const QByteArray& s, int zelle, qint64& rowid,
                            QByteArray& daten) const {
    const char* ende = s.constData() + m_nutzbar;
    const char* p = s.constData() + zelle;
    quint64 groesse, schluessel;
    int l1, l2;
    // A table leaf cell is a payload size varint, a rowid varint, then the payload; a size larger
    // than the whole file could hold is refused before anything is read.
    if (!Varint(p, ende, groesse, l1) || !Varint(p + l1, ende, schluessel, l2)) return false;
    if (groesse > quint64(m_seiten) * quint64(m_nutzbar)) return false;
    rowid = qint64(schluessel);
    p += l1 + l2;
    // How much of the payload stays on the page, by SQLite's rule.
    const qint64 u = m_nutzbar, x = u - 35, m = ((u - 12) * 32 / 255) - 23;
    const qint64 gesamt = qint64(groesse);
    qint64 lokal = gesamt;
    // With u = 4096, x = 4061 and m = 4084 * 32 / 255 - 23 = 489. A payload of 10000 gives k = 489
    // + 9511 % 4092 = 1816, which is at most x, so 1816 bytes stay on the page and the other 8184
    // fill two overflow pages of 4092 bytes.
    if (gesamt > x) {
        const qint64 k = m + ((gesamt - m) % (u - 4));
        lokal = k <= x ? k : m;
    }
    // The local part, and after it the 4-byte first overflow page number when there is overflow,
    // must end inside the usable area.
    if (p + lokal > ende || (lokal < gesamt && p + lokal + 4 > ende)) return false;
    daten = QByteArray(p, lokal);
    if (lokal == gesamt) return true;
    qint64 weiter = Gross32(p + lokal);
    std::set<qint64> gesehen;
    // Each overflow page holds the next page number in its first 4 bytes and up to u - 4 bytes of
    // payload; a repeated or unreadable page fails the whole cell.
    while (daten.size() < gesamt) {
        if (!gesehen.insert(weiter).second) return false;
        const QByteArray ueber = Seite(weiter);
        if (ueber.isEmpty()) return false;
        const qint64 teil = std::min<qint64>(u - 4, gesamt - daten.size());
        daten.append(ueber.constData() + 4, teil);
        weiter = Gross32(ueber.constData());
    }
    return true;
}

void Seitenleser::Zeilen(qint64 nummer, const Zeile& ziel) const {
    const QByteArray s = Seite(nummer);
    if (s.isEmpty()) return;
    const int k = Kopf(nummer);
    if (static_cast<unsigned char>(s[k]) != Tabellenblatt) return;
    // The leaf header is 8 bytes, with the cell count at offset 3 and the cell pointers from
    // offset 8.
    const int zellen = Gross16(s.constData() + k + 3);
    if (k + 8 + 2 * zellen > m_nutzbar) return;
    for (int i = 0; i < zellen; ++i) {
        const int stelle = Gross16(s.constData() + k + 8 + 2 * i);
        // A cell must start after the pointer array and inside the usable area; a bad one is
        // skipped on its own.
        if (stelle < k + 8 + 2 * zellen || stelle >= m_nutzbar) continue;
        qint64 rowid;
        QByteArray daten;
        if (!Nutzdaten(s, stelle, rowid, daten)) continue;

        // The record: header size, the serial types, then the values.
        const char* anfang = daten.constData();
        const char* ende = anfang + daten.size();
        quint64 kopfGroesse;
        int l;
        // The header size includes its own varint; a header longer than the payload drops the row.
        if (!Varint(anfang, ende, kopfGroesse, l) || kopfGroesse > quint64(daten.size())) continue;
        const char* typ = anfang + l;
        const char* wert = anfang + kopfGroesse;
        std::vector<Speicherwert> werte;
        bool gut = true;
        // Serial types are read from the header while values are taken from kopfGroesse onward,
        // one for each type; any bad value drops the whole row, so ziel only sees rows read to
        // their end.
        while (gut && typ < anfang + kopfGroesse) {
            quint64 t;
            gut = Varint(typ, anfang + kopfGroesse, t, l);
            if (!gut) break;
            typ += l;
            Speicherwert w;
            static constexpr int breiten[] = {0, 1, 2, 3, 4, 6, 8};
            // Types 1 to 6 are big-endian two's complement integers of 1, 2, 3, 4, 6 and 8 bytes;
            // the first byte is read signed so the sign carries, e.g. FF FE gives -1 * 256 + 254 =
            // -2.
            if (t >= 1 && t <= 6) {
                const int b = breiten[t];
                gut = wert + b <= ende;
                if (!gut) break;
                qint64 v = static_cast<signed char>(wert[0]);
                for (int j = 1; j < b; ++j)
                    v = v * 256 + static_cast<unsigned char>(wert[j]);
                w.art = SQLITE_INTEGER;
                w.ganz = v;
                wert += b;
            } else if (t == 7) {
                gut = wert + 8 <= ende;
                if (!gut) break;
                quint64 bits = 0;
                for (int j = 0; j < 8; ++j)
                    bits = bits << 8 | static_cast<unsigned char>(wert[j]);
                w.art = SQLITE_FLOAT;
                std::memcpy(&w.zahl, &bits, 8);
                wert += 8;
            } else if (t == 8 || t == 9) {
                w.art = SQLITE_INTEGER;
                w.ganz = t == 9;
            } else if (t >= 12) {
                const quint64 laenge = (t - 12) / 2;
                gut = laenge <= quint64(ende - wert);
                if (!gut) break;
                w.art = t % 2 ? SQLITE_TEXT : SQLITE_BLOB;
                w.text.assign(wert, laenge);
                wert += laenge;
            } else {
                gut = t == 0;
            }
            werte.push_back(std::move(w));
        }
        // The values go by non-const reference, so the callback may resize or change them.
        if (gut) ziel(rowid, werte);
    }
}

} // namespace db
