#pragma once

#include "models/MultiSession.h"

#include <QObject>
#include <functional>

class QWidget;

// Makes a widget a drop destination for dragged sessions: it reports the hover turning
// on and off, and hands a drop's names to `onDrop`, which says whether it took them.
class BoardDropTarget : public QObject
{
    Q_OBJECT
public:
    BoardDropTarget(QWidget *target, std::function<void(bool)> onHover,
                    std::function<bool(const MultiSession::Dropped &)> onDrop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(bool)> m_onHover;
    std::function<bool(const MultiSession::Dropped &)> m_onDrop;
};
