#pragma once

// What the commands of the subsystems may use of the main window: its
// command table and gate, the program's state, the card's controls, the
// window itself, and the window's events in the order the commands asked
// for them. The main window implements it; the command files see nothing
// else of it.

#include "befehle.h"

#include <QString>
#include <functional>

class QAction;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QToolButton;
class QWidget;
class Karteneditor;
class Richtextfeld;
class frmMessages;
struct Baumkontext;
struct Programm;

class Hauptfenster {
  public:
    virtual ~Hauptfenster() = default;

    // A command of the window: its menus and toolbar find it by name.
    virtual QAction* Anlegen(const QString& name, const QString& text, const QKeySequence& taste,
                             std::function<void()> tun) = 0;
    // The command of that name; nullptr when there is none.
    virtual QAction* befehl(const QString& name) const = 0;
    // Runs a command through the gate of its class and ends it afterwards.
    virtual void Ausfuehren(Befehlsklasse klasse, const std::function<void()>& befehl) = 0;
    virtual void BefehlBeenden() = 0;

    virtual Programm& programm() = 0;
    virtual frmMessages& meldungen() = 0;
    virtual Baumkontext& baum() = 0;
    virtual Karteneditor& editor() = 0;
    virtual void MeldungSetzen(const QString& text) = 0;
    virtual void AnzahlAnzeigen() = 0;
    // The program's help at a page of its own ("export.html#rtf"); an empty
    // page leaves the help where the user left it.
    virtual void HilfeseiteZeigen(const QString& seite) = 0;

    // The window, to show, activate or place things beside it.
    virtual QWidget& fenster() = 0;
    // The card's controls: the tree list, rtf(0) term and rtf(1)
    // definition, txt(0) to txt(10), chk(0) and chk(1), the picture img in
    // place of the definition, and the picture button.
    virtual QListWidget& Liste() = 0;
    virtual Richtextfeld& Richtext(int n) = 0;
    virtual QLineEdit& Textfeld(int i) = 0;
    virtual QWidget& Kaestchen(int i) = 0;
    virtual QLabel& Bild() = 0;
    virtual QToolButton& Grafikknopf() = 0;

    // Keys of the list go to these handlers before the list's own handling,
    // in the order they were added; the first that returns true used the key.
    virtual void ListentasteAnmelden(std::function<bool(QKeyEvent*)> behandeln) = 0;
    // Every mouse button released over the list, to each handler in turn.
    virtual void ListenmausAnmelden(std::function<void(QMouseEvent*)> behandeln) = 0;
    // Once the start has opened the card file, before the tree is read.
    virtual void BeimStartAnmelden(std::function<void()> tun) = 0;
};
