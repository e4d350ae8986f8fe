/*
 * Builds the right-click menu of a column heading and carries out the chosen command. Build gives
 * each action an id, Track shows the menu and returns the chosen id, and the caller passes that id
 * to Execute, which changes the model, the column or the control. Ids for single columns are a
 * base plus the column's position, so the columns must keep their order between Build and Execute.
 */
#include "platform/CReportHeaderMenu.h"

#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QMenu>

namespace {
// The id travels in the action's data, where Track reads it back. An action has to be checkable
// before setChecked has an effect, hence the order of the two calls.
QAction* AddItem(QMenu* menu, const QString& text, int id, bool checkable = false, bool checked = false)
{
    QAction* a = menu->addAction(text);
    a->setData(id);
    if (checkable) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
    return a;
}
} // namespace

// Both pointers are borrowed and used without a null check, so the control and the column have to
// outlive this object.
CReportHeaderMenu::CReportHeaderMenu(CReportControl* pControl, CReportColumn* pColumn)
    : m_pControl(pControl), m_pColumn(pColumn)
{
}

void CReportHeaderMenu::Build(QMenu* pMenu) const
{
    CReportModel* model = m_pControl->GetModel();
    const int count = model->GetColumnCount();

    QMenu* show = pMenu->addMenu(QStringLiteral("항목 보기"));
    // Hidden columns are listed too, since this is where they can be shown again.
    for (int k = 0; k < count; ++k) {
        CReportColumn* col = model->GetColumn(k);
        AddItem(show, col->GetCaption(), ID_SHOW_COLUMN_BASE + k, true, col->IsVisible());
    }
    QMenu* sortBy = pMenu->addMenu(QStringLiteral("정렬기준"));
    for (int k = 0; k < count; ++k) {
        CReportColumn* col = model->GetColumn(k);
        if (col->IsVisible() && !col->GetCaption().isEmpty())
            AddItem(sortBy, col->GetCaption(), ID_SORT_BY_BASE + k);
    }
    sortBy->addSeparator();
    // Takes the id just after the last column's, so it can't be mistaken for one of them: with 5
    // columns these use offsets 0 to 4 and this item uses 5.
    AddItem(sortBy, QStringLiteral("그룹별 보기"), ID_SORT_BY_BASE + count, true, model->IsItemsInGroups());

    AddItem(pMenu, QStringLiteral("오름차순 정렬"), ID_SORT_ASC);
    AddItem(pMenu, QStringLiteral("내림차순 정렬"), ID_SORT_DESC);
    AddItem(pMenu, QStringLiteral("정렬 없음"), ID_SORT_NONE);
    pMenu->addSeparator();
    AddItem(pMenu, QStringLiteral("현재열로 묶기"), ID_GROUP_BY_THIS)->setEnabled(!model->IsItemsInGroups());
    AddItem(pMenu, QStringLiteral("박스로 묶기"), ID_GROUP_BOX, true, model->IsGroupBoxVisible());
    pMenu->addSeparator();
    AddItem(pMenu, QStringLiteral("컬럼 숨기기"), ID_HIDE_COLUMN);
    AddItem(pMenu, QStringLiteral("컬럼 선택"), ID_COLUMN_CHOOSER);

    const int align = m_pColumn->GetAlignment();
    QMenu* alignMenu = pMenu->addMenu(QStringLiteral("정렬"));
    QMenu* text = alignMenu->addMenu(QStringLiteral("글자"));
    // One alignment value holds the text and the icon setting. Each is masked out before
    // comparing, so that one submenu's check mark doesn't depend on the other's setting.
    const int textBits = align & CReportColumn::TextAlignMask;
    AddItem(text, QStringLiteral("왼쪽 정렬"), ID_TEXT_LEFT, true, textBits == CReportColumn::AlignLeft);
    AddItem(text, QStringLiteral("오른쪽 정렬"), ID_TEXT_RIGHT, true, textBits == CReportColumn::AlignRight);
    AddItem(text, QStringLiteral("가운데 정렬"), ID_TEXT_CENTER, true, textBits == CReportColumn::AlignCenter);
    QMenu* icon = alignMenu->addMenu(QStringLiteral("아이콘"));
    const int iconBits = align & CReportColumn::IconAlignMask;
    AddItem(icon, QStringLiteral("왼쪽 정렬"), ID_ICON_LEFT, true, iconBits == CReportColumn::IconLeft);
    AddItem(icon, QStringLiteral("오른쪽 정렬"), ID_ICON_RIGHT, true, iconBits == CReportColumn::IconRight);
    AddItem(icon, QStringLiteral("가운데 정렬"), ID_ICON_CENTER, true, iconBits == CReportColumn::IconCenter);
    pMenu->addSeparator();
    AddItem(pMenu, QStringLiteral("자동맞춤"), ID_BEST_FIT);
}

int CReportHeaderMenu::Track(const QPoint& globalPos) const
{
    QMenu menu;
    Build(&menu);
    QAction* chosen = menu.exec(globalPos);
    // The action belongs to the local menu, so its id is read before the menu is destroyed.
    // Closing the menu without a choice gives 0, which no command uses.
    return chosen ? chosen->data().toInt() : 0;
}

void CReportHeaderMenu::Execute(int id)
{
    CReportModel* model = m_pControl->GetModel();
    const int count = model->GetColumnCount();
    // These ids depend on the number of columns and can't be switch cases, so they are handled
    // first. Id 10502 toggles the column at position 2, provided there are at least 3.
    if (id >= ID_SHOW_COLUMN_BASE && id < ID_SHOW_COLUMN_BASE + count) {
        CReportColumn* col = model->GetColumn(id - ID_SHOW_COLUMN_BASE);
        col->SetVisible(!col->IsVisible());
        return;
    }
    // Clears the bits under the mask before setting the new ones, so changing the text alignment
    // leaves the icon alignment as it was, and the reverse.
    auto setAlign = [this](int mask, int bits) {
        m_pColumn->SetAlignment((m_pColumn->GetAlignment() & ~mask) | bits);
    };
    switch (id) {
    case ID_SORT_ASC:
    case ID_SORT_DESC:
        if (m_pColumn->IsSortable()) {
            // Replaces the earlier sort order with this one column. SetSortColumn only records the
            // order, and Populate then sorts the rows.
            model->SetSortColumn(m_pColumn, id == ID_SORT_ASC);
            model->Populate();
        }
        break;
    case ID_SORT_NONE:
        model->ClearSortOrder();
        break;
    case ID_GROUP_BY_THIS:
        if (model->IsItemsInGroups())
            break;
        // The model ignores a column that is already grouped by, so choosing this twice adds no
        // second level.
        model->AddGroupColumn(m_pColumn);
        model->ShowGroupBox(true);
        model->Populate();
        break;
    case ID_GROUP_BOX:
        model->ShowGroupBox(!model->IsGroupBoxVisible());
        break;
    case ID_HIDE_COLUMN:
        m_pColumn->SetVisible(false);
        // The filter searches visible columns only, so hiding one can change which records match.
        model->Populate();
        break;
    case ID_TEXT_LEFT: setAlign(CReportColumn::TextAlignMask, CReportColumn::AlignLeft); break;
    case ID_TEXT_CENTER: setAlign(CReportColumn::TextAlignMask, CReportColumn::AlignCenter); break;
    case ID_TEXT_RIGHT: setAlign(CReportColumn::TextAlignMask, CReportColumn::AlignRight); break;
    case ID_ICON_LEFT: setAlign(CReportColumn::IconAlignMask, CReportColumn::IconLeft); break;
    case ID_ICON_RIGHT: setAlign(CReportColumn::IconAlignMask, CReportColumn::IconRight); break;
    case ID_ICON_CENTER: setAlign(CReportColumn::IconAlignMask, CReportColumn::IconCenter); break;
    case ID_BEST_FIT:
        m_pControl->BestFit(m_pColumn);
        break;
    default: // 10006 "컬럼 선택", the sort-by items and "그룹별 보기": no action
        break;
    }
}
