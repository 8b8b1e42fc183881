#include "qtdialoge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

QtDialoge::QtDialoge(QString programmTitel) : m_titel(std::move(programmTitel)) {}

namespace {

struct KnopfText {
    Knopf knopf;
    const char* text;
    QMessageBox::ButtonRole rolle;
};

std::vector<KnopfText> KnoepfeVon(Knoepfe k) {
    switch (k) {
    case Knoepfe::OK:
        return {{Knopf::OK, "OK", QMessageBox::AcceptRole}};
    case Knoepfe::OKAbbrechen:
        return {{Knopf::OK, "OK", QMessageBox::AcceptRole},
                {Knopf::Abbrechen, "Abbrechen", QMessageBox::RejectRole}};
    case Knoepfe::JaNein:
    case Knoepfe::JaNeinOderAbbruch:
        return {{Knopf::Ja, "Ja", QMessageBox::YesRole},
                {Knopf::Nein, "Nein", QMessageBox::NoRole}};
    case Knoepfe::JaNeinAbbrechen:
        return {{Knopf::Ja, "Ja", QMessageBox::YesRole},
                {Knopf::Nein, "Nein", QMessageBox::NoRole},
                {Knopf::Abbrechen, "Abbrechen", QMessageBox::RejectRole}};
    case Knoepfe::BeendenWiederholenIgnorieren:
        // One role for all three keeps them in this order on every desktop.
        return {{Knopf::Beenden, "Abbrechen", QMessageBox::ActionRole},
                {Knopf::Wiederholen, "Wiederholen", QMessageBox::ActionRole},
                {Knopf::Ignorieren, "Ignorieren", QMessageBox::ActionRole}};
    }
    return {};
}

QMessageBox::Icon IconVon(Symbol s) {
    switch (s) {
    case Symbol::Information:
        return QMessageBox::Information;
    case Symbol::Ausrufezeichen:
        return QMessageBox::Warning;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Stopp:
        return QMessageBox::Critical;
    case Symbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box that Escape and its close button may cancel without an
// answer: no button is clicked then. QMessageBox itself would click its
// escape button, which for a Yes/No box is "Nein".
class Box : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    bool abbrechbar = false;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (abbrechbar && e->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (abbrechbar)
            QDialog::closeEvent(e);
        else
            QMessageBox::closeEvent(e);
    }
};

// Without a window manager nobody hands the activation back when a box
// closes, and the keys would go nowhere: the window that opened it takes it.
void Zurueckgeben(QWidget* eltern) {
    if (eltern && eltern->isVisible()) eltern->activateWindow();
}

} // namespace

Knopf QtDialoge::Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol, int standardKnopf,
                           const QString& titel) {
    QWidget* eltern = QApplication::activeWindow();
    Box box(IconVon(symbol), titel.isEmpty() ? m_titel : titel, text, QMessageBox::NoButton,
            eltern);
    box.abbrechbar = knoepfe == Knoepfe::JaNeinOderAbbruch;
    const auto liste = KnoepfeVon(knoepfe);
    std::vector<QPushButton*> knopfWidgets;
    for (const auto& k : liste)
        knopfWidgets.push_back(box.addButton(QString::fromUtf8(k.text), k.rolle));
    if (standardKnopf >= 0 && standardKnopf < int(knopfWidgets.size()))
        box.setDefaultButton(knopfWidgets[standardKnopf]);
    // Escape answers with the last button unless the box cancels; the error
    // box must be answered.
    if (knoepfe != Knoepfe::BeendenWiederholenIgnorieren) box.setEscapeButton(knopfWidgets.back());
    box.exec();
    Zurueckgeben(eltern);
    for (size_t i = 0; i < knopfWidgets.size(); ++i) {
        if (box.clickedButton() == knopfWidgets[i]) return liste[i].knopf;
    }
    return box.abbrechbar ? Knopf::Abbrechen : liste.back().knopf;
}

std::optional<QString> QtDialoge::Eingabe(const QString& text, const QString& titel,
                                          const QString& vorgabe) {
    QWidget* eltern = QApplication::activeWindow();
    QInputDialog dlg(eltern);
    dlg.setWindowTitle(titel.isEmpty() ? m_titel : titel);
    dlg.setLabelText(text);
    dlg.setTextValue(vorgabe);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    const int ergebnis = dlg.exec();
    Zurueckgeben(eltern);
    if (ergebnis != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}
