#pragma once

#include <QObject>
#include <array>

class QAction;
class QMenu;
class Hauptfenster;
class Richtextfeld;
class Schriftbefehl;

// The menu "&Format" of the main window: font size and colour submenus, the
// commands on the selection of the term or the definition, and the marks the
// menu shows when it opens.
class Formatbefehle : public QObject {
    Q_OBJECT
  public:
    explicit Formatbefehle(Hauptfenster& f);

    // Once the menus stand: the menu "&Format" marks its items when it opens.
    void MenueVerbinden();

    void FormatmenueMarkieren(Richtextfeld& feld);
    void FormatmenueLeeren();

    // The items of the menu by their index, and of the two submenus.
    void Format(int index);
    void Groesse(int i);
    void Farbe(int i);

    // The field the commands act on: the rich-text field last entered or
    // changed; nullptr when the field being edited is another one.
    Richtextfeld* AktuellesFeld();

    Schriftbefehl& schrift() const { return *m_schrift; }

    std::array<QAction*, 15> mnuFormat{}; // separators stay empty
    std::array<QAction*, 27> mnuSize{};   // 4 to 30 points
    std::array<QAction*, 16> mnuColor{};

  private:
    void FormatmenuesAufbauen();
    template <class F> void Formatieren(const QString& ort, F tun);

    Hauptfenster& m_f;
    Schriftbefehl* m_schrift = nullptr;
};

Formatbefehle* FormatbefehleAnlegen(Hauptfenster& f);
