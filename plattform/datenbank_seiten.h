#pragma once

// Reads rows straight from the pages of a damaged SQLite file, for the
// repair when a table's tree cannot be walked any more.

#include "plattform/datenbank_intern.h"

#include <QFile>

#include <functional>
#include <set>

namespace db {

class Seitenleser {
  public:
    // The file must stay open until no SQLite connection of this process
    // holds a lock on it any more: closing it would drop those locks.
    explicit Seitenleser(QFile& datei);
    bool Gueltig() const { return m_seitenGroesse > 0; }

    // The table leaf pages under a root page, as far as the tree can be read.
    void Blaetter(qint64 wurzel, std::set<qint64>& blaetter) const;
    // Table leaf pages that no root reaches and the free list does not hold.
    std::vector<qint64> Waisen(const std::set<qint64>& erreicht) const;

    using Zeile = std::function<void(qint64 rowid, std::vector<Speicherwert>& werte)>;
    void Zeilen(qint64 seite, const Zeile& ziel) const;

  private:
    QByteArray Seite(qint64 nummer) const;
    bool Nutzdaten(const QByteArray& seite, int zelle, qint64& rowid, QByteArray& daten) const;
    std::set<qint64> Freiliste() const;

    QFile& m_datei;
    int m_seitenGroesse = 0;
    int m_nutzbar = 0;
    qint64 m_seiten = 0;
};

} // namespace db
