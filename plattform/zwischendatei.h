#pragma once

// Temporary files that are written beside a file and then take its place
// (repair, compaction, the settings file). Their names end in ".mwtmp-"
// and six letters or digits, and their writer holds a lock on them while
// it works, so that the leftovers of a killed run can be told from files
// in use and removed.

#include <QByteArray>
#include <QString>
#include <QStringList>

class Zwischendatei {
  public:
    // A new, empty file in the folder of `ziel`, named after it. Check
    // Offen(): it fails when the folder does not allow it.
    explicit Zwischendatei(const QString& ziel);
    // Removes the file (and the journals SQLite may have left beside it)
    // unless it has taken the target's place.
    ~Zwischendatei();
    Zwischendatei(const Zwischendatei&) = delete;
    Zwischendatei& operator=(const Zwischendatei&) = delete;

    bool Offen() const { return m_fd >= 0; }
    const QString& Pfad() const { return m_pfad; }
    // Why the last step failed, for the error message.
    const QString& Fehlertext() const { return m_fehlertext; }

    bool Schreiben(const QByteArray& daten);
    // Flushes the file to disk and moves it to the target's place, in one
    // step: replacing a file that is there, or, without ersetzen, only
    // where there is none (false, and the target untouched, otherwise).
    // Permissions follow the file replaced.
    bool Uebernehmen(bool ersetzen);
    // True when Uebernehmen failed because the target exists.
    bool ZielVorhanden() const { return m_zielVorhanden; }

  private:
    QString m_ziel;
    QString m_pfad;
    QString m_fehlertext;
    int m_fd = -1;
    bool m_uebernommen = false;
    bool m_zielVorhanden = false;
};

// Removes the temporary files in this folder that no process holds any
// more, with their journals. Only regular files named by the pattern above
// go, and never the files in `ausser` (the file the caller works on, a
// target it is about to write, whatever their names). Gives how many files
// went.
int ZwischendateienAufraeumen(const QString& ordner, const QStringList& ausser);
inline int ZwischendateienAufraeumen(const QString& ordner, const QString& ausser = {}) {
    return ZwischendateienAufraeumen(ordner,
                                     ausser.isEmpty() ? QStringList() : QStringList{ausser});
}

// Flushes a file or a folder (after a rename in it) to disk. Only for files
// no SQLite connection of this process has open: closing any descriptor of
// a file drops the process's SQLite locks on it.
void AufPlatte(const QString& pfad);
