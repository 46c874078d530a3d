#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A settings form: sections one under the other on the window's background,
// scrolling vertically when taller than the page. Wrapping texts take the
// page's width, so nothing scrolls sideways.
class FormPage : public QScrollArea
{
    Q_OBJECT
public:
    explicit FormPage(QWidget *parent = nullptr);

    // Adds a section (or any block) under the last one.
    void addBlock(QWidget *block);
    QWidget *content() const { return m_content; }
    QVBoxLayout *column() const { return m_column; }

private:
    QWidget *m_content;
    QVBoxLayout *m_column;
};
