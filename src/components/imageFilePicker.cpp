/*
 * A dialog that browses the file system one folder at a time for JPEG and PNG pictures and closes
 * its navigator route with the chosen path. openFolder rebuilds the scroll area's rows and resets
 * the marking through mark. In open mode, mark highlights the tapped file and arms Open; in save
 * mode, it arms Save with the shown folder. choose and chooseFolder show the dialog and await that
 * result, and install hands them to the platform image picker and share sheet.
 */
#include "components/imageFilePicker.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "localizations/lang.h"
#include "platform/imagePicker.h"
#include "platform/shareSheet.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Primary buttons are accent-filled without a border; the secondary one is white with a 1 px
// divider-coloured border. Both stretch across their share of the row.
Button* actionButton(const QString& titleKey, bool primary)
{
    ButtonOptions o;
    o.titleKey = titleKey;
    o.backgroundColor = primary ? Styles::accent : Qt::white;
    o.fontColor = primary ? Qt::white : Styles::dark;
    o.borderStyle = primary ? BorderStyle::none : BorderStyle::solid;
    o.borderWidth = 1;
    o.borderColor = Styles::divider;
    o.borderRadius = 8;
    o.fontWeight = 500;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.titlePadding = QMargins(12, 10, 12, 10);
    return new Button(nullptr, o);
}

}

ImageFilePicker::ImageFilePicker(const QString& folder, Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_place(new MyText(QString(), TextStyle {.weight = 500, .size = 14, .color = Styles::dark}))
    , m_list(new QScrollArea)
    , m_open(actionButton(mode == Mode::save ? QStringLiteral("save") : QStringLiteral("open"), true))
{
    setObjectName(QStringLiteral("ImageFilePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    auto* title = new MyText(Lang::get(mode == Mode::save ? QStringLiteral("save_picture") : QStringLiteral("choose_picture")),
        TextStyle {.weight = 700, .size = 18, .color = Styles::dark, .alignment = Qt::AlignHCenter});
    title->setObjectName(QStringLiteral("title"));
    title->setContentsMargins(16, 0, 16, 0);
    column->addWidget(title);
    m_place->setObjectName(QStringLiteral("folder"));
    m_place->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_place);
    m_list->setObjectName(QStringLiteral("files"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followFinger(m_list);
    column->addWidget(m_list, 1);

    Button* cancel = actionButton(QStringLiteral("cancel"), false);
    cancel->setOnTap([this] { close(std::nullopt); });
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 16, 0);
    actions->setSpacing(12);
    actions->addWidget(cancel);
    actions->addWidget(m_open);
    column->addLayout(actions);
    // A folder that does not exist falls back to the home folder.
    openFolder(QDir(folder).exists() ? folder : QDir::homePath());
}

InkTile* ImageFilePicker::row(const QString& name, Icon icon, std::function<void()> onTap)
{
    // The row's object name is the entry's name. With an empty onTap, the tile ignores presses and
    // only shows.
    auto* tile = new InkTile;
    tile->setObjectName(name);
    tile->setOnTap(std::move(onTap));
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(16, 10, 16, 10);
    line->setSpacing(12);
    line->addWidget(new IconView(icon, 22, Styles::dark));
    line->addWidget(new MyText(name, TextStyle {.size = 15, .color = Styles::dark, .maxLines = 2}), 1);
    return tile;
}

// Lists the folder's parent, its folders and its pictures, by name.
void ImageFilePicker::openFolder(const QString& folder)
{
    QDir dir(folder);
    m_folder = dir.absolutePath();
    m_place->setText(dir.isRoot() ? QStringLiteral("/") : dir.dirName());
    // The hash is emptied before mark runs, so the reset touches none of the previous folder's
    // tiles, which are about to be removed.
    m_files.clear();
    // Clears the marked file and greys out Open for the new folder; in save mode it arms Save
    // instead.
    mark(QString());
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // cdUp fails at the root, so the ".." row appears only below it.
    if (QDir parent = dir; parent.cdUp())
        column->addWidget(row(QStringLiteral(".."), Icons::back, [this, up = parent.absolutePath()] { openFolder(up); }));
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    // Folders come first, then pictures, each group sorted by name ignoring case; "." and ".." are
    // left out here.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, order))
        column->addWidget(row(name, Icons::folder, [this, inner = dir.filePath(name)] { openFolder(inner); }));
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")}, QDir::Files, order)) {
        const QString file = dir.filePath(name);
        // In save mode, file rows get no tap handler and cannot be marked.
        InkTile* tile = row(name, Icons::gallery, m_mode == Mode::save ? std::function<void()>() : std::function<void()>([this, file] { mark(file); }));
        // The keys are the row paths, which mark compares with the marked path to pick the
        // highlighted tile.
        m_files.insert(file, tile);
        column->addWidget(tile);
    }
    column->addStretch();
    // The tapped row may be among the old ones: they go once its tap is over.
    if (QWidget* old = m_list->takeWidget())
        old->deleteLater();
    m_list->setWidget(rows);
}

void ImageFilePicker::close(std::optional<QString> result)
{
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this, std::move(result));
}

// Saving takes the open folder; opening, the marked file.
void ImageFilePicker::mark(const QString& file)
{
    if (m_mode == Mode::save) {
        m_open->setOnTap([this] { close(m_folder); });
        return;
    }
    m_marked = file;
    const QColor markedFill = Styles::withOpacity(Styles::accent, 0.24);
    for (auto tile = m_files.cbegin(); tile != m_files.cend(); ++tile)
        (*tile)->setFill(tile.key() == file ? markedFill : QColor(Qt::transparent));
    // "Open" looks inactive while nothing is marked.
    m_open->setFill(file.isEmpty() ? Styles::officeGrey : Styles::accent);
    m_open->setFontColor(file.isEmpty() ? Styles::muted : QColor(Qt::white));
    if (file.isEmpty()) {
        m_open->setOnTap(nullptr);
        return;
    }
    m_open->setOnTap([this] { close(m_marked); });
}

// As wide as the kit's pickers, 70 % of the window high.
QSize ImageFilePicker::sizeHint() const
{
    const int screen = getScreenWidth(Utils::navigatorKey());
    // The width is 450 on screens wider than 450 and otherwise 32 less than the screen, so a
    // 400-wide screen gives 368. The height is 70 % of the screen height, so 800 gives 560.
    return {screen > 450 ? 450 : screen - 32, int(getScreenHeight(Utils::navigatorKey()) * 0.7)};
}

void ImageFilePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Draws the white panel with 8 px rounded corners behind the child widgets.
    painter.fillPath(roundedPath(rect(), Corners::all(8)), Qt::white);
}

static QCoro::Task<std::optional<QString>> showPicker(QString folder, ImageFilePicker::Mode mode)
{
    Navigator* navigator = Utils::navigatorKey();
    // Without a navigator no dialog can be shown, so the result is nothing.
    if (!navigator)
        co_return std::nullopt;
    co_return co_await navigator->showDialog(new ImageFilePicker(folder, mode));
}

QCoro::Task<std::optional<QString>> ImageFilePicker::choose(QString folder)
{
    return showPicker(std::move(folder), Mode::open);
}

QCoro::Task<std::optional<QString>> ImageFilePicker::chooseFolder(QString folder)
{
    return showPicker(std::move(folder), Mode::save);
}

void ImageFilePicker::install()
{
    // After this, the platform's image picker and share sheet open this dialog to choose a file or
    // a folder.
    ImagePicker::setFileChooser(&ImageFilePicker::choose);
    ShareSheet::setFolderChooser(&ImageFilePicker::chooseFolder);
}
