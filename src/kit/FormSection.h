#pragma once

#include <QWidget>

class BrandText;
class QVBoxLayout;

// One group of a settings form: an optional header, a rounded card holding the
// rows one under the other with a hairline between visible rows, and an optional
// footer that wraps under the card.
class FormSection : public QWidget
{
    Q_OBJECT
public:
    explicit FormSection(const QString &header = QString(), QWidget *parent = nullptr);

    // The row spans the card; hide it to take it out, hairline and all.
    QWidget *addRow(QWidget *row);
    // A label on the leading edge and the field on the trailing one.
    QWidget *addLabeledRow(const QString &label, QWidget *field, Qt::Alignment labelAlignment = Qt::AlignVCenter);
    // The content pushed to the trailing edge.
    QWidget *addTrailingRow(QWidget *content);
    BrandText *setFooter(const QString &text);

private:
    QWidget *m_card;
    QVBoxLayout *m_rows;
    QVBoxLayout *m_column;
};
