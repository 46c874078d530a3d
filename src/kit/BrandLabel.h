#pragma once

#include "kit/WrappedText.h"
#include "style/AdaptiveColor.h"

#include <QLabel>

// A plain-text label in a brand colour token, resolved each time it is drawn so that
// a switch of appearance needs only a repaint. One line of outside text that may be
// cut is the kit's OneLineLabel. With word wrap it is the kit's wrapped label: its height always
// follows its width (whatever size policy a screen gives it), a word too long for
// the width breaks anywhere, and its least width is a few characters, so a long
// name never widens its pane.
class BrandLabel : public QLabel
{
    Q_OBJECT
public:
    BrandLabel(const QString &text, const QFont &font, AdaptiveColor color, QWidget *parent = nullptr);

    // A colour that looks the same in both appearances.
    static AdaptiveColor steady(const QColor &color);

    void setColor(AdaptiveColor color, qreal opacity = 1.0);
    // For the program's own texts that mark `code spans` (wrapped mode).
    void setMarkup(WrappedText::Markup markup);
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    const AdaptiveColor &color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColor();
    bool wraps() const { return wordWrap(); }
    // Shaping is the dearest step of a layout pass, and one pass asks a wrapped label
    // the same few questions many times: its answers hold until its text, font or
    // markup change.
    int measuredHeight(int width) const;
    int measuredNaturalWidth() const;
    void forgetMeasures() const;

    QString m_full;
    AdaptiveColor m_color;
    qreal m_opacity = 1.0;
    WrappedText::Markup m_markup = WrappedText::Markup::none;
    struct Measures
    {
        QString text;
        int naturalWidth = -1;
        QList<std::pair<int, int>> heights; // width, height; the latest last
    };
    mutable Measures m_measures;
};
