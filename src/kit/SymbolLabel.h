#pragma once

#include "kit/BrandLabel.h"

#include <QWidget>

// One symbol drawn at a fixed size in a brand colour resolved at paint time.
class SymbolLabel : public QWidget
{
    Q_OBJECT
public:
    SymbolLabel(const QString &name, int size, BrandLabel::Color color, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_size;
    BrandLabel::Color m_color;
};
