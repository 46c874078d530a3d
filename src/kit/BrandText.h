#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class AdaptiveColor;

// A line of plain text in a brand font and colour, the colour resolved at paint
// time so an appearance switch needs only a repaint. One line cut at its end with
// an ellipsis, or word-wrapped with a height for its width. Its accessible name is
// its text. Outside text is never read as markup.
class BrandText : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Elided, Wrapped };

    BrandText(const QString &text, const QFont &font, const AdaptiveColor &color, QWidget *parent = nullptr);
    BrandText(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    void setColor(const AdaptiveColor &color);
    void setColor(const QColor &color);
    void setMode(Mode mode);
    void setTabularDigits(bool on);
    // Elided lines by default shrink; a whole line keeps its full width.
    void setKeepsWhole(bool keep);
    QColor resolvedColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_mode == Mode::Wrapped; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();
    int naturalWidth() const;

    QString m_text;
    const AdaptiveColor *m_token = nullptr;
    QColor m_fixed;
    Mode m_mode = Mode::Elided;
    bool m_tabular = false;
    bool m_keepsWhole = false;
};
