/*
 * Gives scroll area viewports an accessible interface that works out its focused state afresh.
 * install registers the factory, which returns null for objects it does not handle.
 */
#include "kit/ViewportAccessible.h"

#include "kit/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>

namespace {

class ViewportInterface : public QAccessibleWidget
{
public:
    explicit ViewportInterface(QWidget *viewport) : QAccessibleWidget(viewport) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // QWidget::hasFocus would follow the focus proxy and answer true here too, so the viewport
        // is compared with the widget that holds the focus.
        s.focused = QApplication::focusWidget() == widget();
        return s;
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *viewport = qobject_cast<QWidget *>(object);
    if (!viewport || viewport->objectName() != QLatin1String("qt_scrollarea_viewport"))
        return nullptr;
    // A list's viewport is read through the list itself.
    if (qobject_cast<QAbstractItemView *>(viewport->parentWidget()))
        return nullptr;
    return new ViewportInterface(viewport);
}

}

namespace ViewportAccessible {

void install()
{
    AccessibleFactory::installOnce(factory);
}

}
