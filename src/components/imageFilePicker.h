#pragma once

#include "components/iconView.h"

#include <QHash>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class Button;
class InkTile;
class MyText;
class QScrollArea;

// The kit's picture chooser, the stand-in for a photo library: the folders
// and the picture files of a folder. A tap on a folder opens it, a tap on a
// file marks it; "Open" gives the marked file, "Cancel" nothing. To save a
// picture, "Save" gives the open folder and the files only show. Its texts
// are in the app's language.
class ImageFilePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { open, save };

    explicit ImageFilePicker(const QString& folder, Mode mode = Mode::open, QWidget* parent = nullptr);

    // Shows the chooser on the navigator, in folder (the home folder when
    // folder is missing).
    static QCoro::Task<std::optional<QString>> choose(QString folder);
    // The same for the folder to save a picture in.
    static QCoro::Task<std::optional<QString>> chooseFolder(QString folder);
    // Makes choose the file chooser of the platform's image picker and
    // chooseFolder the folder chooser of its share sheet.
    static void install();

    const QString& folder() const { return m_folder; }
    const QString& marked() const { return m_marked; }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openFolder(const QString& folder);
    void mark(const QString& file);
    void close(std::optional<QString> result);
    InkTile* row(const QString& name, Icon icon, std::function<void()> onTap);

    Mode m_mode;
    QString m_folder;
    QString m_marked;
    MyText* m_place;
    QScrollArea* m_list;
    QHash<QString, InkTile*> m_files;
    Button* m_open;
};
