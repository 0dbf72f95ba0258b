#pragma once

#include <QString>
#include <optional>

class QWidget;

// The header of a bottom sheet: the drag handle, the title in capitals
// and an optional subtitle under it.
QWidget* modalAppBar(const QString& title, const std::optional<QString>& subTitle = std::nullopt);
