#pragma once

// Undo and redo of every change to the report in memory. The history does
// not hook into each command: after a command (or a stored panel value) the
// window calls Festhalten, which compares the report with the state it saw
// last and makes the difference one step. Each step restores a whole earlier
// report, page settings and objects together, so no step can combine values
// that never stood side by side.

#include "designer.h"

#include <QUndoStack>

#include <functional>
#include <memory>

// A report as a step restores it, with the objects that were selected.
struct Reportstand {
    Reportdefinition report;
    int aktuell = 0;
    std::vector<int> weitere;
};

class Verlauf {
  public:
    explicit Verlauf(Designer& d);
    ~Verlauf();

    // Compares the report with the last state seen: a difference becomes one
    // step. A report that counts as saved marks the clean state, and another
    // report (new or opened) starts a new history.
    void Festhalten();

    // One step back or forward; false when there is none. Ends a move or
    // resize first, so that it becomes a step of its own. Afterwards the
    // report counts as saved exactly when it stands at the clean state.
    bool Rueckgaengig();
    bool Wiederherstellen();

    bool KannRueckgaengig() const { return m_stapel.canUndo(); }
    bool KannWiederherstellen() const { return m_stapel.canRedo(); }
    QUndoStack& stapel() { return m_stapel; }

    // After a step was restored; the window redraws.
    std::function<void()> wiederhergestellt;

  private:
    class Schritt;
    void Herstellen(const std::shared_ptr<const Reportstand>& stand);
    std::shared_ptr<const Reportstand> Aufnehmen() const;

    Designer& m_d;
    QUndoStack m_stapel;
    std::shared_ptr<const Reportstand> m_stand; // the state last seen
    int m_reportStand = -1;
};
