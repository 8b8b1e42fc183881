#pragma once

#include <QObject>

#include <functional>

class Hauptfenster;
class Richtextfeld;
class Schriftpanel;
struct Schriftwahl;

// What the font panel shows for a rich-text field: its base font, the
// attributes the whole selection has, the selection's offset and colour.
Schriftwahl SchriftwahlLesen(const Richtextfeld& feld);

// What "OK" stores: the base font of the whole field, and the attributes,
// offset and colour of the selection (or of what is typed next).
void SchriftwahlAnwenden(Richtextfeld& feld, const Schriftwahl& w);

// The font panel of the card program, panel 3 of the message window, for
// the selection of the term or the definition.
class Schriftbefehl : public QObject {
    Q_OBJECT
  public:
    // feld gives the rich-text field the commands act on, nullptr when the
    // field being edited is another one.
    Schriftbefehl(Hauptfenster& f, std::function<Richtextfeld*()> feld);

    // Within the gate: opens the panel for the current field.
    void Oeffnen();

    Schriftpanel& panel() const { return *m_panel; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Schliessen();

    Hauptfenster& m_f;
    std::function<Richtextfeld*()> m_feld;
    Schriftpanel* m_panel = nullptr;
    bool m_offen = false;
    bool m_geaendertVorher = false;
};
