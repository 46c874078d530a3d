#pragma once

#include "tray/MenuBarPanelModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The tray panel's small decisions and texts, kept free of widgets and services so
// each rule can be checked with plain values.
namespace MenuBarPanelTexts {

// "Auto-resumes in ~2 min"; whole minutes left, truncated; "any moment" below one.
QString autoResumeCaption(const QDateTime &endsAt, const QDateTime &now);

// "m:ss" below an hour, "h:mm:ss" from then on; no start or one in the future is "0:00".
QString elapsedClock(const std::optional<QDateTime> &started, const QDateTime &now);

// A running break wins over idle, idle over paused.
QString trackingSuffix(bool onBreak, bool idle, bool paused);

MenuBarPanelModel::PauseRow pauseRow(bool onBreak, bool tracking, bool paused);

// The Lightroom section shows only with known albums and Lightroom either tracked
// or running (by any application id holding "lightroom", in any case). The running
// programs are listed only when the first two tests leave the answer open.
bool showLightroom(const QStringList &albums, const std::optional<QString> &trackedApplication,
                   const std::function<QStringList()> &runningApplicationIds);

// The project line: "Detecting project…" until the tracker names a real project.
QString projectLine(const std::optional<QString> &project);

} // namespace MenuBarPanelTexts
