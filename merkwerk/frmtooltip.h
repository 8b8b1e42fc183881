#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// The program's tip window: a small pale yellow window without frame that
// comes up beside the pointer while it rests on a control whose tag holds a
// tip (gemeinsam/tooltipp.h). It is never activated and lets the pointer
// through. A timer looks at the pointer once a second while no tip shows,
// and every few milliseconds while one does, so that the next button's tip
// replaces it at once.
class frmToolTip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWartenMs = 1000;
    static constexpr int kZeigenMs = 5;

    explicit frmToolTip(QWidget* eltern = nullptr);

    // One tick of the timer: shows, replaces or hides the tip for the
    // control under the pointer.
    void TipPruefen();
    void TipZeigen(QWidget* control, QPoint zeiger);
    void TipVerbergen();

    // Where the pointer is and which of the program's controls lies under
    // it (nullptr off the program's windows); tests put their own.
    std::function<QPoint()> zeigerPosition;
    std::function<QWidget*(QPoint)> elementUnter;

    QLabel* lblToolTip = nullptr;
    QTimer* tmrToolTip = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;
    // A window of the program that opens (a dialog, a box, a panel) hides
    // the tip: it would stand over the new window.
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QPointer<QWidget> m_zuletzt; // the control seen last under the pointer
    bool m_gesehen = false;      // m_zuletzt holds a result (nullptr too)
};
