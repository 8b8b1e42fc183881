#pragma once

#include <QObject>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class Richtextfeld;
struct Baumkontext;
struct KarteiZustand;
struct Tastenereignis;
enum class Testmodus;

#include <QCheckBox>

// A check box that the program can show grey, while a click only ever
// ticks or clears it.
class Kontrollkaestchen : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// The card's sixteen controls and what they do: showing the current card,
// tracking the field being edited, checking, converting and saving it, and
// dropping changes with Escape.
class Karteneditor : public QObject {
    Q_OBJECT
  public:
    struct Controls {
        QLabel* lblBaum = nullptr;
        std::array<Richtextfeld*, 2> rtf{};
        std::array<QLineEdit*, 11> txt{};
        std::array<QCheckBox*, 2> chk{};
    };

    Karteneditor(Controls c, KarteiZustand& kartei, Baumkontext& baum, const Testmodus& test);

    void KarteAnzeigen();
    void AnzeigeLeeren();
    void FeldSpeichern();

    // Forces the next KarteAnzeigen to load (after a card file was opened).
    void NeuLadenErzwingen() { m_angezeigt = -1; }
    int bearbeitungsIndex() const { return m_index; }
    void ListeFokussiert();

    // Hooks to the rest of the window.
    std::function<void(const QString&)> meldungSetzen;
    std::function<void()> anzahlAnzeigen;
    std::function<void()> bildAnzeigen; // the picture follows txt(2)
    std::function<void()> listeLeeren;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void FeldBetreten(int index);
    void TextfeldZeigen(int i);
    void KontrollkaestchenZeigen(int i);
    void RichtextLaden(int n);
    QString GekuerztMeldung() const;
    bool Escape();
    void RtfTaste(int index, Tastenereignis* t);
    bool Speichern(int index, const QString& wert, bool& rtfGespeichert);
    bool karten() const;

    Controls m_controls;
    KarteiZustand& m_kartei;
    Baumkontext& m_baum;
    const Testmodus& m_test;
    qint32 m_angezeigt = -1; // key of the card shown, -1 forces a load
    // A rich-text field that shows only the beginning of its text is read
    // only and never saved.
    struct Teilanzeige {
        qsizetype gezeigt = 0;
        qsizetype ganz = 0; // 0: the whole text is shown
    };
    std::array<Teilanzeige, 2> m_teil{};
    int m_index = -1; // Feldnamen index of the field last entered
    // A box of the save or of Escape's question is open: the focus it takes
    // from the field is no leaving of the field.
    bool m_gesperrt = false;
};
