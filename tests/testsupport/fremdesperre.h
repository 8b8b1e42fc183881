#pragma once

// The lock a writer in another program holds on its temporary file.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

struct FremdeSperre {
    int fd;
    explicit FremdeSperre(const QString& pfad)
        : fd(::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC)) {
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~FremdeSperre() {
        if (fd >= 0) ::close(fd);
    }
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;

    // Whether somebody else holds the file locked, as a cleaner of another
    // program would find out.
    static bool Gehalten(const QString& pfad) {
        const int f = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        if (f < 0) return false;
        const bool frei = ::flock(f, LOCK_EX | LOCK_NB) == 0;
        ::close(f);
        return !frei;
    }
};
