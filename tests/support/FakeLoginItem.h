#pragma once

#include "platform/LoginItem.h"

// Stands in for the login item while alive.
class FakeLoginItem : public LoginItem
{
public:
    FakeLoginItem();
    ~FakeLoginItem() override;

    ServiceStatus status() override { return currentStatus; }
    ServiceOutcome registerItem() override;

    ServiceStatus currentStatus = ServiceStatus::NotRegistered;
    ServiceOutcome registerOutcome = ServiceOutcome::ok();
    int registerCalls = 0;
};
