#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class OneLineLabel;
class QLabel;
class QVBoxLayout;
class TextButton;

// A titled board column: an accent edge, a header with symbol, title, count badge and
// an optional action, a count line, and the caller's content. It keeps no state of its own.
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
    // The column takes the content and gives it the room under the header; content
    // that can outgrow it scrolls itself.
    void setContent(QWidget *content);
    QWidget *content() const;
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
    OneLineLabel *m_countLine;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    bool m_dropHighlight = false;
};
