#pragma once

#include <QString>

// Free bytes of the file system that holds the path (its nearest existing
// folder); -1 when it cannot be measured.
qint64 FreieBytes(const QString& pfad);
