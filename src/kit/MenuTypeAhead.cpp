#include "kit/MenuTypeAhead.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr qint64 kPauseMs = 1000; // a longer pause starts a new word

QString plain(const QAction *action)
{
    QString text = action->text();
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

class TypeAhead : public QObject
{
public:
    explicit TypeAhead(QMenu *menu) : QObject(menu), m_menu(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace()
            || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        if (!m_sinceKey.isValid() || m_sinceKey.elapsed() > kPauseMs)
            m_typed.clear();
        m_sinceKey.start();
        m_typed += typed;
        if (QAction *found = find())
            m_menu->setActiveAction(found);
        return true;
    }

private:
    // The first item from the current one on that starts with what was typed; a
    // letter typed over and over steps through the items it starts.
    QAction *find() const
    {
        const bool repeat = m_typed.size() > 1 && m_typed.count(m_typed.at(0)) == m_typed.size();
        const QString prefix = repeat ? m_typed.left(1) : m_typed;
        const QList<QAction *> items = m_menu->actions();
        const qsizetype current = items.indexOf(m_menu->activeAction());
        const qsizetype from = repeat || m_typed.size() == 1 ? current + 1 : std::max<qsizetype>(current, 0);
        for (qsizetype n = 0; n < items.size(); ++n) {
            QAction *item = items.at((from + n) % items.size());
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()
                && plain(item).startsWith(prefix, Qt::CaseInsensitive))
                return item;
        }
        return nullptr;
    }

    QMenu *m_menu;
    QString m_typed;
    QElapsedTimer m_sinceKey;
};

}

namespace MenuTypeAhead {

void attach(QMenu *menu)
{
    new TypeAhead(menu);
}

}
