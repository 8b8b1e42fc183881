#pragma once

#include "plattform/dialoge.h"

class QWidget;

// The dialog service on QMessageBox and QInputDialog, with German buttons.
class QtDialoge : public Dialoge {
  public:
    explicit QtDialoge(QString programmTitel);

    Knopf Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol, int standardKnopf,
                    const QString& titel) override;
    std::optional<QString> Eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;

  private:
    QString m_titel;
};
