#pragma once

#include <QAbstractButton>

// One filter of the Invoices tab: its name and count on a capsule, amber when it
// is the current filter, lighter under the pointer.
class InvoiceFilterPill : public QAbstractButton
{
    Q_OBJECT
public:
    InvoiceFilterPill(const QString &label, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    // Chosen or not: the pill is a radio button of the filter row.
    void setSelected(bool selected) { setChecked(selected); }
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateAccessibleName();

    int m_count = 0;
    bool m_hovering = false;
};
