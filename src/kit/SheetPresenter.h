#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

// Opens sheets and alerts without a nested event loop, one top-level sheet at a
// time, with child sheets over an open one (a split sheet over the inspector, the
// new-client sheet over the edit sheet). Whoever asks for a sheet while another is
// up decides whether to wait: `isPresenting()` tells, `finished` says when to ask
// again.
class SheetPresenter : public QObject
{
    Q_OBJECT
public:
    explicit SheetPresenter(QObject *parent = nullptr);

    // Opens `sheet` with open(), window-modal over the window it belongs to, raised
    // and centred on it (again once that window is placed on screen, when it was
    // not yet, as at launch); `onFinished` runs once when it
    // closes with any answer, then `finished` is emitted. False, and nothing
    // opened, while another top-level sheet is up.
    bool present(QDialog *sheet, std::function<void()> onFinished = {});
    // Opens `child` window-modal over `parentSheet`; it closes with its parent.
    void presentChild(QDialog *parentSheet, QDialog *child, std::function<void()> onFinished = {});

    static void openOverOwner(QDialog *sheet);

    QDialog *current() const { return m_current; }
    bool isPresenting() const { return !m_current.isNull(); }

    // Closes the open sheet unanswered: its `onFinished` does not run and
    // `finished` is not emitted. Returns the sheet it closed, if any.
    QDialog *dismiss();

Q_SIGNALS:
    // A top-level sheet closed with an answer; the next one may open.
    void finished();

private:
    void returnFocus(QWidget *opener);

    QPointer<QDialog> m_current;
};
