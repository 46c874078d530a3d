#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The idle-return prompt's content: how long the user was away, under which
// project, and the two answers. Escape discards, Return includes. A prompt is
// answered once: whatever arrives after the first answer is ignored.
class IdleReturnPromptView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 460;

    IdleReturnPromptView(int seconds, const std::optional<QString> &project, std::function<void()> onInclude,
                         std::function<void()> onDiscard, QWidget *parent = nullptr);

    // "1 minute" below 120 seconds, then whole minutes: "2 minutes", "61 minutes".
    static QString minutesLabel(int seconds);
    // The project when it is worth showing, otherwise "Hourloom".
    static QString projectLabel(const std::optional<QString> &project);

    int seconds() const { return m_seconds; }
    std::optional<QString> project() const { return m_project; }
    QPushButton *includeButton() const { return m_include; }
    QPushButton *discardButton() const { return m_discard; }

    // Claims the prompt's one answer; false when it was already given.
    bool claimAnswer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildMessage();
    QWidget *buildFooter();
    void applyColors();
    void answer(const std::function<void()> &action);

    int m_seconds;
    std::optional<QString> m_project;
    std::function<void()> m_onInclude;
    std::function<void()> m_onDiscard;
    bool m_answered = false;

    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_projectLabel = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_explanation = nullptr;
    QPushButton *m_discard = nullptr;
    QPushButton *m_include = nullptr;
};
