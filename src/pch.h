#pragma once

#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtWidgets>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
