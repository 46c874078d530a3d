#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>

class OneLineLabel;
class FailureLine;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SheetButton;
class SymbolGlyph;

// The frame of the sheets that edit the session log: a header band (symbol, title,
// one-line subtitle), the brand strip, a scrolling column for the form, and a footer
// band with the failure text, "Cancel" and the action. Escape cancels; Return runs
// the action only while it is enabled and never reaches another button. A sheet
// that writes calls back and closes only after its write succeeded; a failure keeps
// the sheet and its input, and the message stays until the sheet closes.
class SheetFrame : public QDialog
{
    Q_OBJECT
public:
    struct Look
    {
        QSize size;
        QString symbol;
        QString title;
        QString subtitle;
        QString actionSymbol;
        QString actionTitle;
        int bodySpacing = 22;
        bool cancellable = true;
        bool prominentAction = true;
    };

    explicit SheetFrame(const Look &look, QWidget *parent = nullptr);

    SheetButton *actionButton() const { return m_action; }
    SheetButton *cancelButton() const { return m_cancel; }
    QString title() const;
    QString subtitle() const;
    // Empty while nothing failed.
    QString failure() const;

    // Runs the action as its button and Return do: only while it is enabled.
    void trigger();

    // While the sheet's write runs on a worker: the action and every way of cancelling
    // wait for it, so that a sheet never closes as cancelled while its change lands.
    // The keyboard stays where it is.
    void setWaiting(bool waiting);
    bool waiting() const { return m_waiting; }
    void reject() override;

protected:
    // The column inside the scroll area that holds the form.
    QVBoxLayout *body() const { return m_body; }
    // The footer row; sheets may put their own items before its flexible space.
    QHBoxLayout *footer() const { return m_footer; }

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setActionTitle(const QString &title);
    void setActionEnabled(bool enabled);
    void showFailure(const QString &message);
    void clearFailure();
    // The form takes the whole height of the scroll area, for a body that scrolls itself.
    void letBodyFill();
    // The header's symbol, for sheets whose symbol follows their input.
    SymbolGlyph *headerSymbol() const { return m_symbol; }
    // The header's row (symbol, texts), for a figure at its trailing end.
    QHBoxLayout *headerRow() const { return m_headerRow; }
    // A row of its own under the title in place of the one-line subtitle.
    void setSubtitleRow(QWidget *row);

    // The action: write, then call back, then accept(); or showFailure().
    virtual void act() = 0;
    // The write of a sheet that edits the session log: it runs on the log's worker
    // while the sheet waits, and returns the failure to show, or nothing. Once it
    // landed, `written` is called and the sheet closes.
    void writeOnLogWorker(std::function<QString()> write, std::function<void()> written);

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader(const Look &look);
    QWidget *buildBody(const Look &look);
    QWidget *buildFooter(const Look &look);
    void placeFooterLastInFocusOrder();

    QWidget *m_header = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    QVBoxLayout *m_headerTexts = nullptr;
    QWidget *m_footerBand = nullptr;
    QWidget *m_content = nullptr;
    SymbolGlyph *m_symbol = nullptr;
    OneLineLabel *m_title = nullptr;
    OneLineLabel *m_subtitle = nullptr;
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_footer = nullptr;
    FailureLine *m_failure = nullptr;
    SheetButton *m_cancel = nullptr;
    SheetButton *m_action = nullptr;
    bool m_focusOrdered = false;
    bool m_waiting = false;
};
