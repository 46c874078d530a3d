#pragma once

#include <QStringList>
#include <QToolButton>

class QMenu;

// A compact menu button showing the chosen application: its name, then a small
// chevron, on a rounded panel fill. The menu lists the given names verbatim, marks
// none as chosen, and choosing one makes it the button's value.
class AppMenuButton : public QToolButton
{
    Q_OBJECT
public:
    AppMenuButton(const QString &value, const QStringList &choices, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    QMenu *choicesMenu() const { return m_menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(const QString &value);

    QString m_value;
    QMenu *m_menu = nullptr;
};
