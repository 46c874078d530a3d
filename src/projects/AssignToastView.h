#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class BrandLabel;
class QLabel;
class QParallelAnimationGroup;
class TextButton;

// The line over the board's bottom edge: an assignment's "… added to …" with Undo, or
// a notice without it. It slides up and fades in, and leaves the same way.
class AssignToastView : public QWidget
{
    Q_OBJECT
public:
    explicit AssignToastView(QWidget *board);

    void present(const QString &text, bool undoable);
    // Leaving while it holds the focus, it gives the focus back to where it came
    // from, or, when that is gone, to `home`.
    void withdraw();
    void setFocusHome(std::function<QWidget *()> home) { m_home = std::move(home); }
    bool presented() const { return m_presented; }
    QString text() const;
    TextButton *undoButton() const { return m_undo; }
    // Keeps the toast centred on the board's bottom edge.
    void place();

Q_SIGNALS:
    void undoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint restingPos() const;
    void animate(bool in);
    void giveFocusBack();

    QWidget *m_card;
    class ToastMark *m_mark;
    BrandLabel *m_text;
    TextButton *m_undo;
    QParallelAnimationGroup *m_animation = nullptr;
    bool m_presented = false;
    QPointer<QWidget> m_focusBefore;
    std::function<QWidget *()> m_home;
};
