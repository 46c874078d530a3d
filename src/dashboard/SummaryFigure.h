#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

// One labelled figure of the summaries row: an accent dot and the upper-cased
// label, the value in large even-width digits, and an optional subtitle.
class SummaryFigure : public QWidget
{
    Q_OBJECT
public:
    explicit SummaryFigure(QWidget *parent = nullptr);

    void setFigure(const QString &value, const QString &label, const QColor &accent,
                   const std::optional<QString> &subtitle);
    const QString &value() const { return m_value; }
    const std::optional<QString> &subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QFont labelFont();
    static QFont valueFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    QString m_label;
    QColor m_accent;
    std::optional<QString> m_subtitle;
};
