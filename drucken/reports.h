#pragma once

// The card program's list of report definitions: the report files of its
// program folder, read once at start and kept until the program ends, and
// the three default reports written when there are none.

#include <QString>

#include <vector>

constexpr int kMaxReports = 21;

struct Reporteintrag {
    QString name; // line 2 of its file
    QString text; // every line after the second, each followed by CR LF
};

struct Reportliste {
    std::vector<Reporteintrag> reports; // in the order of the folder listing
    int anzahl() const { return static_cast<int>(reports.size()); }
};

// Fills the list from the report files of the program folder; a folder
// without any gets the three default reports first.
void ReportsLaden(Reportliste& liste, const QString& programmordner);

// Writes rep0.rpt, rep1.rpt and rep2.rpt, replacing files of those names;
// stops at the first file for which there is no room.
void StandardReportsSchreiben(const QString& programmordner);
