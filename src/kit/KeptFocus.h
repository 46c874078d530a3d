#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// The keyboard's place in a set of widgets that a refresh is about to remake or take
// away, and its way back to the equivalent widget of the set that follows: the one
// with the same key, else the one in the same place, else the nearest one left, else
// `otherwise`, else where Qt passed it, else the window's first stop. Nothing moves when the keyboard was
// elsewhere or is still on a widget that stayed. The window need not be active: the
// tracker writes while the user is in another program, and the keyboard is found in
// its place when they come back.
class KeptFocus
{
public:
    explicit KeptFocus(const QList<QWidget *> &widgets, const QStringList &keys = {});
    template <typename W>
    explicit KeptFocus(const QList<W *> &widgets, const QStringList &keys = {}) : KeptFocus(widened(widgets), keys)
    {
    }

    bool held() const { return m_index >= 0; }

    void handBack(const QList<QWidget *> &widgets, const QStringList &keys = {}, QWidget *otherwise = nullptr) const;
    template <typename W>
    void handBack(const QList<W *> &widgets, const QStringList &keys = {}, QWidget *otherwise = nullptr) const
    {
        handBack(widened(widgets), keys, otherwise);
    }

private:
    template <typename W> static QList<QWidget *> widened(const QList<W *> &widgets)
    {
        return QList<QWidget *>(widgets.cbegin(), widgets.cend());
    }
    QList<QWidget *> candidates(const QList<QWidget *> &widgets, const QStringList &keys) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    qsizetype m_index = -1;
    QString m_key;
};
