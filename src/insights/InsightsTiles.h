#pragma once

#include "kit/CardFrame.h"

class BrandLabel;

// A hero figure: symbol, small label, big value and an optional sub-line.
class HeroTile : public CardFrame
{
    Q_OBJECT
public:
    HeroTile(const QString &symbol, const QString &label, QWidget *parent = nullptr);
    void setTexts(const QString &value, const QString &sub);
    QString value() const;
    QString sub() const;

private:
    BrandLabel *m_value;
    BrandLabel *m_sub;
};

// A small figure with a coloured stripe down its leading edge.
class StatTile : public CardFrame
{
    Q_OBJECT
public:
    StatTile(const QString &label, const QColor &stripe, QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString value() const;

private:
    BrandLabel *m_value;
};

// Section labels of cards and tiles: upper-cased, semibold, spaced out.
QFont sectionLabelFont(int pixelSize, qreal tracking);
