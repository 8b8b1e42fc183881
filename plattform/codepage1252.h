#pragma once

#include <QByteArray>
#include <QString>

// Code page 1252, both ways, from a table of our own. The five codes that
// 1252 leaves undefined map to the C1 control characters of the same value,
// so that every byte survives a round trip.
namespace cp1252 {

// The character of a byte.
char16_t Zeichen(unsigned char byte);

// The byte of a character, or -1 when 1252 cannot hold it.
int Byte(char16_t zeichen);

QString Dekodieren(const QByteArray& bytes);

// Characters that 1252 cannot hold become "?".
QByteArray Kodieren(const QString& text);

} // namespace cp1252
