#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a knob, amber when on. Space toggles it
// when it has focus; `toggled` follows every change, `clicked` only the user's.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString &accessibleName, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
