#pragma once

// What the tree needs from the rest of the card program: the card table and
// the main window. The program implements both over its card file and its
// widgets; tests over a map. Methods may throw Fehler; the tree routes every
// failure through the error handler under its own location codes.

#include <QString>
#include <QtGlobal>

#include <optional>

class Kartenzugriff {
  public:
    virtual ~Kartenzugriff() = default;

    // The term (Begriff) of the card with that key, empty for a Null term;
    // nothing when there is no such card. One keyed lookup; it must leave
    // the program's current card as it is.
    virtual std::optional<QString> Begriff(qint32 laufnummer) = 0;

    // At least 32000 bytes free beside the card file; a shortage is reported
    // to the user here.
    virtual bool PlatzPruefen() = 0;

    // Adds a card whose Begriff is begriff and whose other fields keep their
    // defaults; gives its new key.
    virtual qint32 KarteAnlegen(const QString& begriff) = 0;

    // Deletes the card with that key (a replacement card whose key is too
    // large for the tree).
    virtual void KarteLoeschen(qint32 laufnummer) = 0;

    // Test mode "term" is on: lines show "*****" in place of terms.
    virtual bool BegriffVerborgen() const = 0;
};

// The main window's side: it mirrors the list model and shows cards.
class Baumanzeige {
  public:
    virtual ~Baumanzeige() = default;

    // The page lines or the selected line changed. The window copies them
    // into its list box without treating that as a user click.
    virtual void ListeAnzeigen() = 0;

    // The scroll bar's range or value changed by the program.
    virtual void ScrollAnzeigen() = 0;

    // Positions the card table on the card of entry eintrag, the selected
    // line's, and shows it with its path (BaumPfad); a missing card shows
    // "Karte konnte nicht gefunden werden!". The scroll bar has already
    // followed the entry.
    virtual void KarteAnzeigen(int eintrag) = 0;
};
