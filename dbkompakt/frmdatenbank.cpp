/*
 * Builds the compaction tool's fixed-size window in twips and runs one reorganisation when "Start"
 * is clicked. The constructor lays out the caption, the path box and two buttons and connects the
 * buttons to their handlers. cmdStart_Click disables the controls, runs Reorganisation::Ausfuehren
 * on the trimmed path, reports the outcome through the dialog service and then calls the ending
 * callback. m_laeuft is set when a run starts and is never cleared, so after that a second start,
 * Escape and the close button all do nothing.
 */
#include "dbkompakt/frmdatenbank.h"

#include "gemeinsam/twips.h"
#include "plattform/dialoge.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr auto Titel = "Datenbank reorganisieren";
}

frmDatenbank::frmDatenbank(Dialoge& dialoge, std::function<void(int)> beenden, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_dialoge(dialoge), m_beenden(std::move(beenden)) {
    setObjectName(QStringLiteral("frmDatenbank"));
    setWindowTitle(QString::fromUtf8(Titel));
    // The forms' usual 8.25-point face, in which the captions fit their
    // places.
    QFont schrift = font();
    schrift.setPointSizeF(8.25);
    setFont(schrift);
    // The inner area of the window; the frame is the window manager's.
    setFixedSize(TwipsNachPixel(4995, this), TwipsNachPixel(945, this));

    Label1 = new QLabel(QStringLiteral("Name der Datenbank (inkl. Pfad)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TwipsSetzen(Label1, 120, 120, 2790, 255);

    txtDatenbank = new QLineEdit(this);
    txtDatenbank->setObjectName(QStringLiteral("txtDatenbank"));
    TwipsSetzen(txtDatenbank, 2940, 75, 1935, 315);
    // The label's shortcut, if its caption has one, moves the focus into the path box.
    Label1->setBuddy(txtDatenbank);

    cmdStart = new QPushButton(QStringLiteral("Start"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    // Enter in the path box triggers "Start".
    cmdStart->setDefault(true);
    TwipsSetzen(cmdStart, 120, 510, 1215, 360);

    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    TwipsSetzen(cmdAbbrechen, 3660, 510, 1215, 360);

    connect(cmdStart, &QPushButton::clicked, this, &frmDatenbank::cmdStart_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmDatenbank::cmdAbbrechen_Click);
    txtDatenbank->setFocus();
}

void frmDatenbank::cmdStart_Click() {
    const QString pfad = txtDatenbank->text().trimmed();
    // An empty path does nothing and leaves the window open. m_laeuft also blocks a second start
    // that could arrive during the event pass below.
    if (pfad.isEmpty() || m_laeuft) return;
    m_laeuft = true;
    setWindowTitle(QStringLiteral("Reorganisation in Arbeit..."));
    for (QWidget* w : {static_cast<QWidget*>(txtDatenbank), static_cast<QWidget*>(cmdStart),
                       static_cast<QWidget*>(cmdAbbrechen)})
        w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The new caption shows before the work holds the window.
    QApplication::processEvents();

    // The run happens on the GUI thread, so the window does not repaint until it returns.
    ergebnis = Reorganisation::Ausfuehren(pfad);

    QApplication::restoreOverrideCursor();
    QString text = ergebnis.erfolg
                       ? QStringLiteral("Reorganisation erfolgreich abgeschlossen!")
                       : QStringLiteral("Ein Fehler ist aufgetreten! Das Programm wird beendet!");
    // The damaged original is the only copy of what the repair could not
    // read: the user must learn where it lies.
    if (ergebnis.sicherungBehalten)
        text += QStringLiteral("\r\n\r\nDie beschädigte Originaldatei wurde aufbewahrt:\r\n") +
                QDir::toNativeSeparators(ergebnis.sicherung);
    m_dialoge.Meldung(text);
    // The exit code is 0 after success and 1 after any failure.
    m_beenden(ergebnis.erfolg ? 0 : 1);
}

void frmDatenbank::cmdAbbrechen_Click() {
    m_beenden(0);
}

void frmDatenbank::reject() {
    // While a run is in progress, Escape and the close button are ignored. QDialog's own reject is
    // never called, so the window never hides itself.
    if (!m_laeuft) cmdAbbrechen_Click();
}
