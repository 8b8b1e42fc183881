#include "gemeinsam/zusatzeinstellungen.h"

#include <QDir>
#include <QSettings>

Zusatzeinstellungen::Zusatzeinstellungen(const QString& programmordner)
    : m_pfad(QDir(programmordner).filePath(Dateiname)) {}

QVariant Zusatzeinstellungen::Wert(const QString& schluessel, const QVariant& vorgabe) const {
    const QSettings datei(m_pfad, QSettings::IniFormat);
    if (datei.status() != QSettings::NoError) return vorgabe;
    return datei.value(schluessel, vorgabe);
}

void Zusatzeinstellungen::Setzen(const QString& schluessel, const QVariant& wert) {
    // QSettings writes through a save file, so a kill leaves the old or the
    // new file; a damaged file is replaced by the values it still yielded.
    QSettings datei(m_pfad, QSettings::IniFormat);
    datei.setValue(schluessel, wert);
    datei.sync();
}
