#pragma once

#include <QProxyStyle>

// The program's one look for stock controls, over Fusion: flat scroll bars without
// arrow buttons, rounded fields (line edits, text editors, combo boxes, date and
// spin boxes) with the brand's focus ring, stock push buttons in the kit's
// plain button look, rounded check boxes, and one panel for everything that opens
// over a window (menus, tooltips, open lists, the calendar). Every colour is a
// brand token resolved for the widget being drawn, so a switch of appearance, or a
// card drawn in the other scheme, needs only a repaint. Installed once, before any window.
class BrandStyle : public QProxyStyle
{
    Q_OBJECT
public:
    BrandStyle();

    // Makes this the application's style; the application takes ownership.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
};
