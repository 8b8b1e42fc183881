#pragma once

#include <QString>

class QTextDocument;

namespace richtext {

// The whole document as one RTF document in the shape the card codec splits:
// header, a font table of the fonts in use, a colour table (black first,
// then the list colours in use, then any others), every run as one group
// "\plain" with all its attributes and one blank, "\par " behind every
// paragraph including the last. Characters above 127 are "\'xx" where code
// page 1252 holds them and "\uN?" otherwise. Attributes a run leaves unset
// come from the document's default font.
QString RTFSchreiben(const QTextDocument& dokument);

} // namespace richtext
