#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Auswahlpanel;
class Hauptfenster;
struct Baumkontext;
struct Programm;

// What the three commands run once the user has chosen: the RTF export into
// a document, the export into another card file, and the reorganisation.
struct Exportaktionen {
    std::function<void(Programm&, Baumkontext&, const QString& dokument)> rtf;
    std::function<void(Programm&, Baumkontext&, const QString& ziel)> kartei;
    std::function<void(Programm&, Baumkontext&)> reorganisieren;
};

// The export and maintenance functions of the card file.
Exportaktionen Exportkerne();

// The menu "&Export" with its two commands, the selection panel and the two
// file chooser modes they lead to, and "&Reorganisation..." of the menu
// "&Kartei".
class Exportbefehle : public QObject {
    Q_OBJECT
  public:
    Exportbefehle(Hauptfenster& f, Exportaktionen a);

    void Reorganisation();

    Exportaktionen aktionen;
    Auswahlpanel* panel = nullptr;

  private:
    void ModiAnlegen();
    void RtfGewaehlt(const QString& pfad);
    void KarteiGewaehlt(const QString& pfad);

    Hauptfenster& m_f;
};

Exportbefehle* ExportbefehleAnlegen(Hauptfenster& f, Exportaktionen a = Exportkerne());
