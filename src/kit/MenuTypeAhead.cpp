/*
 * Filters a menu's key presses: the typed prefix takes the keys it wants and searches the item
 * names, and the item found becomes the active one.
 */
#include "kit/MenuTypeAhead.h"

#include "kit/TypedPrefix.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

// Drops mnemonic marks but keeps real ampersands: "R&&D" becomes "R&D" and "&Open" becomes "Open".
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
        if (event->type() != QEvent::KeyPress || !m_prefix.take(*static_cast<QKeyEvent *>(event)))
            return false;
        const QList<QAction *> items = m_menu->actions();
        // Items that cannot be chosen give an empty name instead of being left out, so the result
        // is still an index into items.
        const qsizetype found = m_prefix.find(items.size(), items.indexOf(m_menu->activeAction()), [&items](qsizetype i) {
            const QAction *item = items.at(i);
            return item->isVisible() && item->isEnabled() && !item->isSeparator() ? plain(item) : QString();
        });
        if (found >= 0)
            m_menu->setActiveAction(items.at(found));
        return true;
    }

private:
    QMenu *m_menu;
    TypedPrefix m_prefix;
};

}

namespace MenuTypeAhead {

void attach(QMenu *menu)
{
    // The menu is the filter's parent and deletes it.
    new TypeAhead(menu);
}

}
