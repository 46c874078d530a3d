#pragma once

#include "kit/BrandAlert.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

// Asks for a bundle session's name: the kit's alert with a name field under its
// message, "Start" (the default) before "Cancel". It runs without a nested event
// loop: the answer arrives later through a callback, and only while its receiver
// still exists.
class MajorSessionNamePrompt : public BrandAlert
{
    Q_OBJECT
public:
    using Answer = std::function<void(const std::optional<QString> &name)>;

    // Opens the prompt in front of other windows; `done` runs once, in `receiver`'s
    // thread, unless `receiver` is gone by then.
    static MajorSessionNamePrompt *ask(QObject *receiver, Answer done);

    // The trimmed name when the user chose "Start" and typed something.
    static std::optional<QString> answer(bool started, const QString &typed);

    QLineEdit *nameField() const { return m_field; }

private:
    MajorSessionNamePrompt();

    QLineEdit *m_field = nullptr;
};
