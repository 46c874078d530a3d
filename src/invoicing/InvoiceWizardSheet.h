#pragma once

#include "kit/SheetFrame.h"
#include "models/InvoiceGeneration.h"
#include "models/InvoiceWizardModel.h"

#include <functional>
#include <memory>

class BrandLabel;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "Generate Invoice": one planned project's tracked time turned into a PDF invoice.
// The form is filled when the sheet is first shown (which takes the next invoice
// number) and its figures follow every keystroke. Generate asks where to save,
// then writes everything or, on a failure, nothing, and keeps the sheet open.
class InvoiceWizardSheet : public SheetFrame
{
    Q_OBJECT
public:
    using OnGenerated = std::function<void(const QString &pdfPath)>;

    // Without a prompt the desktop's save dialog asks; without a renderer the PDF
    // renderer draws. Tests bring their own.
    InvoiceWizardSheet(const InvoiceWizardContext &context, OnGenerated onGenerated, QWidget *parent = nullptr,
                       std::unique_ptr<SavePathPrompt> prompt = nullptr,
                       InvoiceGeneration::Renderer renderer = nullptr);
    ~InvoiceWizardSheet() override;

    // The opener's own writes that belong to the same press of Generate (the board's
    // pins and its invoiced mark): staged with the invoice's files, placed with them.
    void setWritesAlongside(std::function<void()> alongside) { m_alongside = std::move(alongside); }

    const InvoiceWizardModel &model() const { return m_model; }
    QString headerTotal() const;     // empty while there is no positive total
    QString lineTotal() const;
    QString subtotal() const;
    QString taxRow() const;
    QString totalDue() const;

    QLineEdit *titleField() const { return m_title; }
    QLineEdit *numberField() const { return m_number; }
    QLineEdit *rateField() const { return m_rate; }
    QLineEdit *taxField() const { return m_tax; }
    QPlainTextEdit *notesField() const { return m_notes; }

public Q_SLOTS:
    void reject() override;

protected:
    void act() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHeader();
    void buildProjectSection();
    void buildInvoiceSection();
    void buildRateSection();
    void buildTaxNotesSection();
    void buildSummary();
    QVBoxLayout *section(const QString &caption);

    void load();    // the form into the fields
    void pull();    // the fields into the form
    void refresh(); // figures, buttons and footer from the form
    static void sayAfterGenerating(const QString &notice, QWidget *over);

    InvoiceWizardModel m_model;
    OnGenerated m_onGenerated;
    std::function<void()> m_alongside;
    std::unique_ptr<SavePathPrompt> m_prompt;
    InvoiceGeneration::Renderer m_renderer;
    bool m_loading = false;

    BrandLabel *m_headerTotal = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_number = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_terms = nullptr;
    QLineEdit *m_rate = nullptr;
    BrandLabel *m_lineTotal = nullptr;
    QLineEdit *m_tax = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    BrandLabel *m_subtotal = nullptr;
    BrandLabel *m_taxRow = nullptr;
    BrandLabel *m_totalDue = nullptr;
};
