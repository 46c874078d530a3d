#pragma once

#include <QToolButton>

// A pull-down menu button drawn as a soft rounded field: an optional leading
// symbol, the title, and a chevron. The menu opens on click or Space; the
// accessible name follows the title.
class MenuPill : public QToolButton
{
    Q_OBJECT
public:
    struct Look
    {
        QFont font;
        qreal padX = 14;
        qreal padY = 6;
        qreal chevronSize = 9;
        qreal symbolSize = 10;
    };

    explicit MenuPill(const Look &look, QWidget *parent = nullptr);

    void setTitle(const QString &title, const QString &symbol = QString());

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    QString m_symbol;
};
