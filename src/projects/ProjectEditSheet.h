#pragma once

#include "data/JsonFile.h"
#include "data/PlannedProject.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <variant>

class BorderlessButton;
class BrandLabel;
class FailureLine;
class KeywordChipFlow;
class NameComboBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QMenu;
class SheetButton;

// Creates or edits a planned project: name, client, status, dates, price, hours and
// notes, with the keywords automatic matching will use. The sheet writes nothing
// itself: Save and Delete hand the record or the id to the presenter, whose outcome
// decides whether the sheet closes or stays with its input and a retry message.
class SessionLog;
class ProjectEditSheet : public QDialog
{
    Q_OBJECT
public:
    struct Input
    {
        PlannedProject project;
        bool isNew = false;
        QStringList clients;         // in plain text order
        QStringList nameSuggestions; // the names known from the logs and bundles
        QDateTime now;

        // Reads the client list and the known names as the sheet opens.
        // The name suggestions come from the given log.
        static Input load(const PlannedProject &project, bool isNew, const SessionLog &log);
    };

    struct Callbacks
    {
        std::function<JsonFile::EditResult(const PlannedProject &project)> onSave;
        std::function<JsonFile::EditResult(const QString &id)> onDelete;
        // Opens the new-client sheet over `over`; `created` receives the new name.
        std::function<void(QWidget *over, const QStringList &existing, std::function<void(const QString &)> created)>
            onNewClient;
    };

    struct Form
    {
        PlannedProject draft;
        bool hasStart = false;
        bool hasTarget = false;
        QDateTime startDate;
        QDateTime targetDate;
        QString priceText;
        QString hoursText;
        bool priceEdited = false; // untouched fields keep the stored value exactly
        bool hoursEdited = false;
    };

    enum class Problem { NameMissing, PriceTooLarge, HoursTooLarge };

    static constexpr QSize kSize{460, 560};
    static constexpr int kMaxSuggestions = 40;

    // The record Save hands over, or why Save is disabled.
    static std::variant<PlannedProject, Problem> check(const Form &form, const QDateTime &now);

    ProjectEditSheet(const Input &input, Callbacks callbacks, QWidget *parent = nullptr);

    Form form() const;
    QString failure() const;
    QString title() const;

    QLineEdit *nameField() const { return m_name; }
    BorderlessButton *nameMenuButton() const { return m_nameMenu; }
    QMenu *nameMenu() const { return m_nameChoices; }
    NameComboBox *clientBox() const { return m_client; }
    BorderlessButton *newClientButton() const { return m_newClient; }
    QComboBox *statusBox() const { return m_status; }
    QCheckBox *startToggle() const { return m_hasStart; }
    QDateEdit *startField() const { return m_start; }
    QCheckBox *targetToggle() const { return m_hasTarget; }
    QDateEdit *targetField() const { return m_target; }
    QLineEdit *priceField() const { return m_price; }
    QLineEdit *hoursField() const { return m_hours; }
    QPlainTextEdit *notesField() const { return m_notes; }
    KeywordChipFlow *keywordChips() const { return m_chips; }
    bool showsFewKeywordsWarning() const;
    QString priceMessage() const;
    QString hoursMessage() const;
    SheetButton *saveButton() const { return m_save; }
    SheetButton *deleteButton() const { return m_delete; }
    SheetButton *cancelButton() const { return m_cancel; }

    void save();
    void deleteProject();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildCallout();
    QWidget *buildFooter();
    QLayout *nameRow(QWidget *parent);
    QLayout *clientRow(QWidget *parent);
    QLayout *dateField(QWidget *parent, const QString &toggle, bool on, const QDateTime &value, QCheckBox *&check,
                       QDateEdit *&edit);
    QLayout *amountField(QWidget *parent, QLineEdit *&field, BrandLabel *&message, const std::optional<double> &value,
                         const QString &prefix, const QString &suffix, const QString &accessibleName);
    void fillClients();
    void addClient(const QString &name);
    void follow();
    void showFailure(const QString &message);

    Input m_input;
    Callbacks m_callbacks;
    PlannedProject m_draft;
    QStringList m_clients;
    bool m_priceEdited = false;
    bool m_hoursEdited = false;

    QWidget *m_footer = nullptr;
    BrandLabel *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    BorderlessButton *m_nameMenu = nullptr;
    QMenu *m_nameChoices = nullptr;
    NameComboBox *m_client = nullptr;
    BorderlessButton *m_newClient = nullptr;
    QComboBox *m_status = nullptr;
    QCheckBox *m_hasStart = nullptr;
    QDateEdit *m_start = nullptr;
    QCheckBox *m_hasTarget = nullptr;
    QDateEdit *m_target = nullptr;
    QDateTime m_startValue;
    QDateTime m_targetValue;
    KeywordChipFlow *m_chips = nullptr;
    QWidget *m_keywordBlock = nullptr;
    QWidget *m_warning = nullptr;
    QLineEdit *m_price = nullptr;
    BrandLabel *m_priceMessage = nullptr;
    QLineEdit *m_hours = nullptr;
    BrandLabel *m_hoursMessage = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    FailureLine *m_failure = nullptr;
    SheetButton *m_delete = nullptr;
    SheetButton *m_cancel = nullptr;
    SheetButton *m_save = nullptr;
};
