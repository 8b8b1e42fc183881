#pragma once

// What the print engine needs from the program that prints: card data by
// tree entry (merkwerk over its card file and tree; the report designer with
// captions for its test sheet), and the status bar side of a run.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Druckquelle {
  public:
    virtual ~Druckquelle() = default;

    // Makes the card of tree entry `eintrag` (1-based) the current card;
    // false when the card table has no such card. May throw Fehler.
    virtual bool KarteSuchen(int eintrag) = 0;

    // A field of the current card as text in the card file's usual form;
    // no value for Null. A name the card table does not have throws Fehler.
    virtual std::optional<QString> Feld(const QString& name) = 0;
    // A byte-string field of the current card (a Formatkette); Null gives "".
    virtual QByteArray Formatkette(const QString& name) = 0;
    // The field `Markiert` of the current card; Null counts as false.
    virtual bool Markiert() = 0;
    // The exact field names of the card table.
    virtual QStringList Feldnamen() = 0;

    // Tree line and tree path of an entry; the entry's card is current
    // afterwards.
    virtual QString BaumZeile(int eintrag) = 0;
    virtual QString BaumPfad(int eintrag) = 0;

    // The folder of the card pictures.
    virtual QString Grafikordner() = 0;

    // Remembers the current card at the start of a run and makes it current
    // again at its end.
    virtual void KarteMerken() = 0;
    virtual void KarteWiederherstellen() = 0;

    virtual QDate Heute() { return QDate::currentDate(); }

    // The designer's test sheet prints captions in place of card data.
    virtual bool Testdruck() { return false; }
    // The caption of object `objekt` as the designer shows it.
    virtual QString Beschriftung(int objekt) {
        Q_UNUSED(objekt);
        return {};
    }
};

class Druckrueckmeldung {
  public:
    virtual ~Druckrueckmeldung() = default;

    // The run starts: the tree list is disabled, the print panel shows the
    // progress text and its "Abbrechen" button stands in place of "Drucken".
    virtual void DruckBegonnen(const QString& fortschritt) = 0;
    virtual void FortschrittZeigen(const QString& fortschritt) = 0;

    // The program's abort request (status message click, "Abbrechen").
    virtual bool AbbruchAngefordert() = 0;
    virtual void AbbruchZuruecksetzen() = 0;

    // A sheet is done without abort request: the print panel comes back to
    // the front when the main window is active.
    virtual void SeiteFertig() = 0;

    // The run is over: the panel hides, the tree list is enabled and takes
    // the focus, label and buttons of the panel are as before.
    virtual void DruckBeendet() = 0;
};
