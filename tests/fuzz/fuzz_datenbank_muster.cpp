// The pattern match on any text and pattern must not crash; on short ASCII
// input it must agree with a regular expression built from the pattern.

#include "plattform/datenbank.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

// The pattern as a regular expression, or an invalid one where the two
// languages part (a reversed range).
QRegularExpression Referenz(const QString& muster)
{
    QString re = QStringLiteral("\\A(?:");
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'*') {
            re += QStringLiteral(".*");
        } else if (c == u'?') {
            re += u'.';
        } else if (c == u'#') {
            re += QStringLiteral("[0-9]");
        } else if (c == u'[' && muster.indexOf(u']', i + 1) > 0) {
            const qsizetype ende = muster.indexOf(u']', i + 1);
            qsizetype j = i + 1;
            QString klasse;
            if (j < ende && muster[j] == u'!' && ende > j + 1) {
                klasse += u'^';
                ++j;
            }
            for (; j < ende; ++j) {
                if (j + 2 < ende && muster[j + 1] == u'-') {
                    klasse += QRegularExpression::escape(muster.mid(j, 1)) + u'-' +
                              QRegularExpression::escape(muster.mid(j + 2, 1));
                    j += 2;
                } else {
                    klasse += QRegularExpression::escape(muster.mid(j, 1));
                }
            }
            if (!klasse.isEmpty()) re += u'[' + klasse + u']';
            i = ende;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    re += QStringLiteral(")\\z");
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray alles(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const qsizetype trenner = alles.indexOf('\n');
    const QByteArray links = trenner < 0 ? alles : alles.left(trenner);
    const QByteArray rechts = trenner < 0 ? QByteArray() : alles.mid(trenner + 1);
    const QString muster = QString::fromUtf8(links), text = QString::fromUtf8(rechts);
    const bool passt = MusterPasst(text, muster);

    bool einfach = links.size() <= 24 && rechts.size() <= 40;
    for (char c : links + rechts)
        einfach = einfach && c >= 0x20 && c < 0x7F;
    if (!einfach) return 0;
    const QRegularExpression referenz = Referenz(muster);
    if (!referenz.isValid()) return 0;
    if (referenz.match(text).hasMatch() != passt) std::abort();
    return 0;
}
