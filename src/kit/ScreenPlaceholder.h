#pragma once

#include <QWidget>

// What a tab screen shows until its contents are built: its title on the window's
// background, and nothing that could be mistaken for data.
class ScreenPlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenPlaceholder(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};
