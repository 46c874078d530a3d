#pragma once

#include <QObject>

namespace LogEdits {
class Activity;
}

// The screens' waiting state while an edit of the session log runs on its worker
// (half a second and more on years of tracking): the program takes no keys, clicks,
// wheel turns or drops, and shows the busy pointer. Another action started meanwhile
// could read a file the running one is about to replace, and one of the two changes
// would be lost. Painting, the tracker's updates and the windows' motion go on, and
// the keyboard stays where it was.
class LogEditHold : public QObject
{
    Q_OBJECT
public:
    explicit LogEditHold(LogEdits::Activity &activity, QObject *parent = nullptr);
    ~LogEditHold() override;

    bool holding() const { return m_holding; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(bool busy);

    bool m_holding = false;
};
