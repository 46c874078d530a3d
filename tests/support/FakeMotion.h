#pragma once

#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"

// Stand-ins for the orb field's surroundings: a clock the test moves by hand, the
// desktop's reduced-motion wish, and whether the window is active.
class FakeMonotonicClock : public MonotonicClock
{
public:
    double seconds() const override { return now; }
    double now = 1000;
};

class FakeMotionPreferences : public MotionPreferences
{
    Q_OBJECT
public:
    bool reduceMotion() const override { return reduce; }
    void start() override {}
    void set(bool value)
    {
        reduce = value;
        Q_EMIT changed();
    }
    bool reduce = false;
};

class FakeSceneActivity : public SceneActivity
{
    Q_OBJECT
public:
    bool active() const override { return isActive; }
    void set(bool value)
    {
        isActive = value;
        Q_EMIT changed();
    }
    bool isActive = true;
};
