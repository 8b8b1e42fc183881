#pragma once

// The replacement of a run: the value prepared from the replacement text,
// and writing it into the search field of a card together with the
// adjustment of the field's stored formatting.

#include "suchbedingung.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

struct Ersatzwert {
    QString gezeigt; // the replacement as messages show it
    QVariant wert;   // text, number (double), date or yes/no (bool)
    bool alsText = false;
    bool aufNull = false; // the field (and its formatting field) becomes Null
    QString formatfeld;   // "BegriffRTF" for "Begriff"; empty when there is none
};

// Prepares the replacement. tabellenfelder: the names of the card table's
// fields, where the formatting field is looked up. Throws Fehler 13 for a
// date field and a replacement that is no date.
Ersatzwert ErsatzwertBilden(const Suchfeld& feld, Vergleich modus, const QString& suchtext,
                            const QString& ersatztext, const QStringList& tabellenfelder,
                            const QDate& heute);

struct Ersetzung {
    Suchfeld feld;
    Vergleich modus = Vergleich::TeilDesFeldes;
    QString mustertext;        // the search text as typed
    QString gezeigterSuchwert; // "*NULL*" when the run looks for empty fields
    Ersatzwert ersatz;
};

// The new content of a text field. stelle gives the place (from 1) of the
// replaced occurrence in mode "Teil des Feldes", 0 otherwise. Nothing when
// the field stays as it is.
std::optional<QString> TextErsetzen(const QString& feldtext, const Ersetzung& e, int& stelle);

// Mode "Teil des Feldes": the occurrence at stelle (from 1) of alteLaenge
// characters became neueLaenge characters. Records in front of it keep
// their place, records behind it move with the text behind it, and records
// inside it stay inside the replacement. Records that would lie beyond the
// highest position a record can hold are dropped.
QByteArray FormatketteVerschieben(const QByteArray& formatkette, int stelle, int alteLaenge,
                                  int neueLaenge);

// The other modes: only the records at position 0 at the start remain, so
// that the new text carries the formatting of its beginning.
QByteArray FormatketteAnfang(const QByteArray& formatkette);

// Writes the replacement into the current row of the table cursor (one Edit
// and Update). A value the field cannot take throws the engine's Fehler and
// leaves the row as it was.
void FeldErsetzen(Tabelle& karten, const Ersetzung& e);
