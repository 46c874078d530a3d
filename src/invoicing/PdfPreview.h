#pragma once

#include <QPdfView>
#include <QString>
#include <memory>

class QPdfDocument;

// One PDF, page after page, fit to the width, on the window's background. It keeps
// the path it shows and reads the file again only when asked for another path, so
// redraws keep the reader's scroll position. Qt leaves part of every QPdfView behind,
// so one is kept above the screens and lent to each new Invoices screen.
class PdfPreview : public QPdfView
{
    Q_OBJECT
public:
    explicit PdfPreview(QWidget *parent = nullptr);
    ~PdfPreview() override;

    // A file that is not a readable PDF leaves the view empty.
    void show(const QString &path);
    // No document, as when new.
    void reset();
    const QString &shownPath() const { return m_path; }
    int loads() const { return m_loads; }
    QPdfDocument *pdf() const { return m_document.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Not a child: the document must close while the view can still hear it.
    std::unique_ptr<QPdfDocument> m_document;
    QString m_path;
    int m_loads = 0;
};
