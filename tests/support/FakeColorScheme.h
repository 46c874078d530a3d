#pragma once

#include "platform/SystemColorScheme.h"

// Stands in for the desktop's colour scheme while alive; `set` plays the desktop
// switching between light and dark.
class FakeColorScheme : public SystemColorScheme
{
    Q_OBJECT
public:
    FakeColorScheme();
    ~FakeColorScheme() override;

    Appearance current() const override { return m_current; }
    void start() override { ++starts; }
    void set(Appearance appearance);

    int starts = 0;

private:
    Appearance m_current = Appearance::light;
};
