// The full check of an open card file, on a thread of its own, giving way to
// writers.

#include "plattform/datenbank_pruefung.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Zeit = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often the watcher looks for a writer: a writer waits at most about this
// long (plus SQLite's back-off) for the check to let go.
constexpr auto Takt = 10ms;
// How long nobody may have written before the check starts again: a user
// who saves card after card would otherwise break off one pass after the
// other.
constexpr auto Ruhe = 300ms;
constexpr int HoechstensMeldungen = 10;

sqlite3* LesendOeffnen(const QString& pfad) {
    const QByteArray name = QFile::encodeName(QFileInfo(pfad).absoluteFilePath());
    sqlite3* h = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(name.constData(), &h, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return nullptr;
    }
    // The file's schema gets no say, as on the program's own connection.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    return h;
}

sqlite3_file* Datei(sqlite3* h) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK) return nullptr;
    return f && f->pMethods ? f : nullptr;
}

// Watches the file while the check runs. A connection of its own that never
// reads (and so never locks) asks SQLite whether any connection of this or
// another process holds the write lock; when one does, or when the check is
// to stop, the check's reading is interrupted.
class Wache {
  public:
    Wache(const QString& pfad, sqlite3* pruefer, const std::atomic<bool>& halt)
        : m_pruefer(pruefer), m_halt(halt), m_beobachter(LesendOeffnen(pfad)),
          m_datei(m_beobachter ? Datei(m_beobachter) : nullptr) {
        Nachsehen();
        m_faden = std::thread([this] {
            std::unique_lock sperre(m_mutex);
            while (!m_bedingung.wait_for(sperre, Takt, [this] { return m_ende; }))
                Nachsehen();
        });
    }
    ~Wache() {
        {
            const std::lock_guard sperre(m_mutex);
            m_ende = true;
        }
        m_bedingung.notify_one();
        m_faden.join();
        sqlite3_close(m_beobachter);
    }
    Wache(const Wache&) = delete;
    Wache& operator=(const Wache&) = delete;

    // Nobody has written for a moment.
    bool Ruhig() const {
        return Zeit::now() - Zeit::time_point(Zeit::duration(m_schreiber)) > Ruhe;
    }

  private:
    void Nachsehen() {
        int schreiber = 0;
        if (m_datei && m_datei->pMethods->xCheckReservedLock(m_datei, &schreiber) != SQLITE_OK)
            schreiber = 0;
        if (schreiber) m_schreiber = Zeit::now().time_since_epoch().count();
        // Outside a statement an interrupt does nothing; repeated each turn,
        // it reaches a pass that was just starting too.
        if (schreiber || m_halt) sqlite3_interrupt(m_pruefer);
    }

    sqlite3* m_pruefer;
    const std::atomic<bool>& m_halt;
    sqlite3* m_beobachter;
    sqlite3_file* m_datei;
    std::atomic<Zeit::rep> m_schreiber{0};
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_ende = false;
    std::thread m_faden;
};

int Zahl(sqlite3* h, const char* sql, qint64& wert) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            wert = sqlite3_column_int64(s, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

// SQLite writes a database in whole pages: a file that ends inside a page
// has lost its end. (One that lost whole pages fails the check at opening.)
QString GroessePruefen(sqlite3* h) {
    qint64 seitenGroesse = 0;
    sqlite3_int64 groesse = 0;
    sqlite3_file* f = Datei(h);
    if (Zahl(h, "PRAGMA page_size", seitenGroesse) != SQLITE_OK || seitenGroesse <= 0 || !f ||
        f->pMethods->xFileSize(f, &groesse) != SQLITE_OK || groesse % seitenGroesse == 0)
        return {};
    return QStringLiteral("Die Datei ist %1 Bytes lang, kein Vielfaches ihrer Seitengröße %2.")
        .arg(groesse)
        .arg(seitenGroesse);
}

// One pass over the whole file in one read transaction: SQLITE_DONE with the
// findings, or the code with which it broke off.
int Durchgang(sqlite3* h, QStringList& befunde) {
    befunde.clear();
    int rc = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // The first read takes the read lock: from here on nobody changes the
    // file until the pass ends, so its size is the one the check sees.
    qint64 seiten = 0;
    rc = Zahl(h, "PRAGMA page_count", seiten);
    if (rc == SQLITE_OK) {
        if (const QString groesse = GroessePruefen(h); !groesse.isEmpty()) befunde << groesse;
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray sql =
        "PRAGMA integrity_check(" + QByteArray::number(HoechstensMeldungen) + ')';
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString zeile =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                  sqlite3_column_bytes(s, 0));
            if (zeile != u"ok") befunde << zeile;
        }
    }
    sqlite3_finalize(s);
    if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace

Pruefbefund DatenbankPruefen(const QString& pfad, const std::atomic<bool>& halt) {
    Pruefbefund b;
    sqlite3* h = LesendOeffnen(pfad);
    if (!h) {
        b.art = Pruefbefund::Art::Unlesbar;
        b.meldungen << QStringLiteral("Die Datei lässt sich nicht öffnen.");
        return b;
    }
    {
        Wache wache(pfad, h, halt);
        for (;;) {
            while (!halt && !wache.Ruhig())
                std::this_thread::sleep_for(Takt);
            if (halt) break;
            QStringList befunde;
            const int rc = Durchgang(h, befunde);
            if (rc == SQLITE_DONE) {
                b.art =
                    befunde.isEmpty() ? Pruefbefund::Art::Gesund : Pruefbefund::Art::Beschaedigt;
                b.meldungen = befunde;
                break;
            }
            if (halt) break;
            const int art = rc & 0xFF;
            if (art == SQLITE_INTERRUPT || art == SQLITE_BUSY || art == SQLITE_LOCKED) {
                ++b.neustarts;
                continue;
            }
            b.art = art == SQLITE_CORRUPT || art == SQLITE_NOTADB ? Pruefbefund::Art::Beschaedigt
                                                                  : Pruefbefund::Art::Unlesbar;
            b.meldungen = befunde << QString::fromUtf8(sqlite3_errstr(rc));
            break;
        }
    }
    sqlite3_close(h);
    return b;
}

struct Hintergrundpruefung::Lauf {
    std::atomic<bool> halt{false};
    quint64 nummer = 0;
    std::thread faden;
};

Hintergrundpruefung::Hintergrundpruefung(QObject* eltern) : QObject(eltern) {}

Hintergrundpruefung::~Hintergrundpruefung() {
    Anhalten();
}

void Hintergrundpruefung::Starten(const QString& pfad) {
    Anhalten();
    m_lauf = std::make_unique<Lauf>();
    Lauf& lauf = *m_lauf;
    lauf.nummer = ++m_laeufe;
    lauf.faden = std::thread([this, &lauf, pfad, nummer = lauf.nummer] {
        const Pruefbefund befund = DatenbankPruefen(pfad, lauf.halt);
        if (befund.art == Pruefbefund::Art::Abgebrochen) return;
        // Anhalten waits for this thread before the object can go, so the
        // call is posted to a living object; it is dropped when the run was
        // stopped or replaced before it arrives.
        QMetaObject::invokeMethod(
            this,
            [this, pfad, nummer, befund] {
                if (!m_lauf || m_lauf->nummer != nummer) return;
                m_lauf->faden.join();
                m_lauf.reset();
                Q_EMIT Ergebnis(pfad, befund);
            },
            Qt::QueuedConnection);
    });
}

void Hintergrundpruefung::Anhalten() {
    if (!m_lauf) return;
    m_lauf->halt = true;
    m_lauf->faden.join();
    m_lauf.reset();
}
