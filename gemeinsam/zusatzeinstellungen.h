#pragma once

#include <QString>
#include <QVariant>

// Choices a user makes in the program's extras (import column mapping,
// review schedule, the designer's grid) that the next start remembers. The
// settings line of merkwerk.dat stays as it is; these live beside it in
// "merkwerk.ini" in the program folder, shared by both window programs.
// Each write goes to the file at once and atomically; a missing or damaged
// file gives the defaults.
class Zusatzeinstellungen {
  public:
    explicit Zusatzeinstellungen(const QString& programmordner);

    QVariant Wert(const QString& schluessel, const QVariant& vorgabe = {}) const;
    void Setzen(const QString& schluessel, const QVariant& wert);

    static inline const QString Dateiname = QStringLiteral("merkwerk.ini");

  private:
    QString m_pfad;
};
