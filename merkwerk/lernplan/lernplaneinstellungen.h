#pragma once

// The review schedule's settings, kept in a small file of their own beside
// the program's settings file: whether the schedule is on, the desired
// chance of recall, and whether the rating offers "Schwer" and "Leicht".

#include <QString>

inline const QString LernplanEinstellungsdatei = QStringLiteral("lernplan.dat");

constexpr int BehaltenMinimum = 70; // percent
constexpr int BehaltenMaximum = 97;

struct Lernplaneinstellungen {
    bool an = false;
    int behalten = 90; // percent
    bool vierNoten = false;

    bool operator==(const Lernplaneinstellungen&) const = default;
};

// Lines "Name=Wert"; unknown lines and bad values keep their defaults, a
// missing or unreadable file gives the defaults.
Lernplaneinstellungen EinstellungenAusText(const QByteArray& text);
QByteArray EinstellungenAlsText(const Lernplaneinstellungen& e);

Lernplaneinstellungen EinstellungenLesen(const QString& pfad);
// Written whole or not at all; false when the file cannot be written.
bool EinstellungenSchreiben(const QString& pfad, const Lernplaneinstellungen& e);
