/*
 * Personal-information page for the signed-in member. m_member is bound to DataProvider's member,
 * and rebuild() swaps in new scroll content made of the avatar, the tile group and the delete
 * button whenever something shown changes. Each action is a coroutine that saves a QPointer to the
 * page and the member id before it awaits. After resuming it touches the page only if the page
 * still exists, and touches the member only if the same member is still signed in. Name and e-mail
 * edits go to the backend first, then into the member through applyToMember, and then trigger a
 * rebuild.
 */
#include "settings/profile.h"

#include "components/button.h"
#include "components/defaultTile.h"
#include "components/defaultTileGrouped.h"
#include "components/dialogs.h"
#include "components/fingerScroll.h"
#include "components/iconView.h"
#include "components/imageActionSheet.h"
#include "components/imageBox.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/textFieldModal.h"
#include "components/tileTrailingText.h"
#include "components/imageUtils.h"
#include "models/myImage.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "settings/profilePasswordModal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr Icon profileDeleteIcon = 0xe872;
constexpr Icon profileMailIcon = 0xe0be;
constexpr Icon profilePhoneIcon = 0xe0cd;
constexpr Icon profilePasswordIcon = 0xe897;

// The veil of the empty avatar.
constexpr int avatarVeilAlpha = 26;

// The page's cream seen through the veil.
static QColor veiledCream()
{
    // With alpha 26, through = 1 − 26/255 ≈ 0.898. Each cream channel is scaled by that amount,
    // which matches black at alpha 26 laid over cream.
    const double through = 1.0 - avatarVeilAlpha / 255.0;
    return QColor::fromRgbF(Styles::cream.redF() * through, Styles::cream.greenF() * through, Styles::cream.blueF() * through);
}

// The grey veil with a user icon that stands in for a missing avatar.
class EmptyAvatar : public QWidget
{
public:
    EmptyAvatar()
    {
        // At 90 × 90 and moved to (5, 5) inside the 100 × 100 avatar box, the veil sits centred
        // with 5 pixels on each side.
        setFixedSize(90, 90);
        auto* layout = new QHBoxLayout(this);
        // The icon colour is chosen to stay readable on the veiled cream, not on plain cream.
        layout->addWidget(new IconView(Icons::person, 36, Styles::readableOn(Styles::accent, veiledCream())), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, avatarVeilAlpha));
        painter.drawEllipse(rect());
    }
};

// Applies an accepted change to the app-wide member, unless another member
// has signed in or out meanwhile, and stores it.
void applyToMember(const QString& id, const std::function<void(Member&)>& change)
{
    Member& member = DataProvider::instance().member;
    // A member id that differs or an empty token means the member has changed or signed out. In
    // that case the change is dropped without any notice.
    if (member.id != id || Utils::token.isEmpty())
        return;
    change(member);
    // Stores the member once the change is applied.
    Member::set(member);
}

}

// Because m_member is a reference, writing to m_member.image or imageBase64 changes the app-wide
// member directly.
Profile::Profile(QWidget* parent)
    : QWidget(parent)
    , m_member(DataProvider::instance().member)
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("Profile"));
    setAccessibleName(Lang::get(QStringLiteral("personal_information")));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Styles::cream);
    setPalette(background);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageAppBar(Lang::get(QStringLiteral("personal_information")).toUpper(),
        PageAppBarOptions {}));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followFinger(m_scroll);
    column->addWidget(m_scroll, 1);
    // Content is built first from what the member already has. setImage then starts without being
    // awaited.
    rebuild();
    setImage();
}

QCoro::Task<void> Profile::setImage()
{
    const QPointer<Profile> self(this);
    const QString id = m_member.id;
    // The id is saved before the await, so the file is applied only to the member who asked for
    // it.
    const std::optional<QString> file = co_await Utils::fileFromImageUrl(m_member.imageUrl, id);
    if (file)
        applyToMember(id, [&file](Member& member) { member.image = *file; });
}

int Profile::hintWidth() const
{
    // For example, a safe-area width of 390 gives (390 − 82) / 2 = 154 for each trailing value.
    return (safeAreaWidth() - 82) / 2;
}

QWidget* Profile::avatar()
{
    auto* box = new QWidget;
    box->setFixedSize(100, 100);
    auto* picture = new ImageBox(box);
    picture->setObjectName(QStringLiteral("avatar"));
    picture->setGeometry(0, 0, 100, 100);
    picture->setCorners(Corners::all(50));
    // A local image file takes priority over the URL.
    if (!m_member.image.isEmpty())
        picture->setAsset(m_member.image);
    else if (!m_member.imageUrl.isEmpty())
        picture->setUrl(m_member.imageUrl);
    // When there is neither a file nor a URL, the veil with the person icon lies over the empty
    // picture.
    if (m_member.image.isEmpty() && m_member.imageUrl.isEmpty()) {
        auto* empty = new EmptyAvatar;
        empty->setParent(box);
        empty->setObjectName(QStringLiteral("emptyAvatar"));
        empty->move(5, 5);
    }
    ButtonOptions o;
    o.backgroundColor = Qt::white;
    o.borderStyle = BorderStyle::solid;
    o.borderColor = Styles::dark;
    o.borderWidth = 2;
    o.borderRadius = 16;
    o.key = QStringLiteral("cameraButton");
    o.leadingIcon = m_uploading ? Icons::none : Icons::camera;
    o.leadingIconColor = Styles::dark;
    o.leadingIconSize = 16;
    o.leadingPadding = QMargins(6, 6, 6, 6);
    // While an upload runs, the button has no icon and an empty callback, so a tap does nothing.
    auto* camera = new Button(m_uploading ? std::function<void()>() : [this] { onImageButtonPressed(); }, o, box);
    camera->setAccessibleName(Lang::get(QStringLiteral("take_picture")));
    camera->setFixedSize(32, 32);
    // At 68 with size 32, the button ends at 100, the box's bottom-right corner.
    camera->move(68, 68);
    if (m_uploading) {
        auto* spinner = new IconView(0xe863, 16, Styles::accent, camera);
        spinner->setObjectName(QStringLiteral("uploadSpinner"));
        spinner->setGeometry(8, 8, 16, 16);
    }
    return box;
}

static DefaultTileOptions profileRow(const char* key, Icon icon, const QString& value, int width, std::function<void()> onTap)
{
    DefaultTileOptions o;
    o.titleKey = QString::fromLatin1(key);
    o.title = Lang::get(o.titleKey);
    o.leadingIcon = icon;
    o.onTap = std::move(onTap);
    // Only a null QString skips the trailing text. The password and logout rows pass QString(), so
    // they get no value.
    if (!value.isNull()) {
        auto* text = new TileTrailingText(value);
        text->setFixedWidth(width);
        o.trailing = text;
        o.trailingWidth = width;
    }
    return o;
}

QWidget* Profile::rows()
{
    const int width = hintWidth();
    // Later code refers to the phone row as index 1 and the logout row as index 4, so this order
    // must stay as it is.
    QList<DefaultTileOptions> options {
        profileRow("name", Icons::person, m_member.name, width, [this] { editName(); }),
        profileRow("phone", profilePhoneIcon, m_member.phone, width, {}),
        profileRow("email", profileMailIcon, m_member.mail, width, [this] { editMail(); }),
        profileRow("change_password", profilePasswordIcon, QString(), width, [] { profilePasswordModal(); }),
        profileRow("logout", Icons::none, QString(), width, [this] { logout(); }),
    };
    // The phone row has no tap action, and with this flag it has no trailing icon either.
    options[1].showTrailingIcon = false;
    if (m_member.phoneConfirmed) {
        auto* value = new QWidget;
        auto* line = new QHBoxLayout(value);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch();
        auto* check = new IconView(Icons::check, 16, Styles::readableOn(Styles::accent, Styles::cream));
        check->setObjectName(QStringLiteral("phoneConfirmed"));
        line->addWidget(check);
        // Narrows the phone text so that the check, the spacing and the text together fill exactly
        // width.
        options[1].trailing->setFixedWidth(width - check->sizeHint().width() - line->spacing());
        line->addWidget(options[1].trailing);
        value->setFixedWidth(width);
        options[1].trailing = value;
    }
    options[4].leadingType = LeadingType::none;
    options[4].trailingIcon = Icons::logout;
    options[4].trailingIconColor = Styles::readableOn(Styles::accent, Styles::cream);
    QList<QWidget*> tiles;
    for (qsizetype i = 0; i < options.size(); ++i) {
        // The first tile rounds two corners and the last tile rounds the other two, both with
        // radius 8. The middle tiles stay square, so the group reads as one rounded block.
        options[i].corners = Corners {i == 0 ? 8.0 : 0.0, i == 0 ? 8.0 : 0.0, i == options.size() - 1 ? 8.0 : 0.0, i == options.size() - 1 ? 8.0 : 0.0};
        // A divider goes under every tile except the last.
        options[i].divider = i < options.size() - 1;
        tiles.append(new DefaultTile(options[i]));
    }
    ButtonOptions del;
    del.backgroundColor = Qt::transparent;
    // On the page's cream ground.
    del.fontColor = Styles::readableOn(Styles::accent, Styles::cream);
    del.fontSize = 12;
    del.leadingIcon = profileDeleteIcon;
    del.leadingIconColor = del.fontColor;
    del.leadingIconSize = 16;
    del.titleKey = QStringLiteral("delete_personal_information");
    tiles.append(new Button([this] { deleteAccount(); }, del));
    return new DefaultTileGrouped(tiles, QMargins());
}

void Profile::rebuild()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 20, 16, 16);
    column->setSpacing(16);
    column->addWidget(avatar(), 0, Qt::AlignHCenter);
    column->addWidget(rows());
    column->addStretch();
    // deleteLater is used because a rebuild can start from a handler inside the old content.
    // Deleting that content immediately would destroy the widget whose handler is still running.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(content);
}

void Profile::close()
{
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this);
}

QCoro::Task<void> Profile::editName()
{
    return editField(true);
}

QCoro::Task<void> Profile::editMail()
{
    return editField(false);
}

QCoro::Task<void> Profile::editField(bool name)
{
    const QPointer<Profile> self(this);
    const QString id = m_member.id;
    TextFieldModalOptions options;
    // Names start with a capital letter, while e-mail addresses keep what was typed.
    options.capitalization = name ? TextCapitalization::sentences : TextCapitalization::none;
    options.text = name ? m_member.name : m_member.mail;
    const std::optional<QString> text = co_await textFieldModal(Lang::get(name ? QStringLiteral("your_name") : QStringLiteral("your_email")),
        name ? KeyboardType::text : KeyboardType::email, Lang::get(name ? QStringLiteral("user_name") : QStringLiteral("user_email")), options);
    // Both a cancelled modal and an empty text stop the edit before any request is sent.
    if (!text || text->isEmpty())
        co_return;
    const QString value = *text;
    // name and value are captured by copy, so the request does not depend on this frame.
    const std::function<QCoro::Task<MyResult>()> request = [name, value] {
        return name ? Member::requestUpdateName(value) : Member::requestUpdateMail(value);
    };
    if (!co_await showLoadingWithRequest(request))
        co_return;
    // The value is applied even if the page has closed, as long as the same member is still signed
    // in.
    applyToMember(id, [name, value](Member& member) { (name ? member.name : member.mail) = value; });
    if (self)
        rebuild();
}

QCoro::Task<void> Profile::onImageButtonPressed()
{
    // Ignores taps while an upload is running.
    if (m_uploading)
        co_return;
    const QPointer<Profile> self(this);
    const QString id = m_member.id;
    const std::optional<QString> source = co_await ImageActionSheet::open();
    if (!self || !source)
        co_return;
    // Only the answer "camera" opens the camera, and any other answer opens the gallery.
    const std::optional<QString> file = co_await Utils::pickImage(*source == QLatin1String("camera") ? ImageSource::camera : ImageSource::gallery);
    if (!self || m_member.id != id)
        co_return;
    // The picked file shows right away. A cancelled pick clears image, and the avatar falls back
    // to the URL.
    m_member.image = file.value_or(QString());
    if (!file) {
        rebuild();
        co_return;
    }
    // Setting the flag before rebuild shows the spinner and makes the camera button inert.
    m_uploading = true;
    rebuild();
    // This becomes empty if the file cannot be converted. The result is stored on the member as
    // well.
    m_member.imageBase64 = Utils::setFileToBase64(*file).value_or(QString());
    const MyResult reply = co_await Member::requestImageChange(m_member.imageBase64);
    // A failed reply, or data that can't be read as an image, counts as no upload.
    const std::optional<MyImage> image = reply.status ? reply.dataToMyImage() : std::nullopt;
    const bool uploaded = image && !image->url.isEmpty();
    // The new URL goes to the provider even after the page has closed, but only for the same
    // signed-in member.
    if (uploaded && DataProvider::instance().member.id == id && !Utils::token.isEmpty())
        DataProvider::instance().setMemberImageUrl(image->url);
    if (!self)
        co_return;
    // After a failed upload, the local file is dropped so the avatar shows the URL again.
    if (!uploaded && m_member.id == id)
        m_member.image.clear();
    m_uploading = false;
    rebuild();
}

QCoro::Task<void> Profile::logout()
{
    // Without a token, there is no session to end.
    if (Utils::token.isEmpty())
        co_return;
    const QPointer<Profile> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("answer_logout")),
        Lang::get(QStringLiteral("logout")), Lang::get(QStringLiteral("cancel")));
    // Dismissing the dialog gives no answer, which differs from "yes", so the logout is cancelled.
    if (answer != QLatin1String("yes"))
        co_return;
    co_await Member::logout();
    if (self)
        close();
}

// The avatar downloaded at opening, named after the member id.
static QString downloadedAvatar(const QString& id)
{
    // For example, id "42" gives documents/42 and is accepted. Id "a/b" has its parent at
    // documents/a, so the function returns an empty string, and an empty id does the same.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString path = documents.filePath(id);
    return !id.isEmpty() && QFileInfo(path).absolutePath() == documents.absolutePath() ? path : QString();
}

QCoro::Task<void> Profile::deleteAccount()
{
    const QPointer<Profile> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("delete_personal_information_warning")));
    if (!self || answer != QLatin1String("yes"))
        co_return;
    // The paths are collected before the delete request and the logout, from the member as it is
    // at this point.
    const QStringList files { downloadedAvatar(m_member.id), m_member.image };
    const std::function<QCoro::Task<MyResult>()> request = [] { return Member::requestDelete(); };
    if (!co_await showLoadingWithRequest(request))
        co_return;
    // The saved login is forgotten first. The logout then starts here without being awaited.
    Member::forgetSavedLogin();
    Member::logout();
    for (const QString& file : files)
        if (!file.isEmpty())
            QFile::remove(file);
    if (self)
        close();
}
