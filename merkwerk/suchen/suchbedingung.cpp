/*
 * Turns the typed search text into SQL conditions, either for one field or for every field of the
 * table. For each field type a builder yields a Teil: the fragment with "?" placeholders, its
 * bound values, the value messages show and the pattern a text replacement looks for. Uebernehmen
 * or Anfuegen adds the fragment to the Suchbedingung, after an OR when one is there already. The
 * values are appended in the same order, so the n-th "?" takes the n-th value.
 */
#include "suchbedingung.h"

#include "suchwerte.h"

#include <QRegularExpression>

namespace {

QString Klammern(const QString& name) {
    // Brackets let field names with spaces or reserved words stand in the SQL.
    return u'[' + name + u']';
}

bool IstZahlTyp(FeldTyp t) {
    return t == FeldTyp::Integer16 || t == FeldTyp::Integer32 || t == FeldTyp::Single;
}

// The value as the field holds it: a single field stores floats, so the
// shown 33.3 must be compared as the float nearest to it.
QVariant Zahlwert(FeldTyp typ, double wert) {
    return typ == FeldTyp::Single ? double(float(wert)) : wert;
}

void Anfuegen(Suchbedingung& b, const QString& bedingung, const QVariantList& werte) {
    // Values are appended in step with the fragments, so the placeholders and werte stay in order.
    if (!b.text.isEmpty()) b.text += QStringLiteral(" OR ");
    b.text += bedingung;
    b.werte += werte;
}

struct Teil {
    QString bedingung;
    QVariantList werte;
    QString gezeigt;
    QString muster;
};

std::optional<Teil> Schluesselwort(const Suchfeld& feld, Vergleich modus, const QString& suchtext) {
    // The keywords count only in whole-field mode; otherwise "*NULL*" is searched as text.
    if (modus != Vergleich::GesamtesFeld) return std::nullopt;
    if (suchtext == SchluesselNull)
        return Teil{Klammern(feld.name) + QStringLiteral(" IS NULL"), {}, SchluesselNull, {}};
    if (suchtext == SchluesselAlle)
        return Teil{Klammern(feld.name) + QStringLiteral(" IS NOT NULL"), {}, SchluesselAlle, {}};
    return std::nullopt;
}

std::optional<Teil> Textbedingung(const Suchfeld& feld, Vergleich modus, const QString& suchtext) {
    if (suchtext.isEmpty()) return std::nullopt;
    QString muster = suchtext;
    // "Haus" becomes "Haus*" at the field start and "*Haus*" inside the field; in whole-field mode
    // it stays "Haus", where only the user's own pattern characters act.
    if (modus == Vergleich::Feldanfang) muster = suchtext + u'*';
    if (modus == Vergleich::TeilDesFeldes) muster = u'*' + suchtext + u'*';
    // The shown value and the pattern keep the text without the stars.
    return Teil{Klammern(feld.name) + QStringLiteral(" LIKE ?"), {muster}, suchtext, suchtext};
}

std::optional<Teil> JaNeinBedingung(const Suchfeld& feld, const QString& suchtext) {
    const auto jn = JaNeinWort(suchtext);
    if (!jn) return std::nullopt;
    return Teil{Klammern(feld.name) + QStringLiteral(" = ?"),
                {*jn ? -1 : 0},
                *jn ? QStringLiteral("Ja") : QStringLiteral("Nein"),
                suchtext};
}

std::optional<Teil> Zahlbedingung(const Suchfeld& feld, const QString& normalisiert) {
    if (normalisiert.isEmpty()) return std::nullopt;
    return Teil{Klammern(feld.name) + QStringLiteral(" = ?"),
                {Zahlwert(feld.typ, normalisiert.toDouble())},
                normalisiert,
                normalisiert};
}

Teil Datumsbedingung(const Suchfeld& feld, const QDate& datum) {
    const QString text = DatumText(datum);
    return Teil{Klammern(feld.name) + QStringLiteral(" = ?"), {datum}, text, text};
}

bool Uebernehmen(Suchbedingung& b, const std::optional<Teil>& teil) {
    if (!teil) {
        // Only the shown value and the pattern are cleared; text and werte from earlier fields
        // stay.
        b.gezeigterWert.clear();
        b.mustertext.clear();
        return false;
    }
    Anfuegen(b, teil->bedingung, teil->werte);
    b.gezeigterWert = teil->gezeigt;
    b.mustertext = teil->muster;
    return true;
}

// The whole text is a number with an optional sign and one point or comma.
bool GanzeZahl(const QString& text) {
    // Accepts "12", "-3,5", ",5" and "7.", but not "12 kg" or "1e3".
    static const QRegularExpression zahl(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    return zahl.match(text).hasMatch();
}

} // namespace

bool SuchbedingungBilden(Suchbedingung& b, const Suchfeld& feld, Vergleich modus,
                         const QString& suchtext, const QDate& heute) {
    // The keywords are tried first, so "*NULL*" and "*ALL*" work for a field of any type.
    if (auto teil = Schluesselwort(feld, modus, suchtext)) return Uebernehmen(b, teil);
    switch (feld.typ) {
    case FeldTyp::JaNein:
        return Uebernehmen(b, JaNeinBedingung(feld, suchtext));
    case FeldTyp::Integer16:
    case FeldTyp::Integer32:
    case FeldTyp::Single:
        return Uebernehmen(b, Zahlbedingung(feld, ZahlNormalisieren(suchtext)));
    case FeldTyp::Datum:
        return Uebernehmen(b, Datumsbedingung(feld, DatumNormalisieren(suchtext, heute)));
    case FeldTyp::Text:
    case FeldTyp::Memo:
        return Uebernehmen(b, Textbedingung(feld, modus, suchtext));
    }
    // A type the switch does not name gives no condition.
    return Uebernehmen(b, std::nullopt);
}

void SuchbedingungAlleFelder(Suchbedingung& b, const std::vector<Suchfeld>& felder, Vergleich modus,
                             const QString& suchtext, const QDate& heute) {
    auto formatfeld = [&](const Suchfeld& f) {
        // "BegriffRTF" is passed over only while a field "Begriff" exists as well; otherwise it is
        // searched like any field of its type.
        if (!f.name.endsWith(QLatin1String("RTF"), Qt::CaseInsensitive)) return false;
        const QString zwilling = f.name.chopped(3);
        return std::any_of(felder.begin(), felder.end(), [&](const Suchfeld& g) {
            return g.name.compare(zwilling, Qt::CaseInsensitive) == 0;
        });
    };
    for (const Suchfeld& f : felder) {
        if (formatfeld(f)) continue;
        std::optional<Teil> teil = Schluesselwort(f, modus, suchtext);
        if (!teil) {
            if (f.typ == FeldTyp::Text || f.typ == FeldTyp::Memo) {
                teil = Textbedingung(f, modus, suchtext);
            } else if (f.typ == FeldTyp::JaNein) {
                teil = JaNeinBedingung(f, suchtext);
            } else if (IstZahlTyp(f.typ)) {
                // Text with anything besides the number adds no number condition, so "12 kg"
                // searches the text fields only.
                if (GanzeZahl(suchtext)) teil = Zahlbedingung(f, ZahlNormalisieren(suchtext));
            } else if (f.typ == FeldTyp::Datum) {
                // Here a text without digits is no date: it must not find
                // every card of today.
                const bool ziffer = std::any_of(suchtext.begin(), suchtext.end(),
                                                [](QChar c) { return c >= u'0' && c <= u'9'; });
                if (ziffer) {
                    // A text with digits that is no date drops only this field's condition instead
                    // of the whole search.
                    try {
                        teil = Datumsbedingung(f, DatumNormalisieren(suchtext, heute));
                    } catch (const Fehler&) {
                    }
                }
            }
        }
        if (teil) Anfuegen(b, teil->bedingung, teil->werte);
    }
    // The typed text is shown and used as the pattern, whatever types took part.
    b.gezeigterWert = suchtext;
    b.mustertext = suchtext;
}
