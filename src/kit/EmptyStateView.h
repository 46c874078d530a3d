#pragma once

#include <QWidget>

class BrandLabel;
class SymbolGlyph;

// A centred symbol over one or two lines of text: what a list or pane shows when
// there is nothing to show.
class EmptyStateView : public QWidget
{
    Q_OBJECT
public:
    EmptyStateView(const QString &symbol, int symbolSize, const QString &text, const QFont &font,
                   QWidget *parent = nullptr);

    // A second, fainter line in the hint colour, wrapped to at most `width`.
    void setDetail(const QString &detail, int width);
    void setText(const QString &text);
    void setSymbol(const QString &symbol);
    QString symbol() const;
    QString text() const;

private:
    SymbolGlyph *m_glyph;
    BrandLabel *m_text;
    BrandLabel *m_detail = nullptr;
};
