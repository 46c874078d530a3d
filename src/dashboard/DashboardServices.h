#pragma once

class AppPreferences;
class MonotonicClock;
class MotionPreferences;
class SceneActivity;
class UrlOpener;
class PrefsNotifications;
class ProjectInspectBus;
class TabSwitchBus;

// What the Dashboard needs of the program beyond its period model and the status
// reader; the shell fills it in.
struct DashboardServices
{
    TabSwitchBus &tabs;
    ProjectInspectBus &inspect;
    PrefsNotifications &prefs;
    AppPreferences &preferences;
    MonotonicClock &clock;
    MotionPreferences &motion;
    SceneActivity &scene;
    UrlOpener &urls;
};
