/*
 * Lays out one fixed-size square key per label in a grid, filling rows first. The column count and
 * the cell size come either from the number of keys and the platform, or from a Grid's width and
 * columns. A key labelled "backspace" calls onBackspace, and every other key reports its own label
 * to onKey.
 */
#include "components/numberKeys.h"

#include "components/button.h"
#include "components/myIconButton.h"
#include "core/utils.h"

#include <QGridLayout>

// Twenty keys or fewer get the larger cell. For example, 12 keys on desktop give 100 and 24 keys
// on mobile give 46.
int NumberKeys::cellWidth(qsizetype keyCount)
{
    const bool few = keyCount <= 20;
    if (Utils::isMobile())
        return few ? 60 : 46;
    return few ? 100 : 80;
}

static constexpr int keyMargin = 4;
static constexpr int keySpacing = 3;

static QWidget* numberKey(const QString& label, double fontSize, const std::function<void(const QString&)>& onKey)
{
    ButtonOptions o;
    o.backgroundColor = Styles::muted;
    o.elevation = Utils::isMobile() ? 0 : 1;
    o.fontColor = Styles::cream;
    // A font size of zero or less falls back to 16 on mobile and 30 elsewhere.
    o.fontSize = fontSize > 0 ? fontSize : (Utils::isMobile() ? 16 : 30);
    o.fontWeight = 500;
    o.key = label;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.title = label.toUpper();
    o.titlePadding = QMargins();
    // The lambda copies both the label and onKey, so the key still works after the caller's
    // function object is gone.
    return new Button([label, onKey] { onKey(label); }, o);
}

NumberKeys::NumberKeys(const QStringList& labels, std::function<void(const QString&)> onKey, std::function<void()> onBackspace,
    QWidget* parent)
    : QWidget(parent)
{
    // More than 12 labels switch to 4 columns. For example, 12 labels make 3 columns by 4 rows,
    // and 13 labels make 4 columns.
    m_columns = labels.size() > 12 ? 4 : 3;
    build(labels, cellWidth(labels.size()), 0, onKey, onBackspace);
}

NumberKeys::NumberKeys(const QStringList& labels, Grid grid, std::function<void(const QString&)> onKey,
    std::function<void()> onBackspace, QWidget* parent)
    : QWidget(parent)
{
    m_columns = qMax(1, grid.columns);
    // The width is divided among the columns after the margins and the gaps. For example, a width
    // of 300 with 3 columns gives (300 − 8 − 6) / 3 = 95, with the remainder dropped.
    const int cell = (grid.width - 2 * keyMargin - (m_columns - 1) * keySpacing) / m_columns;
    // qMax keeps a narrow width from giving a cell size of zero or less.
    build(labels, qMax(1, cell), grid.fontSize, onKey, onBackspace);
}

void NumberKeys::build(const QStringList& labels, int cell, double fontSize, const std::function<void(const QString&)>& onKey,
    const std::function<void()>& onBackspace)
{
    setObjectName(QStringLiteral("NumberKeys"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(keyMargin, keyMargin, keyMargin, keyMargin);
    grid->setSpacing(keySpacing);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QWidget* key = nullptr;
        // A "backspace" label never reaches onKey; it becomes an icon key instead.
        if (labels[i] == QLatin1String("backspace")) {
            IconButtonLook look;
            look.iconColor = Styles::cream;
            look.key = QStringLiteral("backspace");
            look.onTap = onBackspace;
            key = new MyIconButton(Icons::backspace, look);
        } else {
            key = numberKey(labels[i], fontSize, onKey);
        }
        key->setFixedSize(cell, cell);
        // For example, with 3 columns the key at index 7 goes to row 2, column 1.
        grid->addWidget(key, int(i / m_columns), int(i % m_columns));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
