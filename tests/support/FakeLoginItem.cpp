/*
 * Counts every registration and returns the preset outcome; only an ok outcome turns the status to
 * Enabled.
 */
#include "support/FakeLoginItem.h"

FakeLoginItem::FakeLoginItem() { LoginItem::setSharedForTesting(this); }
FakeLoginItem::~FakeLoginItem() { LoginItem::setSharedForTesting(nullptr); }

ServiceOutcome FakeLoginItem::registerItem()
{
    ++registerCalls;
    if (registerOutcome.isOk())
        currentStatus = ServiceStatus::Enabled;
    return registerOutcome;
}
