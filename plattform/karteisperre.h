#pragma once

// Keeps a card file to one process at a time. Every opener of a card file
// takes this lock through the engine adapter, and the compaction tool takes
// it for its whole run, so that it never replaces a file another program
// works on.
//
// The lock is an advisory lock (flock) on a small lock file beside the card
// file, "<name>.sperre". A lock file, not the card file itself: repair and
// compaction replace the card file by a rename, and a lock on the old file
// would then guard nothing. The kernel drops the lock when its process dies,
// so a crash leaves at most an unlocked lock file, which the next opener
// takes over. The last holder removes the file.
//
// Within one process the lock is shared: a second opener there gets the same
// lock, as SQLite shares its own locks within a process.

#include <QString>

class Karteisperre {
  public:
    enum class Stand {
        Frei,      // nothing held (default, released, or moved from)
        Gehalten,  // this process holds the card file
        Belegt,    // another process holds it
        Unmoeglich // the lock file cannot be made or locked (folder missing ...)
    };

    Karteisperre() = default;
    // Tries to take the lock of the card file at this path; never waits.
    explicit Karteisperre(const QString& kartei);
    Karteisperre(Karteisperre&& andere) noexcept;
    Karteisperre& operator=(Karteisperre&& andere) noexcept;
    Karteisperre(const Karteisperre&) = delete;
    Karteisperre& operator=(const Karteisperre&) = delete;
    ~Karteisperre();

    Stand stand() const { return m_stand; }
    bool gehalten() const { return m_stand == Stand::Gehalten; }
    void Freigeben();

    // The lock file of a card file: the card file's name with ".sperre",
    // in its folder (symbolic links resolved, so every way to the same
    // card file meets the same lock).
    static QString Sperrdatei(const QString& kartei);

  private:
    Stand m_stand = Stand::Frei;
    quint64 m_geraet = 0;
    quint64 m_knoten = 0;
};
