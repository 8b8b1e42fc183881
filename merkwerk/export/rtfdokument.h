#pragma once

// The pieces of the RTF document that the export writes: header with font,
// colour and style tables, footer and page settings; one block per card
// (heading, definition or picture line, card line); the end. Each appends
// ASCII to a byte buffer: every character above 127 is escaped, every line
// ends with CR LF.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

struct Kontrollwortregeln;

// The export's font table: up to 256 fonts, numbered from 0, each the text
// that follows the font number in a font table entry ("fnil Arial",
// "fswiss\fprq2 Arial"), as bytes of the Formatkette.
class Exportschriften {
  public:
    static constexpr int Maximum = 256;

    // Adds every font of the font table record of a Formatkette that the
    // table does not hold yet (same text), as long as there is room.
    void Sammeln(const QByteArray& formatkette);

    // The default font: the first font whose text contains "Arial". Without
    // one, "fnil Arial" is added and becomes it; with a full table, font 0.
    void StandardFestlegen();

    const std::vector<QByteArray>& Eintraege() const { return m_eintraege; }
    int Standard() const { return m_standard; }
    // "\f" and the default font's number.
    QString StandardWort() const;

    // The rules that give the font numbers of a field (those of its own font
    // table record) the numbers of the same fonts here; a font the table
    // lacks, or a number the field does not declare, becomes the default.
    void Zuordnen(const QByteArray& formatkette, Kontrollwortregeln& regeln) const;

  private:
    int Finden(const QByteArray& text) const;
    void Anfuegen(const QByteArray& text);

    std::vector<QByteArray> m_eintraege;
    QHash<QByteArray, int> m_nummern;
    int m_standard = 0;
};

// Header: "{\rtf1...", font table, colour table, style sheet, footer with
// the date, page settings.
void KopfSchreiben(QByteArray& aus, const Exportschriften& schriften, const QDate& heute);

// The paragraph and character words of the heading style of a tree level.
QString UeberschriftStil(int ebene, const QString& standardWort);

// Half points of the heading of a level: 36, 30, 26, then 22.
int UeberschriftGroesse(int ebene);

// The term as a heading paragraph of its level.
void BegriffsblockSchreiben(QByteArray& aus, int ebene, const QString& begriff,
                            const QByteArray& formatkette, const Exportschriften& schriften);

// The definition, sizes above 10 points brought down to 10.
void DefinitionsblockSchreiben(QByteArray& aus, const QString& definition,
                               const QByteArray& formatkette, const Exportschriften& schriften);

// "Grafikdatei:[<path>]" for a picture copied beside the document.
void GrafikzeileSchreiben(QByteArray& aus, const QString& pfad, const Exportschriften& schriften);

// The small right-aligned line under a card.
struct Kartenangaben {
    qint32 laufnummer = 0;
    QString datum; // as shown, "dd.mm.yy"; empty when none is set
    QString quelle;
    QString siehe;
};
void KartenzeileSchreiben(QByteArray& aus, const Kartenangaben& karte,
                          const Exportschriften& schriften);

// The closing brace and line end.
void EndeSchreiben(QByteArray& aus);
