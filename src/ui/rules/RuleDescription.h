#pragma once

#include "core/models/ItemRule.h"

#include <QString>
#include <QStringList>

// Rules in words, for the rule editor and the list of rules in Settings.
namespace tuckbay::ui {

// The name of a kind in the editor's pop-up: "Battery is below".
QString displayName(RuleConditionKind kind);
// One sentence: "Battery below 20 %", "“Wi-Fi VPN” is up", "Between 09:00 and 17:00".
QString describe(const RuleCondition& condition);
// The conditions in one line, said to hold all together or any one of them.
QString describe(const ItemRule& rule);

// A command as one line that QProcess::splitCommand() splits into the same parts: parts with white space
// or quotes are quoted, a quote within one tripled.
QString commandLine(const QStringList& command);

} // namespace tuckbay::ui
