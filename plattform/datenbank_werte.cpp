// Field values: checks and conversions on writing, types on reading, the
// declared column types, and the engine's error texts.

#include "plattform/codepage1252.h"
#include "plattform/datenbank_intern.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace db {

namespace {

// %1 marks where Werfen puts the object name, and texts without it drop the object. An unknown
// number falls to the generic text, which still shows the object.
QString Meldung(int nummer) {
    using namespace DbFehler;
    switch (nummer) {
    case TabelleExistiert:
        return QStringLiteral("Die Tabelle '%1' existiert bereits.");
    case ObjektNichtGefunden:
        return QStringLiteral("Das Objekt '%1' wurde nicht gefunden.");
    case KeinIndex:
        return QStringLiteral("'%1' ist kein Index dieser Tabelle.");
    case UpdateOhneAddNew:
        return QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit.");
    case KeinAktuellerDatensatz:
        return QStringLiteral("Kein aktueller Datensatz.");
    case DoppelterSchluessel:
        return QStringLiteral("Die Änderung wurde nicht übernommen, weil sie doppelte Werte in "
                              "einem eindeutigen Index ergeben hätte.");
    case DateiNichtGefunden:
        return QStringLiteral("Die Datei '%1' wurde nicht gefunden.");
    case KeinPlatz:
        return QStringLiteral("Nicht genügend Speicherplatz auf dem Datenträger.");
    case NurLesen:
        return QStringLiteral("Die Datenbank '%1' kann nur gelesen werden.");
    case DatentraegerFehler:
        return QStringLiteral("Fehler beim Zugriff auf den Datenträger.");
    case UngueltigerPfad:
        return QStringLiteral("'%1' ist kein gültiger Pfad.");
    case Beschaedigt:
        return QStringLiteral("Die Datenbank '%1' ist beschädigt.");
    case Gesperrt:
        return QStringLiteral("Die Datei '%1' ist von einem anderen Benutzer gesperrt.");
    case DateiNichtOeffenbar:
        return QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.");
    case UngueltigerName:
        return QStringLiteral("'%1' ist kein gültiger Name.");
    case FeldZuKlein:
        return QStringLiteral("Das Feld '%1' ist zu klein für die Daten.");
    case FeldNichtAktualisierbar:
        return QStringLiteral("Das Feld '%1' kann nicht geändert werden.");
    case DatensatzGeloescht:
        return QStringLiteral("Der Datensatz ist gelöscht.");
    case FeldExistiert:
        return QStringLiteral("Das Feld '%1' ist mehrfach definiert.");
    case DatenbankExistiert:
        return QStringLiteral("Die Datenbank '%1' existiert bereits.");
    case KeineFelder:
        return QStringLiteral("Die Tabelle '%1' hat keine Felder.");
    case ElementNichtGefunden:
        return QStringLiteral("Das Element '%1' wurde in dieser Auflistung nicht gefunden.");
    case PrimaerschluesselExistiert:
        return QStringLiteral("Die Tabelle '%1' hat bereits einen Primärschlüssel.");
    case IndexExistiert:
        return QStringLiteral("Der Index '%1' existiert bereits.");
    case LeereZeichenfolge:
        return QStringLiteral("Das Feld '%1' darf keine leere Zeichenfolge enthalten.");
    case KeineDatenbank:
        return QStringLiteral("'%1' ist keine Datenbank oder ist beschädigt.");
    case Ueberlauf:
        return QStringLiteral("Numerischer Überlauf im Feld '%1'.");
    case ObjektUngueltig:
        return QStringLiteral("Das Objekt ist ungültig oder nicht mehr gesetzt.");
    case Typkonvertierung:
        return QStringLiteral("Datentypkonvertierungsfehler im Feld '%1'.");
    case UngueltigeBedingung:
        return QStringLiteral("Ungültige Bedingung: %1");
    default:
        return QStringLiteral("Datenbankfehler: %1");
    }
}

// Always throws the conversion error that names the field.
[[noreturn]] void Konvertierung(const FeldDefinition& f) {
    Werfen(DbFehler::Typkonvertierung, f.name);
}

// Date-only text in the form the file stores, with zero-padded month and day.
QString IsoDatum(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// "yyyy-MM-dd" read by hand: QDate::fromString with a format costs some
// microseconds a call, which walks over every card of a file feel.
QDate IsoTag(const QString& s) {
    // Length 10 and dashes at 4 and 7 are required; zahl gives -1 for any non-digit, which the
    // check below refuses. Month or day 0, or a day past the end of its month, reaches QDate and
    // yields an invalid date, which callers test.
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return {};
    const auto zahl = [&](int von, int stellen) {
        int z = 0;
        for (int i = von; i < von + stellen; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            z = z * 10 + (c - u'0');
        }
        return z;
    };
    const int jahr = zahl(0, 4), monat = zahl(5, 2), tag = zahl(8, 2);
    if (jahr < 1 || monat < 0 || tag < 0) return {};
    return QDate(jahr, monat, tag); // invalid when that day does not exist
}

// A time of exactly midnight is stored as date-only text, so a date and a midnight date-time read
// back alike; seconds are kept, milliseconds dropped.
QString IsoZeit(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return IsoDatum(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The value holds UTF-8 bytes, the encoding that Binden declares to SQLite.
Speicherwert Text(const QString& s) {
    Speicherwert w;
    w.art = SQLITE_TEXT;
    const QByteArray utf8 = s.toUtf8();
    w.text.assign(utf8.constData(), size_t(utf8.size()));
    return w;
}

Speicherwert Zahl(double d) {
    Speicherwert w;
    w.art = SQLITE_FLOAT;
    w.zahl = d;
    return w;
}

// Bool and character types do not count as numbers here; callers handle Bool on their own.
bool IstZahlTyp(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The integer types are the number types without Double and Float.
bool IstGanzTyp(const QVariant& v) {
    return IstZahlTyp(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// A number written as text, by the conventions of QLocale(). A value too big
// for a double reads as infinity.
std::optional<double> TextZahl(const QString& text) {
    // Blank text is no number. A parsed NaN is refused and a parsed infinity kept; after a failed
    // parse only the infinity that QLocale returns on overflow is kept.
    const QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = QLocale().toDouble(s, &ok);
    if (ok && !std::isnan(d)) return d;
    if (!ok && std::isinf(d)) return d;
    return std::nullopt;
}

// Any number a QVariant can hold, as a double (for yes/no, single and the
// range check of integers), or nothing.
std::optional<double> Zahlenwert(const QVariant& v, const FeldDefinition& f) {
    // Yes is -1 and no is 0, as Umwandeln and BindenVariant also write. Text is tried as a number
    // first, so "1" gives 1; the words true, wahr, false and falsch count only for yes/no fields
    // and regardless of case.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    if (IstZahlTyp(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString();
        if (auto d = TextZahl(s)) return d;
        if (f.typ == FeldTyp::JaNein) {
            const QString w = s.trimmed().toLower();
            if (w == u"true" || w == u"wahr") return -1.0;
            if (w == u"false" || w == u"falsch") return 0.0;
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> TextDatum(const QString& text) {
    // German d.m.yyyy or d.m.yy, and ISO yyyy-M-d, each with an optional H:mm or H:mm:ss, after
    // spaces in the German form and after a space or T in the ISO form.
    static const QRegularExpression deutsch(QStringLiteral(
        R"(^(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QString s = text.trimmed();
    int tag, monat, jahr;
    QRegularExpressionMatch m = deutsch.match(s);
    if (m.hasMatch()) {
        tag = m.captured(1).toInt();
        monat = m.captured(2).toInt();
        jahr = m.captured(3).toInt();
        // Two-digit years below 30 fall in the 2000s, the others in the 1900s: 29 becomes 2029, 30
        // becomes 1930.
        if (m.capturedLength(3) == 2) jahr += jahr < 30 ? 2000 : 1900;
    } else {
        m = iso.match(s);
        if (!m.hasMatch()) return std::nullopt;
        jahr = m.captured(1).toInt();
        monat = m.captured(2).toInt();
        tag = m.captured(3).toInt();
    }
    const QDate datum(jahr, monat, tag);
    QTime zeit(0, 0);
    // Group 4 exists in both patterns; missing seconds capture as empty and toInt gives 0. An
    // impossible date or a time such as 25:00 gives nothing.
    if (m.capturedLength(4) > 0)
        zeit = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!datum.isValid() || !zeit.isValid()) return std::nullopt;
    return QDateTime(datum, zeit);
}

// Day numbers as the old engine counted dates: 0 is 30.12.1899.
QDateTime Tageszahl(double d) {
    // floor keeps the fraction positive for negative numbers: -0.25 is one day before day 0 at
    // 18:00, and 2.5 is two days after day 0 at 12:00. The fraction is rounded to whole
    // milliseconds.
    const double tage = std::floor(d);
    const QDate datum = QDate(1899, 12, 30).addDays(qint64(tage));
    const int ms = int(std::llround((d - tage) * 86400000.0));
    return QDateTime(datum, QTime(0, 0)).addMSecs(ms);
}

Speicherwert Datum(const FeldDefinition& f, const QVariant& v) {
    QDateTime dt;
    // Numbers count as day numbers only when finite and under 3e6 in size; Bool is not a number
    // type here and so fails. Anything unparsed, or with a year outside 100 to 9999, throws; the
    // result is ISO text.
    switch (v.typeId()) {
    case QMetaType::QDate:
        dt = QDateTime(v.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        if (auto t = TextDatum(v.toString())) dt = *t;
        break;
    default:
        if (IstZahlTyp(v) && std::isfinite(v.toDouble()) && std::fabs(v.toDouble()) < 3e6)
            dt = Tageszahl(v.toDouble());
        break;
    }
    if (!dt.isValid() || dt.date().year() < 100 || dt.date().year() > 9999) Konvertierung(f);
    return Text(IsoZeit(dt));
}

} // namespace

bool IstVerwaltungstabelle(const QString& name) {
    // Compared without regard to case, so any spelling of these names counts.
    for (const char* n : {EigenschaftenTabelle, FelderTabelle, IndizesTabelle})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Werfen(int nummer, const QString& objekt) {
    const QString text = Meldung(nummer);
    // The object is put only into texts holding %1, so it is never appended to a text without a
    // placeholder.
    throw Fehler{nummer, text.contains(u"%1") ? text.arg(objekt) : text};
}

QByteArray Bezeichner(const QString& name) {
    // Inner double quotes are doubled, so a"b becomes "a""b" and a name can hold any character.
    QByteArray s = name.toUtf8();
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

Speicherwert Umwandeln(const FeldDefinition& f, const QVariant& v, bool fuerSuche) {
    // An invalid or null variant returns the default Speicherwert before any check, so the
    // empty-string rule below does not apply to null.
    if (!v.isValid() || v.isNull()) return {};
    switch (f.typ) {
    case FeldTyp::Text:
    case FeldTyp::Memo: {
        QString s;
        // Byte arrays are read as Latin-1, yes/no as -1 or 0, floating numbers in the current
        // locale with 15 significant digits and no group separators, and dates in German order;
        // what cannot become a string throws.
        if (v.typeId() == QMetaType::QByteArray)
            s = QString::fromLatin1(v.toByteArray());
        else if (v.typeId() == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            QLocale l;
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            s = l.toString(v.toDouble(), 'g', 15);
        } else if (v.typeId() == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (v.typeId() == QMetaType::QDateTime)
            s = v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        else if (v.canConvert<QString>())
            s = v.toString();
        else
            Konvertierung(f);
        // A search skips the size and empty checks so that any value can be looked for. The size
        // counts UTF-16 code units of the string, not bytes.
        if (!fuerSuche) {
            if (f.typ == FeldTyp::Text && s.size() > f.groesse)
                Werfen(DbFehler::FeldZuKlein, f.name);
            if (!f.leerErlaubt && s.isEmpty()) Werfen(DbFehler::LeereZeichenfolge, f.name);
        }
        return Text(s);
    }
    case FeldTyp::JaNein: {
        // Any nonzero number is yes and stored as -1, so 0.5 is yes too.
        const auto d = Zahlenwert(v, f);
        if (!d || std::isnan(*d)) Konvertierung(f);
        return Speicherwert::Ganz(*d != 0 ? -1 : 0);
    }
    case FeldTyp::Integer16:
    case FeldTyp::Integer32: {
        const qint64 grenze = f.typ == FeldTyp::Integer16 ? 32767 : 2147483647;
        // Integer variants other than ULongLong are range-checked exactly; ULongLong, floating
        // numbers and text take the rounded double path below.
        if (IstGanzTyp(v) && v.typeId() != QMetaType::ULongLong) {
            const qint64 i = v.toLongLong();
            // Integer16 takes -32768 to 32767, so 32768 throws Ueberlauf unless this is a search;
            // a search gets the value unchecked.
            if (!fuerSuche && (i > grenze || i < -grenze - 1)) Werfen(DbFehler::Ueberlauf, f.name);
            return Speicherwert::Ganz(i);
        }
        const auto d = Zahlenwert(v, f);
        if (!d || std::isnan(*d)) Konvertierung(f);
        // Half to even, as the old engine rounded.
        const double gerundet = std::nearbyint(*d);
        if (gerundet > double(grenze) || gerundet < double(-grenze - 1)) {
            if (!fuerSuche) Werfen(DbFehler::Ueberlauf, f.name);
            return Zahl(gerundet); // a key that matches nothing
        }
        return Speicherwert::Ganz(qint64(gerundet));
    }
    case FeldTyp::Single: {
        const auto d = Zahlenwert(v, f);
        if (!d || std::isnan(*d)) Konvertierung(f);
        // Infinity is also above FLT_MAX and counts as overflow; a search gets the unrounded
        // double back.
        if (std::fabs(*d) > double(FLT_MAX)) {
            if (!fuerSuche) Werfen(DbFehler::Ueberlauf, f.name);
            return Zahl(*d);
        }
        // Kept at single precision, so that it reads back as it was stored.
        return Zahl(double(float(*d)));
    }
    case FeldTyp::Datum:
        return Datum(f, v);
    }
    // Reached only for a FeldTyp value that none of the cases above handles.
    Konvertierung(f);
}

QVariant AlsVariant(const FeldDefinition& f, const Speicherwert& w) {
    // NULL reads as an invalid QVariant, whatever the field type.
    if (w.art == SQLITE_NULL) return {};
    const auto text = [&] { return QString::fromUtf8(w.text.data(), qsizetype(w.text.size())); };
    switch (f.typ) {
    case FeldTyp::Text:
    case FeldTyp::Memo:
        // Numbers in a text column come back as decimal text; a blob's bytes are read as Latin-1,
        // as Umwandeln reads byte arrays.
        if (w.art == SQLITE_TEXT) return text();
        if (w.art == SQLITE_INTEGER) return QString::number(w.ganz);
        if (w.art == SQLITE_FLOAT) return QString::number(w.zahl, 'g', 15);
        return QString::fromLatin1(w.text.data(), qsizetype(w.text.size()));
    case FeldTyp::JaNein:
        // Any nonzero number is true; text left in the column comes back unchanged.
        if (w.art == SQLITE_INTEGER) return w.ganz != 0;
        if (w.art == SQLITE_FLOAT) return w.zahl != 0;
        return text();
    case FeldTyp::Integer16:
    case FeldTyp::Integer32:
        if (w.art == SQLITE_INTEGER) {
            // Values that fit an int come back as int, larger ones as qint64.
            if (w.ganz >= INT_MIN && w.ganz <= INT_MAX) return int(w.ganz);
            return w.ganz;
        }
        if (w.art == SQLITE_FLOAT) return w.zahl;
        return text();
    case FeldTyp::Single:
        if (w.art == SQLITE_FLOAT) return w.zahl;
        if (w.art == SQLITE_INTEGER) return double(w.ganz);
        return text();
    case FeldTyp::Datum:
        if (w.art == SQLITE_TEXT) {
            const QString s = text();
            // The plain ISO date form goes through the fast IsoTag first; texts with a time or in
            // German form go through TextDatum, and any other text comes back as it is.
            if (const QDate d = IsoTag(s); d.isValid()) return d;
            if (auto dt = TextDatum(s)) return *dt;
            return s;
        }
        if (w.art == SQLITE_INTEGER || w.art == SQLITE_FLOAT) {
            const double d = w.art == SQLITE_INTEGER ? double(w.ganz) : w.zahl;
            // Numbers are day numbers as in Datum; a result at midnight comes back as a date, and
            // a number that is too large or not finite comes back as itself.
            if (std::isfinite(d) && std::fabs(d) < 3e6) {
                const QDateTime dt = Tageszahl(d);
                if (dt.time() == QTime(0, 0)) return dt.date();
                return dt;
            }
            return d;
        }
        return text();
    }
    return {};
}

QByteArray AlsBytes(const Speicherwert& w) {
    switch (w.art) {
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(w.text.data(), qsizetype(w.text.size()));
    case SQLITE_INTEGER:
        return QByteArray::number(w.ganz);
    case SQLITE_FLOAT:
        return QByteArray::number(w.zahl, 'g', 15);
    default:
        break;
    }
    // Characters up to 0xFF become that byte, others go through the code page 1252 table, with '?'
    // when it has no byte; a surrogate pair gives one byte. Output never outgrows the UTF-16
    // length the buffer was sized to, and truncate trims it to what was written.
    const QString s = QString::fromUtf8(w.text.data(), qsizetype(w.text.size()));
    QByteArray bytes(s.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c <= 0xFF) {
            bytes[n++] = char(c);
        } else {
            const int b = cp1252::Byte(c);
            bytes[n++] = b >= 0 ? char(b) : '?';
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        }
    }
    bytes.truncate(n);
    return bytes;
}

// SQLITE_TRANSIENT makes SQLite copy text and blob bytes, so w need not outlive the call; any
// other art, null included, binds NULL.
void Binden(sqlite3_stmt* s, int stelle, const Speicherwert& w) {
    switch (w.art) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(s, stelle, w.ganz);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(s, stelle, w.zahl);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text64(s, stelle, w.text.data(), w.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob64(s, stelle, w.text.data(), w.text.size(), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(s, stelle);
        break;
    }
}

// For values without a field definition: yes/no as -1 or 0, dates as the same ISO text Umwandeln
// writes, byte arrays read as Latin-1.
void BindenVariant(sqlite3_stmt* s, int stelle, const QVariant& v) {
    Speicherwert w;
    if (!v.isValid() || v.isNull()) {
    } else if (v.typeId() == QMetaType::Bool) {
        w = Speicherwert::Ganz(v.toBool() ? -1 : 0);
    } else if (IstGanzTyp(v)) {
        w = Speicherwert::Ganz(v.toLongLong());
    } else if (IstZahlTyp(v)) {
        w = Zahl(v.toDouble());
    } else if (v.typeId() == QMetaType::QDate) {
        w = Text(IsoDatum(v.toDate()));
    } else if (v.typeId() == QMetaType::QDateTime) {
        w = Text(IsoZeit(v.toDateTime()));
    } else if (v.typeId() == QMetaType::QByteArray) {
        w = Text(QString::fromLatin1(v.toByteArray()));
    } else {
        w = Text(v.toString());
    }
    Binden(s, stelle, w);
}

// Only the member for the column's type is set; for NULL only art changes and the other members
// keep their old values.
void Lesen(sqlite3_stmt* s, int spalte, Speicherwert& ziel) {
    ziel.art = sqlite3_column_type(s, spalte);
    switch (ziel.art) {
    case SQLITE_INTEGER:
        ziel.ganz = sqlite3_column_int64(s, spalte);
        break;
    case SQLITE_FLOAT:
        ziel.zahl = sqlite3_column_double(s, spalte);
        break;
    case SQLITE_TEXT: {
        // sqlite3_column_text is called before sqlite3_column_bytes, so the length is that of the
        // UTF-8 text; a null pointer, as an empty blob gives, becomes an empty value.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, spalte));
        ziel.text.assign(p ? p : "", size_t(sqlite3_column_bytes(s, spalte)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, spalte));
        ziel.text.assign(p ? p : "", size_t(sqlite3_column_bytes(s, spalte)));
        break;
    }
    default:
        break;
    }
}

QByteArray Deklaration(const FeldDefinition& f) {
    // The declared types keep SQLite's affinity on our side: VARCHAR and
    // LONGTEXT are text (a memo holding "123" stays text), SMALLINT and
    // INTEGER integers, FLOAT real; BOOLEAN and DATETIME are numeric, which
    // leaves -1/0 and ISO date texts as they are.
    switch (f.typ) {
    case FeldTyp::JaNein:
        return "BOOLEAN";
    case FeldTyp::Integer16:
        return "SMALLINT";
    case FeldTyp::Integer32:
        // The autovalue column becomes the rowid alias; the repair relies on this when it stores a
        // page's rowid into that column.
        return f.autoWert ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "INTEGER";
    case FeldTyp::Single:
        return "FLOAT";
    case FeldTyp::Datum:
        return "DATETIME";
    case FeldTyp::Text:
        // The size goes into the declaration so that AusDeklaration can read it back; SQLite
        // itself does not limit the length.
        return "VARCHAR(" + QByteArray::number(f.groesse) + ")";
    case FeldTyp::Memo:
        return "LONGTEXT";
    }
    // Fallback for a FeldTyp value that no case covers.
    return "LONGTEXT";
}

void AusDeklaration(const QString& deklaration, FeldDefinition& f) {
    // Sized character types become Text with the size clamped to 1 to 255: VARCHAR(300) gives 255
    // and CHAR(0) gives 1. Without a size they fall to Memo below.
    static const QRegularExpression mitGroesse(
        QStringLiteral(R"(^(?:VARCHAR|CHAR|TEXT|NVARCHAR|NCHAR)\s*\(\s*(\d+)\s*\)$)"));
    const QString d = deklaration.trimmed().toUpper();
    const auto m = mitGroesse.match(d);
    if (m.hasMatch()) {
        f.typ = FeldTyp::Text;
        f.groesse = qBound(1, m.captured(1).toInt(), 255);
        return;
    }
    // The order matters: the exact names and SMALLINT are tested before the substring INT, so
    // BIGINT becomes Integer32; a non-empty type with none of the text words, such as REAL or
    // DOUBLE, becomes Single.
    if (d == u"BOOLEAN" || d == u"BIT" || d == u"YESNO")
        f.typ = FeldTyp::JaNein;
    else if (d == u"SMALLINT")
        f.typ = FeldTyp::Integer16;
    else if (d == u"DATETIME" || d == u"DATE")
        f.typ = FeldTyp::Datum;
    else if (d.contains(u"INT"))
        f.typ = FeldTyp::Integer32;
    else if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT") ||
             d.contains(u"BLOB") || d.isEmpty())
        f.typ = FeldTyp::Memo;
    else
        f.typ = FeldTyp::Single; // the other numeric types
    // Fixed sizes for the fixed-width types; Memo gets 0, while Text has already returned with its
    // own size.
    switch (f.typ) {
    case FeldTyp::JaNein:
        f.groesse = 1;
        break;
    case FeldTyp::Integer16:
        f.groesse = 2;
        break;
    case FeldTyp::Integer32:
    case FeldTyp::Single:
        f.groesse = 4;
        break;
    case FeldTyp::Datum:
        f.groesse = 8;
        break;
    default:
        f.groesse = 0;
        break;
    }
}

} // namespace db
