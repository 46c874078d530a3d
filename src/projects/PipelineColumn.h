#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class ElidedLabel;
class QLabel;
class QScrollArea;
class TextButton;

// A titled board column: an accent edge, a header with symbol, title, count badge and
// an optional action, a count line, and the caller's content in a scroll area whose
// bars stay hidden. It keeps no state of its own.
class PipelineColumn : public QWidget
{
    Q_OBJECT
public:
    struct Action
    {
        QString label;
        std::function<void()> perform;
    };

    PipelineColumn(const QString &title, const QString &countLabel, const QColor &accent,
                   const QString &symbol = QString(), std::optional<Action> trailingAction = std::nullopt,
                   QWidget *parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const { return m_count; }
    QString countLine() const;
    // The column takes the content; it is laid out at the column's width.
    void setContent(QWidget *content);
    QWidget *content() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    // A 1.5 outline in the accent while a drag hovers the column.
    void setDropHighlight(bool on);
    bool dropHighlight() const { return m_dropHighlight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
    QString m_countLabel;
    qint64 m_count = 0;
    QLabel *m_badge;
    ElidedLabel *m_countLine;
    QScrollArea *m_scroll;
    bool m_dropHighlight = false;
};
