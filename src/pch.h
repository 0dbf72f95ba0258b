#pragma once

// Only what nearly every file uses: a header of whole Qt modules makes a
// precompiled header so big that loading it costs more than it saves.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
