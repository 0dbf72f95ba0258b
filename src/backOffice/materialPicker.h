#pragma once

#include "models/branchMaterialItem.h"

#include <QWidget>
#include <functional>

class MyTextField;
class MySliverAppBar;
class QComboBox;
class QVBoxLayout;
class ToggleSwitch;

// What a page that picks materials shows of the picker.
struct MaterialPickerOptions
{
    QString searchHint = QStringLiteral("Нэрээр хайх ...");
    QString helpText = QStringLiteral("Захиалах бүтээгдэхүүнүүдийг сонгож буцах товч дээр дарна");
    // The switch "Автоматаар сонгох": moving it selects the rows in view that
    // suggest one package or more and deselects the others in view.
    bool autoSelect = true;
    // Each row shows its order suggestion.
    bool suggestion = true;
    // The back button empties the search; otherwise the search stays.
    bool emptySearchOnBack = true;
};

// The material picker of the stock pages: a category drop-down, a search,
// the switch that lists only the selected materials, and one switch per
// material that sets its selected flag. It works on the page's materials
// and changes nothing of them but that flag.
class MaterialPicker : public QWidget
{
    Q_OBJECT
public:
    MaterialPicker(QList<BranchMaterialItem>& materials, std::function<void()> onBack, MaterialPickerOptions options = {},
        QWidget* parent = nullptr);

    MySliverAppBar* appBar() const { return m_bar; }
    MyTextField* searchField() const { return m_search; }
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    const QString& category() const { return m_category; }
    bool showSelected() const { return m_showSelected; }
    bool autoSelect() const { return m_autoSelect; }

    // "Бүгд", then each category of the materials once.
    QStringList types() const;
    // The selected materials whose name holds the search text.
    QList<BranchMaterialItem> materialItems() const;
    // The selected materials whose name holds the search text, as indexes.
    QList<int> listedIndexes() const;
    // The rows shown, as indexes into the materials.
    QList<int> filtered() const;

    void chooseCategory(const QString& category);
    void setShowSelected(bool on);
    void setAutoSelect(bool on);
    void setSelected(int index, bool on);
    // The back button: the search loses the focus (and empties), then onBack.
    void leave();
    void redraw();

    static bool matches(const QString& name, const QString& search);
    // Fresh materials take the selection (and, with withQuantity, the
    // quantity) of the first earlier material with the same materialItemId.
    static void carryOver(QList<BranchMaterialItem>& fresh, const QList<BranchMaterialItem>& before, bool withQuantity = true);

private:
    void showCategories();
    QWidget* buildRow(int index, int count, int position);

    QList<BranchMaterialItem>& m_materials;
    std::function<void()> m_onBack;
    MaterialPickerOptions m_options;
    QString m_searchText;
    QString m_category;
    QString m_rememberedCategory;
    bool m_showSelected = false;
    bool m_autoSelect = false;
    MySliverAppBar* m_bar;
    QComboBox* m_categories = nullptr;
    QStringList m_shownTypes;
    QVBoxLayout* m_filters = nullptr;
    MyTextField* m_search;
    ToggleSwitch* m_showSelectedSwitch;
    ToggleSwitch* m_autoSelectSwitch = nullptr;
    QVBoxLayout* m_column;
    QWidget* m_rows = nullptr;
};
