#pragma once

#include <QWidget>

// The "Settings" row at the foot of the sidebar; the whole row takes the click.
class SettingsLink : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsLink(QWidget *parent = nullptr);
    QSize sizeHint() const override;

Q_SIGNALS:
    void openSettings();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
