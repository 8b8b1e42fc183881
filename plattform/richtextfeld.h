#pragma once

#include <QTextEdit>

#include <optional>

class QTextDocument;

// True when a focus change only comes from another window taking the
// activation (a message box, a popup): the field is not left by it.
bool FensterwechselGrund(Qt::FocusReason grund);

// A key as the field reports it. A handler sets verschluckt to keep the
// field from acting on the key; a swallowed key is offered to the window's
// shortcuts instead (Ctrl+C, Ctrl+V of the card panel).
struct Tastenereignis {
    int taste = 0;                       // Qt::Key; 0 for text from an input method
    Qt::KeyboardModifiers umschalt = {}; // shift state
    int zeichen = 0; // keyPress: the character, 13 Enter, 8 Backspace, 27 Escape
    bool verschluckt = false;
};

// The rich-text field of a card (term and definition). Positions count the
// plain text with CR LF between paragraphs, as text() gives it. Everything
// set through this interface is the program's doing and raises no change().
class Richtextfeld : public QTextEdit {
    Q_OBJECT

  public:
    explicit Richtextfeld(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }

    // The whole content as RTF in the card codec's dialect, whatever is
    // selected.
    QString textRTF() const;
    // Replaces the content; text that is no RTF document is taken as plain
    // text. Throws Fehler for RTF nested too deeply, leaving the field as it
    // was.
    void setTextRTF(const QString& rtf);

    // Paragraphs joined by CR LF. Writing takes CR LF, CR or LF as paragraph
    // ends, the character 8 (the codec's tab) as tab, and the typing format.
    QString text() const;
    void setText(const QString& text);

    int selStart() const;
    void setSelStart(int start); // also empties the selection
    int selLength() const;
    void setSelLength(int laenge);

    // Selection attributes: empty optional when the selection is mixed. With
    // nothing selected they read and write the typing format at the caret.
    std::optional<bool> selBold() const;
    void setSelBold(bool an);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool an);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool an);
    std::optional<QString> selFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> selFontSize() const; // points
    void setSelFontSize(double punkte);
    std::optional<int> selColor() const; // red + 256 * green + 65536 * blue
    void setSelColor(int farbwert);
    std::optional<int> selCharOffset() const; // twips, positive raised
    void setSelCharOffset(int twips);

    // The base font. A change applies to all text of the field and to what
    // is typed next.
    QString schriftName() const;
    void setSchriftName(const QString& name);
    double schriftGroesse() const;
    void setSchriftGroesse(double punkte);

  signals:
    // The focus moves to or from the field; leaving for another window or a
    // popup menu and coming back from there raise neither.
    void gotFocus(int index);
    void lostFocus(int index);
    // The user altered the content: typing, deleting, pasting, dropping,
    // undo and redo.
    void change(int index);
    // Every key before the field acts on it.
    void keyDown(int index, Tastenereignis* taste);
    // Every character the key produces (none while Ctrl is held).
    void keyPress(int index, Tastenereignis* taste);

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    class Programmaenderung;

    int DokumentPosition(int textPosition) const;
    int TextPosition(int dokumentPosition) const;
    template <class T, class F> std::optional<T> Gemeinsam(F wert) const;
    void FormatAnwenden(const QTextCharFormat& format);
    void TippformatMischen(const QTextCharFormat& format);
    void GanzesDokumentMischen(const QTextCharFormat& format);
    void VersatzAnzeigeNachfuehren(int von, int bis);
    void Einfuegen(const QTextDocument& quelle);
    void UmbruchVorLaden(qsizetype laenge);
    void UmbruchNachLaden();

    int m_index;
    int m_programm = 0;               // > 0 while the program itself changes the content
    bool m_nurFensterwechsel = false; // the focus left only for another window

    // The keyDown verdict given when the key was offered as a shortcut, so
    // that the key press that follows does not report it twice.
    struct Vorab {
        bool gueltig = false;
        int taste = 0;
        Qt::KeyboardModifiers umschalt = {};
        bool verschluckt = false;
    } m_vorab;
};
