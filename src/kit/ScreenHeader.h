#pragma once

#include <QWidget>

// A tab screen's heading: its title in the title style over one muted line that
// wraps when the window is narrow.
class ScreenHeader : public QWidget
{
    Q_OBJECT
public:
    ScreenHeader(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
};
