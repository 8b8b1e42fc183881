#pragma once

#include <QString>

class QTextDocument;

namespace richtext {

enum class Leseergebnis { Gelesen, ZuTiefVerschachtelt };

// Groups nested deeper than this are refused; no writer of real documents
// comes near it.
inline constexpr int kGroessteTiefe = 256;

// Replaces the document's content by the RTF. Reads the card codec's dialect
// and what other writers produce: unknown control words are ignored, the
// usual destinations (style sheet, info, pictures, fields' instructions,
// "{\*...}") skipped, "\uN" read with "\ucN" fallback skipping, a missing
// closing brace or a stray "\'" at the end tolerated. The last "\par" ends
// the last paragraph and adds no empty one. Tables become tab-separated
// lines. On refusal the document is left as it was.
Leseergebnis RTFLesen(const QString& rtf, QTextDocument& dokument);

} // namespace richtext
