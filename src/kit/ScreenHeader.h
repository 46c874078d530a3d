#pragma once

#include <QWidget>

// A tab screen's heading: its title in the title style over one muted line that
// wraps when the window is narrow.
class ScreenHeader : public QWidget
{
    Q_OBJECT
public:
    // Room from a tab screen's left and top edges to its content: every tab's title
    // sits at the same place as the sidebar switches between them.
    static constexpr int kInset = 28;

    ScreenHeader(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
};
