#pragma once

#include <QList>
#include <QString>

// The welcome wizard's four steps and the words of its tracking control.
namespace WelcomeTexts {

struct Step
{
    QString eyebrow;
    QString title;
    QString body; // paragraphs separated by a blank line
    QString symbol;
    bool showsTrackingControl = false;
};

const QList<Step> &steps();
// The eyebrow as shown: upper-cased.
QString shownEyebrow(const Step &step);
QString primaryLabel(int index); // "Next", or "Get started" on the last step

extern const QString back;
extern const QString trackingOn;
extern const QString enableTracking;
extern const QString approvalNotice;
extern const QString openStartupApplications;

}
