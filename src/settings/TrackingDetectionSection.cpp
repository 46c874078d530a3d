/*
 * Runs one permission request at a time and reports its outcome in a line above the button. A
 * click goes to prime(), which starts the asynchronous request; its future ends in finish(), which
 * stores the text. Both change m_inProgress and m_result first and then call show(), the one place
 * that brings the widgets in line with those two fields.
 */
#include "settings/TrackingDetectionSection.h"

#include "kit/BrandText.h"
#include "kit/SymbolButton.h"
#include "kit/SymbolView.h"
#include "settings/TrackingTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

// m_resultRow is the parent of m_resultText, so it must stay declared before it.
TrackingDetectionSection::TrackingDetectionSection(Prime prime, QWidget *parent)
    : FormSection(TrackingTexts::detectionHeader, parent)
    , m_prime(std::move(prime))
    , m_resultRow(new QWidget)
    , m_resultText(new BrandText(QString(), BrandFont::caption(), BrandColor::muted(), m_resultRow))
    , m_button(new SymbolButton(TrackingTexts::enableDetection, QStringLiteral("lock.open"),
                                SymbolButton::Style::Borderless))
{
    auto *intro = new QWidget;
    auto *texts = new QVBoxLayout(intro);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(new BrandText(TrackingTexts::detectionTitle, BrandFont::bodyBold(), BrandColor::text(), intro));
    texts->addWidget(new BrandText(TrackingTexts::detectionCaption, BrandFont::caption(), BrandColor::muted(), intro));
    addRow(intro);

    auto *resultLine = new QHBoxLayout(m_resultRow);
    resultLine->setContentsMargins(0, 0, 0, 0);
    resultLine->setSpacing(6);
    resultLine->addWidget(new SymbolView(QStringLiteral("info.circle"), 12, BrandColor::muted(), m_resultRow), 0,
                          Qt::AlignTop);
    resultLine->addWidget(m_resultText, 1);
    addRow(m_resultRow);

    connect(m_button, &QAbstractButton::clicked, this, &TrackingDetectionSection::prime);
    addTrailingRow(m_button);
    setFooter(TrackingTexts::detectionFooter);
    show();
}

void TrackingDetectionSection::prime()
{
    // A second request while one is running would give two answers competing for the same result
    // line.
    if (m_inProgress)
        return;
    m_inProgress = true;
    // Drops the previous answer, so show() hides the result row while the new request runs.
    m_result.reset();
    show();
    // The request outlives the click and may outlive this section: the answer is
    // dropped when the section is gone by then.
    auto *watcher = new QFutureWatcher<QList<AutomationPrimer::Result>>;
    QPointer<TrackingDetectionSection> self(this);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, self] {
        // Runs whether or not the section still exists, because the watcher has no parent to
        // delete it. It is deferred because the watcher is still emitting its signal.
        watcher->deleteLater();
        if (self)
            self->finish(watcher->future().isValid() && watcher->future().resultCount() > 0 ? watcher->result()
                                                                                             : QList<AutomationPrimer::Result>());
    });
    // Set after the connection, so that a request that finishes at once is still noticed.
    watcher->setFuture(m_prime());
}

void TrackingDetectionSection::finish(const QList<AutomationPrimer::Result> &results)
{
    m_inProgress = false;
    m_result = TrackingTexts::primingResult(results);
    show();
}

// Hides QWidget::show(): inside this class, show() redraws the state and does not make the section
// visible.
void TrackingDetectionSection::show()
{
    m_button->setEnabled(!m_inProgress);
    m_button->setLabel(m_inProgress ? TrackingTexts::requesting : TrackingTexts::enableDetection);
    m_button->setSymbol(m_inProgress ? QStringLiteral("hourglass") : QStringLiteral("lock.open"));
    m_resultText->setText(m_result.value_or(QString()));
    m_resultText->setAccessibleName(m_result.value_or(QString()));
    // Whether a result exists decides this, not whether its text is empty.
    m_resultRow->setVisible(m_result.has_value());
}
