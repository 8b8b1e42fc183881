#pragma once

// The full check of a card file that is open and in use, for the damage the
// quick check at opening passes over: index entries that no longer match
// their rows, pages that do not fit together, a file cut short.
//
// The check reads on a connection of its own, read only, and gives way to
// writers: while it reads, a watcher looks every few milliseconds whether
// another connection has begun to write, and then stops the reading at once,
// so that the write never waits longer than SQLite's own back-off. The check
// starts again from the top once nobody has written for a moment.

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

struct Pruefbefund {
    enum class Art {
        Gesund,
        Beschaedigt,
        Abgebrochen, // stopped from outside before it was done
        Unlesbar     // the file could not be read (gone, locked, disk error)
    };
    Art art = Art::Abgebrochen;
    QStringList meldungen; // what was found (at most a few lines), or why it could not read
    int neustarts = 0;     // how often the check gave way to a writer
};

// Runs the check on the calling thread until it has an answer or `halt`
// becomes true.
Pruefbefund DatenbankPruefen(const QString& pfad, const std::atomic<bool>& halt);

// The check on a thread of its own. Ergebnis comes on the thread of this
// object, once for each Starten that was not stopped before its answer.
class Hintergrundpruefung : public QObject {
    Q_OBJECT
  public:
    explicit Hintergrundpruefung(QObject* eltern = nullptr);
    ~Hintergrundpruefung() override; // stops a running check

    // Stops a running check first.
    void Starten(const QString& pfad);
    // Stops the running check and waits for its thread; its answer never
    // comes. Returns within milliseconds.
    void Anhalten();
    bool Laeuft() const { return m_lauf != nullptr; }

  Q_SIGNALS:
    void Ergebnis(const QString& pfad, const Pruefbefund& befund);

  private:
    struct Lauf;
    std::unique_ptr<Lauf> m_lauf;
    quint64 m_laeufe = 0;
};
