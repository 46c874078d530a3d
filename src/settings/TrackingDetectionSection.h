#pragma once

#include "kit/FormSection.h"
#include "settings/TrackingTabServices.h"

class BrandText;
class SymbolButton;

// "Project-name detection": asks ahead of time for permission to read the open
// project's name from the supported creative applications that are running.
class TrackingDetectionSection : public FormSection
{
    Q_OBJECT
public:
    using Prime = std::function<QFuture<QList<AutomationPrimer::Result>>()>;

    TrackingDetectionSection(Prime prime, QWidget *parent = nullptr);

    bool primingInProgress() const { return m_inProgress; }
    std::optional<QString> primingResult() const { return m_result; }
    SymbolButton *button() const { return m_button; }

private:
    void prime();
    void finish(const QList<AutomationPrimer::Result> &results);
    void show();

    Prime m_prime;
    bool m_inProgress = false;
    std::optional<QString> m_result;
    QWidget *m_resultRow;
    BrandText *m_resultText;
    SymbolButton *m_button;
};
