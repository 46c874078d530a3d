#pragma once

#include <QWidget>

// A panel-coloured card with rounded corners and a hairline border. Its content is
// laid out inside; the corners are cut back to the surrounding background over
// whatever the content paints, so square children look clipped to the card.
class RoundedPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedPanel(qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    qreal m_radius;
    QWidget *m_frame = nullptr;
};
