#pragma once
// The board's right-click menu for one order, computed from plain values so
// that its items can be checked without a window: which of the five shapes,
// which items, their captions and whether they are enabled.
#include <QString>
#include <QVector>
#include <array>

struct CStateMenuItem {
    int nID = 0;                       // 0 for a popup
    QString strCaption;
    bool bEnabled = true;
    QVector<CStateMenuItem> children;  // the items of a popup

    bool IsPopup() const { return nID == 0; }
};

struct CStateMenuContext {
    // The order.
    int nState = 0;
    int nRiderID = 0;
    int nShareKind = 0;
    bool bForeign = false;          // the document's foreign flag of the order
    bool bOwnCompany = false;       // the order's company is the logged-in company
    bool bProgramShared = false;    // column 93 above 0
    int nPayKind = 0;
    int nCarKind = 0;
    // The hand-over target company (column 89) is known, and has the login's call centre.
    bool bTargetKnown = false;
    bool bTargetInOwnCenter = false;
    // The order's company in the company map, and its sharing flags.
    int nOrderGroupShare = 0;
    int nOrderInnerShare = 0;
    // The rider is in the document's rider list, its company is known and
    // belongs to another call centre than the login's.
    bool bRiderOfOtherCenter = false;
    // The logged-in company.
    int nLoginGroupShare = 0;
    int nLoginGroupCode = 0;
    int nForeignOrderMode = 0;
    bool bHandOverPrograms = false;
    std::array<QString, 9> strCancelReasons{};
};

class CStateMenu {
public:
    enum Shape { ShapeNone, ShapeProgress, ShapeOwnHandOver, ShapeFull };

    static CStateMenu Build(const CStateMenuContext& ctx);

    Shape GetShape() const { return m_shape; }
    const QVector<CStateMenuItem>& Items() const { return m_items; }
    // The item of a command anywhere in the menu, null when it is not there.
    const CStateMenuItem* Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    bool IsEnabled(int id) const;
    // Every command id, popups walked in place.
    QVector<int> Ids() const;

    // The cancellation-reason popup of both menus: 32795 + i captioned with
    // reason i, removed when that reason is empty; then 32804 and 32805.
    static QVector<CStateMenuItem> CancelReasonItems(const std::array<QString, 9>& reasons);

private:
    static CStateMenuItem* FindIn(QVector<CStateMenuItem>& items, int id);
    void Remove(int id);
    void RemoveAt(int position);
    void Enable(int id, bool enable);
    void SetCaption(int id, const QString& caption);
    void BuildFull(const CStateMenuContext& ctx);

    Shape m_shape = ShapeNone;
    QVector<CStateMenuItem> m_items;
};
