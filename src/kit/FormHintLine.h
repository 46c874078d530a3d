#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>

class BrandLabel;
class SymbolGlyph;

// A hint under a field or at the end of a form: an "info.circle" symbol, then the
// text wrapping onto as many lines as it needs.
class FormHintLine : public QWidget
{
    Q_OBJECT
public:
    explicit FormHintLine(const QString &text, QWidget *parent = nullptr);
    // A warning or note with its own symbol and tint ("exclamationmark.triangle.fill" in red).
    FormHintLine(const QString &symbol, const AdaptiveColor &tint, const QString &text, QWidget *parent = nullptr);

    void setSymbol(const QString &symbol, const AdaptiveColor &tint);
    QString symbol() const;

    // The program's own text marks `code spans`: they show in the fixed-width face.
    void showCodeSpans();
    void setText(const QString &text);
    QString text() const;

private:
    SymbolGlyph *m_symbol = nullptr;
    BrandLabel *m_text = nullptr;
};
