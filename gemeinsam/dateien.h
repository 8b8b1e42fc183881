#pragma once

#include <QString>
#include <utility>

// Small file services of the programs: file test, folders, paths, free space.

// Attributes of TestDatei: 0 ordinary files, 16 also folders.
constexpr int DateiNormal = 0;
constexpr int DateiOrdner = 16;

bool TestDatei(const QString& pfad, int attribute = DateiNormal);

// Trims; a result shorter than two characters becomes empty (except the
// root "/"); otherwise it ends with "/". Case is kept: the file system tells
// "Kartei.mdb" from "kartei.mdb".
QString OrdnerNormalisieren(const QString& ordner);

// Splits a path into folder (with its trailing "/") and name.
std::pair<QString, QString> PfadZerlegen(const QString& pfad);

// True when the file system that holds the path has at least the minimum of
// free bytes; with meldung, a shortage is told to the user.
bool PlatzPruefen(const QString& pfad, qint64 minimum, bool meldung);
