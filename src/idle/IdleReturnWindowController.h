#pragma once

#include "idle/IdleReturnPromptView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CoreStatusReader;

// Shows at most one idle-return prompt, floating above other windows, and takes
// it away once answered. Every answer — either button, or closing the window —
// writes exactly one signal file.
class IdleReturnWindowController : public QObject
{
    Q_OBJECT
public:

    // The prompt on screen, if any.
    IdleReturnPromptView *window() const { return m_window; }

    // Opens the prompt for the status reader's idle-return requests.
    void follow(CoreStatusReader &reader);

    // The program keeps one, in the shell's AppContext; tests make their own.
    explicit IdleReturnWindowController(QObject *parent = nullptr);
    ~IdleReturnWindowController() override;

public Q_SLOTS:
    // Opens the prompt unless one is open; an open prompt keeps its own seconds
    // and project.
    void present(int seconds, const std::optional<QString> &project);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Closing the window counts as discarding. Answers false: the window is
    // already taken away.
    bool windowShouldClose();
    void takeWindowAway();
    static int fittingHeight(IdleReturnPromptView *view);

    QPointer<IdleReturnPromptView> m_window;
};
