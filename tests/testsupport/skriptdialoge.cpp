#include "skriptdialoge.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

namespace {

// On a real window system a box takes the activation from the window that
// opened it and gives it back when it closes; what reacts to focus and
// activation must see that in tests too. So under xcb every scripted box
// is also shown as a modal window, answered once it has become active.
void FensterZeigen(const QString& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QWidget* eltern = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Merkwerk"), text, QMessageBox::Ok, eltern);
    QElapsedTimer frist;
    frist.start();
    QTimer pruefen;
    bool aktiv = false;
    QObject::connect(&pruefen, &QTimer::timeout, &box, [&] {
        // One more round after the activation, so that its events have run.
        if (aktiv || frist.elapsed() > 2000) box.done(0);
        aktiv = box.isActiveWindow();
    });
    pruefen.start(5);
    box.exec();
    // As the program's own dialog service does; the user goes on once the
    // window has the activation back.
    if (!eltern || !eltern->isVisible()) return;
    eltern->activateWindow();
    frist.restart();
    while (!eltern->isActiveWindow() && frist.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

Knopf SkriptDialoge::Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol,
                               int standardKnopf, const QString& titel) {
    m_eintraege.push_back({text, titel, knoepfe, symbol, standardKnopf});
    FensterZeigen(text);
    if (knoepfe == Knoepfe::OK) return Knopf::OK;
    if (m_antworten.empty()) {
        qWarning().noquote() << "Unerwartete Frage:"
                             << QString(text).replace(QStringLiteral("\r\n"),
                                                      QStringLiteral(" | "));
        throw UnerwarteteFrage{text};
    }
    const Knopf k = m_antworten.front();
    m_antworten.pop_front();
    return k;
}

std::optional<QString> SkriptDialoge::Eingabe(const QString& text, const QString& titel,
                                              const QString&) {
    m_eintraege.push_back({text, titel, Knoepfe::OKAbbrechen, Symbol::Keins, 0});
    FensterZeigen(text);
    if (m_eingaben.empty()) {
        qWarning().noquote() << "Unerwartete Eingabe:" << text;
        throw UnerwarteteFrage{text};
    }
    auto wert = m_eingaben.front();
    m_eingaben.pop_front();
    return wert;
}

QStringList SkriptDialoge::texte() const {
    QStringList t;
    for (const auto& e : m_eintraege)
        t << e.text;
    return t;
}
