#pragma once

// The RTF export: the cards of the chosen range, in tree order, as one RTF
// document for a word processor. Each card becomes a heading styled by its
// tree level, followed by its definition or a line naming its picture (a
// copy beside the document) and a small line with number, date, source and
// see-also entry.
//
// Two passes over the range: the first collects the fonts of the cards,
// the second writes. Both show their progress in the status message and
// stop when the user asks for it (a click on the status message). The
// document is written under a temporary name beside its target and takes
// the target's place only when it is complete, so an existing document is
// never lost to a run that fails; a run stopped by the user in the second
// pass still gives a complete document up to that card, one stopped in the
// first pass leaves every file as it was. What a killed run left under such
// a name goes at the next export into that folder.

#include <QDate>
#include <QString>

struct Baumkontext;
struct Programm;

// Runs the export into the document (a full path, confirmed by the file
// chooser). The range is the one applied last (BereichAnwenden); at the end
// the range choice is back to "Alle Karten", the card cursor on the card
// that was current, the status message empty and the busy flag clear.
// Nothing happens without a card file or with an empty tree.
void RtfExportieren(Programm& p, Baumkontext& baum, const QString& dokument,
                    const QDate& heute = QDate::currentDate());
